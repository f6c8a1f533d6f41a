// The access gift: the recipient, the amount, the message and the block it reserves.
#include "setup/access_gift_dialog.h"

#include "mainwindow/window_factory.h"
#include "mok/mok_language.h"
#include "mok/mok_writer.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/unread_gift_templates.h"
#include "settings/initial.h"
#include "settings/member_id.h"

using namespace res;

namespace {

// Reserves a gift by appending one block of four lines to the MOK file. SetupWindow sets the text
// limits and the default amount, and CmIdList can fill in the recipient through a picker dialog.
// CmReserve reads the controls afresh on each press and checks both texts before it builds the
// block, so a refused text never reaches the file.
constexpr std::size_t kRecipientMax = 255;
constexpr std::size_t kMessageMax = 511;

}  // namespace

DEFINE_RESPONSE_TABLE(TAccessGiftDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TAccessGiftDialog::CmReserve),
    EV_COMMAND(kGiftIdList, TAccessGiftDialog::CmIdList));

TAccessGiftDialog::TAccessGiftDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                                     TWindowFactory* factory, TCominit* com)
    : TMokDialog(parent, std::move(templateRef), &settings), factory_(factory), com_(com) {}

void TAccessGiftDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  SetCaption("アクセスギフト");
  owl::TEdit(this, kGiftRecipient, kRecipientMax);
  owl::TEdit(this, kGiftMessage, kMessageMax);
  owl::TRadioButton(this, kGift500).Check();
}

void TAccessGiftDialog::CmIdList() {
  std::string id;
  const int size = Settings()->dialogSize;
  // Only these three dialog sizes have a picker template here; with another size no picker opens
  // and id stays empty.
  if ((size == 10 || size == 12 || size == 14) && factory_ && com_) {
    TWindowRequest request;
    request.kind = TWindowKind::IdGroupPicker;
    request.parent = this;
    request.templateRef = size == 10 ? "DIALOG_107" : size == 14 ? "DIALOG_207" : "DIALOG_7";
    // The picker gets a pointer to the local id, so it must be finished with it before this method
    // returns; Execute runs it to its end here.
    request.result = &id;
    if (std::unique_ptr<owl::TDialog> picker = factory_->Make(request, *Settings(), *com_)) picker->Execute();
  }
  // This also runs when nothing was picked, so a recipient typed earlier is then cleared.
  owl::TEdit(this, kGiftRecipient).SetText(id);
}

void TAccessGiftDialog::CmReserve() {
  const std::string recipient = owl::TEdit(this, kGiftRecipient).GetText();
  const std::string message = owl::TEdit(this, kGiftMessage).GetText();
  // The recipient and the message stand on lines of their own: neither may read as an instruction.
  if (!IsValidMemberId(recipient)) {
    win::MessageBox(texts_.GetError(msg::kErrorMemberIdForm), texts_.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  // The message has to pass both checks, because it becomes a line of its own in the block.
  if (!mok::IsSafeField(message) || !mok::IsSafeBodyLine(message)) {
    win::MessageBox(texts_.GetError(msg::kErrorUnsafeText), texts_.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  // The third value is the fallback: it is taken whenever neither of the first two buttons is
  // checked.
  const char* amount = owl::TRadioButton(this, kGift500).GetCheck() == owl::TCheckBox::BF_CHECKED    ? "1"
                       : owl::TRadioButton(this, kGift1000).GetCheck() == owl::TCheckBox::BF_CHECKED ? "2"
                                                                                                     : "3";
  // The order of the lines is fixed: keyword, recipient, amount code, message. With the 1000
  // button checked and the message "hi", the last two lines are "2" and "hi".
  const std::string block = "*ACCESSGIFT\n" + recipient + "\n" + amount + "\n" + message + "\n";
  // The block goes out in one Append, and any status but Written counts as failure.
  if (TMokWriter(Settings()->mokpath).Append(block) != TMokWriteStatus::Written) {
    win::MessageBox("MOKファイルをオープン出来ません", "警告", win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  win::MessageBox("ＭＯＫを作成しました", "確認", win::MB_OK | win::MB_ICONEXCLAMATION);
}
