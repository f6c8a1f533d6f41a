// The address book's writing buttons: text and binary mail, profile requests, mail cancellations.
#include <algorithm>

#include "dll/mok_message.h"
#include "lists/address_book_blocks.h"
#include "lists/mail_dialog.h"
#include "mok/mok_language.h"
#include "mok/mok_writer.h"
#include "platform/dosfs/dosfs.h"
#include "platform/dosfs/file.h"
#include "platform/owl/application.h"
#include "platform/owl/controls.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"
#include "resources/mail_group_templates.h"
#include "settings/initial.h"
#include "store/mail_group_file.h"
#include "helpers/file_ops.h"

namespace {

// Turns the selected address book entries into text that is appended to the MOK file at
// settings_.mokpath. The three methods share a path: refuse an empty selection, take the usable
// IDs, let the addressbook functions build one string, and hand it to AppendBlocks. A block is
// built in full before the file is touched, so a refusal on the way leaves nothing half written.
// Apart from binary mail, the methods end by saving the group file, which is why they test the
// signature before they start.
bool Checked(owl::TWindow* w, int id) { return owl::TCheckBox(w, id).GetCheck() == owl::TCheckBox::BF_CHECKED; }

// Appends `blocks`; the outcome's box unless it is a success that needs none.
bool AppendBlocks(const TInitial& settings, const std::string& blocks, bool noticeOnSuccess) {
  const TMokWriteStatus status = TMokWriter(settings.mokpath).Append(blocks);
  // Mail passes true and gets its box on success too. Profile requests and cancellations pass
  // false, so they stay silent unless the write fails.
  if (status != TMokWriteStatus::Written || noticeOnSuccess) {
    if (std::optional<TMokMessage> box = MokWriteMessage(status)) ShowMokMessage(*box);
  }
  return status == TMokWriteStatus::Written;
}

}  // namespace

// Works through the checks from the selection to the text itself and returns at the first one that
// fails, so the append near the end is reached with a complete, checked block. Binary mail needs a
// path to an existing file; text mail needs the path just when a file is to be inserted.
void TMailDialog::WriteMailBlocks() {
  const bool binary = Checked(this, res::kMailBinary);
  if (SelectedRows().empty()) return ShowError(msg::kErrorNoRecipient, msg::kCaptionCaution, win::MB_ICONEXCLAMATION);
  // Text mail saves the group file afterwards: a signature it would refuse stops it first.
  if (!binary && SignatureRefused()) return;
  int skipped = 0;
  const std::vector<std::string> ids = SelectedIds(skipped);
  // Entries were selected, but none of them may go into a MOK file. The count tells the user why
  // nothing is written.
  if (ids.empty()) return ShowCount(msg::kTextEntriesSkipped, skipped);

  std::string subject(cp932::SafeCut(owl::TEdit(this, res::kMailSubject).GetText(), addressbook::kSubjectMax));
  // The default is filled in before the checks below, so they test the subject that will really be
  // written.
  if (subject.empty()) subject = settings_.hellomsg;
  const std::string path = owl::TEdit(this, res::kMailFilePath).GetText();
  std::string blocks;
  if (binary) {
    if (path.empty()) {
      win::MessageBox(texts_.GetText(msg::kTextSendFileNotGiven), texts_.GetCaption(msg::kCaptionCaution),
                      win::MB_OK | win::MB_ICONEXCLAMATION);
      return;
    }
    // The path and the subject stand on lines of their own among the service's instructions.
    if (!mok::IsSafeField(subject) || !mok::IsSafeField(path) || !addressbook::IsSafeBodyText(path) ||
        !addressbook::IsSafeBodyText(subject))
      return ShowError(msg::kErrorUnsafeText, msg::kCaptionCaution, win::MB_ICONEXCLAMATION);
    // A directory also exists under its path, so it is excluded separately; both cases show the
    // same error with the path.
    if (!dosfs::Exists(path) || dosfs::IsDirectory(path)) {
      win::MessageBox(texts_.GetError(msg::kErrorFileMissing) + path, texts_.GetCaption(msg::kCaptionError),
                      win::MB_OK | win::MB_ICONSTOP);
      return;
    }
    blocks = addressbook::BinaryMailBlock(path, subject, ids);
  } else {
    addressbook::TTextMail mail;
    mail.subject = subject;
    mail.ids = ids;
    if (Checked(this, res::kMailOwnHandle))
      mail.from = std::string(cp932::SafeCut(owl::TEdit(this, res::kMailHandle).GetText(), mailgroup::kHandleMax));
    mail.mailingList = settings_.maillist;
    mail.ownId = addressbook::OwnListId(settings_);
    if (Checked(this, res::kMailInsertFile)) {
      const std::optional<std::string> text = ReadWholeFile(path);
      if (!text) {
        win::MessageBox(texts_.GetError(msg::kErrorFileMissing) + path, texts_.GetCaption(msg::kCaptionError),
                        win::MB_OK | win::MB_ICONSTOP);
        return;
      }
      // An empty file still sets the insert, to an empty text. Without the check box the insert
      // stays unset and the safety test passes over it.
      mail.insert = addressbook::DropCarriageReturns(*text);
    }
    if (Checked(this, res::kMailSignatureOn)) {
      // Without an application object a clock made on the spot supplies the local time for the
      // signature.
      const std::tm now = App() ? App()->Clock().LocalNow() : win::TClock().LocalNow();
      mail.signature = addressbook::ExpandSignature(owl::TEdit(this, res::kMailSignature).GetText(), now,
                                                    settings_.user_name, settings_.user_id);
    }
    // Subject and handle must pass both tests. The inserted file and the signature may run over
    // several lines, so they take the body test alone. Parts that were not chosen count as passed.
    // The signature is tested after its expansion, which covers the user name and ID put into it.
    const bool safe = mok::IsSafeField(subject) && addressbook::IsSafeBodyText(subject) &&
                      (!mail.from || (mok::IsSafeField(*mail.from) && addressbook::IsSafeBodyText(*mail.from))) &&
                      (!mail.insert || addressbook::IsSafeBodyText(*mail.insert)) &&
                      (!mail.signature || addressbook::IsSafeBodyText(*mail.signature));
    if (!safe) return ShowError(msg::kErrorUnsafeText, msg::kCaptionCaution, win::MB_ICONEXCLAMATION);
    blocks = addressbook::TextMailBlocks(mail);
  }
  // Told only now, so that a mail refused above does not first report its skipped entries.
  if (skipped > 0) ShowCount(msg::kTextEntriesSkipped, skipped);
  AppendBlocks(settings_, blocks, true);
  if (!binary) SaveGroupFile();
}

