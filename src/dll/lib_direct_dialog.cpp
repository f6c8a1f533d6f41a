// The direct download of a library file.
#include "dll/lib_direct_dialog.h"

#include "dll/download_name.h"
#include "dll/message_text.h"
#include "dll/mok_message.h"
#include "mok/mok_language.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/search_dialog_templates.h"
#include "settings/initial.h"
#include "settings/settings_values.h"

DEFINE_RESPONSE_TABLE(TLibDirectDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TLibDirectDialog::CmOk));

namespace {

constexpr std::size_t kNameMax = 12;  // the width of a library list's file name column

// Strips spaces at both ends and keeps those inside; a text of spaces only gives "".
std::string Trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

}  // namespace

TLibDirectDialog::TLibDirectDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                                   std::string forumCode, int library)
    : TMokDialog(parent, std::move(templateRef), &settings), settings_(settings), code_(std::move(forumCode)),
      library_(library) {}

std::string TLibDirectDialog::DownloadBlock(std::string_view code, int library, std::uint32_t number,
                                            std::string_view name) {
  // Every value is checked before any text is built, so the caller gets either a whole block or
  // "", which CmOk tests for.
  if (!mok::IsValidAreaCode(code) || library < 1 || library > 99 || number == 0 || !IsBareFileName(name)) return {};
  // Library 3, number 120 and name A.LZH give the lines "*LIB 3", "*DOWN PROT:BPL", "120" and
  // "A.LZH" after the "*GO" line.
  return "*GO " + std::string(code) + "\n*LIB " + std::to_string(library) + "\n*DOWN PROT:BPL\n" +
         std::to_string(number) + "\n" + std::string(name) + "\n";
}

void TLibDirectDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  // Nine digits reach 999999999 at most, which fits both a 32-bit long and the std::uint32_t that
  // CmOk casts to.
  owl::TEdit(this, res::kDirectNumber).LimitText(9);
  owl::TEdit(this, res::kDirectName).LimitText(kNameMax);
}

void TLibDirectDialog::CmOk() {
  Message texts;
  // Returns nothing, so "return refuse(...)" shows the box and leaves CmOk with the dialog open
  // and the typed values still in it.
  const auto refuse = [&](int error) {
    win::MessageBox(texts.GetError(error), texts.GetCaption(msg::kCaptionError), win::MB_OK | win::MB_ICONSTOP);
  };
  const long number = settings::ParseLong(owl::TEdit(this, res::kDirectNumber).GetText());
  // Must come before the cast below, which would turn -1 into 4294967295.
  if (number <= 0) return refuse(msg::kErrorFileNumber);
  const std::string name = Trimmed(owl::TEdit(this, res::kDirectName).GetText());
  // DownloadBlock checks the name too, but its "" does not say which value failed. With number and
  // name settled here, an empty block can only mean the code or the library.
  if (!IsBareFileName(name)) return refuse(msg::kErrorBareFileName);
  const std::string block = DownloadBlock(code_, library_, static_cast<std::uint32_t>(number), name);
  if (block.empty()) return refuse(msg::kErrorRoomNumber);  // the window was opened for no usable library
  const TMokWriteStatus status = TMokWriter(settings_.mokpath).Append(block);
  if (std::optional<TMokMessage> box = MokWriteMessage(status)) ShowMokMessage(*box, texts);
  // Any other status keeps the dialog open, so the member can try again without retyping.
  if (status == TMokWriteStatus::Written) CloseWindow(owl::IDOK);
}