void TMailDialog::WriteProfileRequests() {
  if (SelectedRows().empty()) return ShowError(msg::kErrorChooseId, msg::kCaptionCaution, win::MB_ICONEXCLAMATION);
  if (SignatureRefused()) return;
  int skipped = 0;
  // remove_if moves the IDs to keep to the front in their old order and returns the start of the
  // rest. With five IDs, two of them internet addresses, that start is index 3 and the count is 5
  // - 3 = 2. The count has to be taken before the erase, which shortens the vector and invalidates
  // the iterator.
  std::vector<std::string> ids = SelectedIds(skipped);
  // The service keeps no profile for an internet address.
  const auto inet = std::remove_if(ids.begin(), ids.end(), [](const std::string& id) { return mailgroup::IsInetId(id); });
  const int internet = static_cast<int>(ids.end() - inet);
  ids.erase(inet, ids.end());
  if (skipped > 0) ShowCount(msg::kTextEntriesSkipped, skipped);
  if (internet > 0) ShowCount(msg::kTextInetNoProfile, internet);
  if (!ids.empty()) AppendBlocks(settings_, addressbook::ProfileRequests(ids), false);
  SaveGroupFile();
}

// Answering no skips the cancellations but still saves the group file, so the signature is tested
// before the question is put.
void TMailDialog::WriteMailCancels() {
  if (SelectedRows().empty()) return ShowError(msg::kErrorChooseId, msg::kCaptionCaution, win::MB_ICONEXCLAMATION);
  if (SignatureRefused()) return;
  if (win::MessageBox(texts_.GetText(msg::kTextCancelMail), texts_.GetCaption(msg::kCaptionProgram),
                      win::MB_YESNO | win::MB_ICONQUESTION) == owl::IDYES) {
    int skipped = 0;
    const std::vector<std::string> ids = SelectedIds(skipped);
    if (skipped > 0) ShowCount(msg::kTextEntriesSkipped, skipped);
    if (!ids.empty()) AppendBlocks(settings_, addressbook::MailCancels(ids), false);
  }
  SaveGroupFile();
}
