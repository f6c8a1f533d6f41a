// The service request dialogs: each checks what the member typed and reserves one block.
#include "dll/service_blocks.h"
#include "dll/service_dialogs.h"

#include "dll/mok_message.h"

#include <cstdlib>
#include <ctime>

#include "platform/dosfs/dosfs.h"
#include "platform/owl/application.h"
#include "platform/owl/controls.h"
#include "platform/text/cp932.h"
#include "platform/win/exec.h"
#include "resources/library_dialog_templates.h"
#include "settings/initial.h"

using namespace res::libdlg;

namespace {

// A whole decimal number in [low, high], else nullopt.
std::optional<int> NumberIn(std::string_view text, int low, int high) {
  // Splitting first drops surrounding blanks and makes both an empty field and "12 34" fail the
  // one-word test.
  std::vector<std::string> words = SplitWords(text);
  if (words.size() != 1) return std::nullopt;
  char* end = nullptr;
  const long n = std::strtol(words[0].c_str(), &end, 10);
  // A leftover character such as the "a" in "12a" stops strtol early and fails the first test. A
  // number too large for long comes back as the type's limit and fails the range test.
  if (*end != '\0' || n < low || n > high) return std::nullopt;
  return static_cast<int>(n);
}

}  // namespace

// Cuts at spaces, tabs, line ends and full-width spaces; runs of them give no empty words, and a
// blank line gives an empty vector. Callers use that last case as their test for an empty field.
std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool wide = line.substr(i).starts_with("　");
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n' || wide) {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
      // The full-width space takes two bytes: this step passes the first, the loop's own increment
      // the second.
      if (wide) ++i;
      continue;
    }
    word += line[i];
    // The second byte is copied along with its lead byte and never tested by itself. Otherwise a
    // second byte 0x81 followed by '@' (0x40) would look like a full-width space and split the
    // word.
    if (cp932::IsLeadByte(line[i]) && i + 1 < line.size()) word += line[++i];
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// ---- shareware remittance ----

DEFINE_RESPONSE_TABLE(TShareDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TShareDialog::CmOk),
    EV_LBN_SELCHANGE(kList, TShareDialog::EvPick),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TShareDialog::TShareDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateListAndField) {}

// Offers the non-zero share numbers of the settings as choices; EvPick copies the chosen one into
// the field, and only the field is read by CmOk. A number that isn't in the list can therefore be
// typed as well.
void TShareDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  SetCaption("シェアウェア送金");
  SetText(kPrompt, "送金するシェアウェアの番号");
  owl::TListBox list(this, kList);
  for (std::int16_t n : {S().share1, S().share2, S().share3})
    if (n != 0) list.AddString(std::to_string(n));
}

void TShareDialog::EvPick() {
  owl::TListBox list(this, kList);
  // A negative index means that no row is selected; the field then keeps its text.
  if (list.GetSelIndex() >= 0) SetText(kField, list.GetString(list.GetSelIndex()));
}

void TShareDialog::CmOk() {
  // The upper limit 32767 is the largest value of the 16-bit share numbers in the settings.
  const std::optional<int> number = NumberIn(Text(kField), 1, 32767);
  if (!number) {
    Error(Texts().GetError(msg::kErrorNumberRequired), msg::kCaptionCaution);
    return;
  }
  if (Reserve(serviceblock::ShareRemittance(*number))) CloseWindow(owl::IDOK);
}

// ---- payment check ----

DEFINE_RESPONSE_TABLE(TCheckShareDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TCheckShareDialog::CmOk),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TCheckShareDialog::TCheckShareDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateCheckShare) {}

// A stored 0 means "no number" and is shown as an empty field; CmOk reads an empty field back as
// 0, so opening and confirming the dialog leaves the numbers unchanged.
void TCheckShareDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  const std::int16_t numbers[] = {S().share1, S().share2, S().share3};
  const int ids[] = {kList, kField, kField2};
  for (int i = 0; i < 3; ++i) SetText(ids[i], numbers[i] != 0 ? std::to_string(numbers[i]) : "");
  owl::TCheckBox(this, kField3).SetCheck(S().shareauto ? 1 : 0);
}

// Works in two stages: all three fields are parsed into a local array, and the settings change
// only when each is blank or valid. A bad third field thus leaves the first two settings
// untouched.
void TCheckShareDialog::CmOk() {
  const int ids[] = {kList, kField, kField2};
  std::int16_t numbers[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    const std::string text = Text(ids[i]);
    if (SplitWords(text).empty()) continue;
    const std::optional<int> n = NumberIn(text, 1, 32767);
    if (!n) {
      Error(Texts().GetError(msg::kErrorNumberRequired), msg::kCaptionCaution);
      return;
    }
    numbers[i] = static_cast<std::int16_t>(*n);
  }
  // The settings must be filled before AppendCheckShare, which takes the numbers from them and not
  // from the fields. They keep the new values even when the block can't be written.
  S().share1 = numbers[0];
  S().share2 = numbers[1];
  S().share3 = numbers[2];
  S().shareauto = owl::TCheckBox(this, kField3).GetCheck() == owl::TCheckBox::BF_CHECKED;
  // With all three fields blank there is nothing to append: the cleared numbers and the check box
  // are kept and the dialog simply closes.
  if (numbers[0] != 0 || numbers[1] != 0 || numbers[2] != 0) {
    std::tm today{};
    // The application's clock is used when there is an application object, the system time
    // otherwise; localtime_r then makes it the local calendar day for the "MMDD" in the block.
    const std::time_t now = App() ? App()->Clock().Now() : std::time(nullptr);
    localtime_r(&now, &today);
    const TMokWriteStatus status = AppendCheckShare(S(), today);
    if (std::optional<TMokMessage> m = MokWriteMessage(status)) {
      ShowMokMessage(*m, Texts());
    }
    // After a failed write the dialog stays open, so that OK can be tried again.
    if (status != TMokWriteStatus::Written) return;
  }
  CloseWindow(owl::IDOK);
}

// ---- profile ----

DEFINE_RESPONSE_TABLE(TProfDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TProfDialog::CmOk),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TProfDialog::TProfDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateProfile) {}

// Empty lines at the end are dropped, while those between text lines stay part of the profile. If
// nothing is left, OK does nothing. The check runs over all lines before anything is reserved, and
// the error quotes the first line that fails.
void TProfDialog::CmOk() {
  owl::TEdit edit(this, kList);
  std::vector<std::string> lines;
  for (int i = 0; i < edit.GetNumLines(); ++i) lines.push_back(edit.GetLine(i));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty()) return;
  for (const std::string& line : lines) {
    if (!serviceblock::IsSafeTextLine(line)) {
      Error(Texts().GetError(msg::kErrorUnsafeText) + "\n" + line, msg::kCaptionCaution);
      return;
    }
  }
  if (Reserve(serviceblock::ProfileRegistration(lines))) CloseWindow(owl::IDOK);
}

// ---- weekly news ----

DEFINE_RESPONSE_TABLE(TWeekNewsDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TWeekNewsDialog::CmOk),
    EV_COMMAND(kField, TWeekNewsDialog::CmView),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TWeekNewsDialog::TWeekNewsDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateWeekNews) {}

void TWeekNewsDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  if (S().newsdate == 0) {
    SetText(kStatus, Texts().GetText(msg::kTextNewsNever));
  } else {
    // The day number back to a date: day 31822 is 1970-01-01 (Japan time).
    const std::time_t t = static_cast<std::time_t>(S().newsdate - 31822) * 86400;
    // The value is a whole number of days, so gmtime_r returns that day with no time zone shift.
    // For newsdate 31853 the difference is 31 days, shown as 1970/02/01.
    std::tm d{};
    gmtime_r(&t, &d);
    char date[48];
    std::snprintf(date, sizeof date, "%04d/%02d/%02d", d.tm_year + 1900, d.tm_mon + 1, d.tm_mday);
    SetText(kStatus, Texts().GetText(msg::kTextNewsLast) + date);
  }
  // The view button works only if the news file was there when the dialog opened; CmView opens the
  // same path.
  owl::TButton(this, kField).EnableWindow(dosfs::Exists(dosfs::Join(S().logpath, "nifnews")));
}

void TWeekNewsDialog::CmView() {
  win::WinExecViewerFile(S().viewpath, dosfs::Join(S().logpath, "nifnews"));
}

void TWeekNewsDialog::CmOk() {
  if (Reserve(serviceblock::kWeeklyNews)) CloseWindow(owl::IDOK);
}

// ---- special boards ----

DEFINE_RESPONSE_TABLE(TTopicDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TTopicDialog::CmOk),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TTopicDialog::TTopicDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateTopic) {}

// Numbers may be separated by blanks or line ends. One bad word rejects the whole entry, so a
// block never holds just part of what was typed; an empty field gets the same error.
void TTopicDialog::CmOk() {
  std::vector<int> boards;
  for (const std::string& word : SplitWords(Text(kList))) {
    const std::optional<int> n = NumberIn(word, 1, 9999);
    if (!n) {
      Error(Texts().GetError(msg::kErrorNumberRequired), msg::kCaptionCaution);
      return;
    }
    boards.push_back(*n);
  }
  if (boards.empty()) {
    Error(Texts().GetError(msg::kErrorNumberRequired), msg::kCaptionCaution);
    return;
  }
  if (Reserve(serviceblock::SpecialBoards(boards))) CloseWindow(owl::IDOK);
}

// ---- telnet ----

DEFINE_RESPONSE_TABLE(TTelnetDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TTelnetDialog::CmOk),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TTelnetDialog::TTelnetDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateTelnet) {}

void TTelnetDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  // 23 is the standard telnet port; the member can overwrite it.
  SetText(kField, "23");
}

void TTelnetDialog::CmOk() {
  const std::vector<std::string> host = SplitWords(Text(kList));
  const std::optional<int> port = NumberIn(Text(kField), 1, 65535);
  // The host must be a single word of permitted characters because the request puts host and port
  // on one line, separated by spaces. A bad port brings up the same message as a bad host.
  if (host.size() != 1 || !serviceblock::IsValidHostName(host[0]) || !port) {
    Error(Texts().GetError(msg::kErrorHostName), msg::kCaptionCaution);
    return;
  }
  if (Reserve(serviceblock::Telnet(host[0], *port))) CloseWindow(owl::IDOK);
}

// ---- file finder ----

DEFINE_RESPONSE_TABLE(TFileFinderDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TFileFinderDialog::CmOk),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TFileFinderDialog::TFileFinderDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateFileFinder) {}

// Each word becomes a keyword line of its own, so "abc def" asks for two keywords. Every word is
// checked before the block is built, since a word that reads as an instruction or an end line
// would break the unit.
void TFileFinderDialog::CmOk() {
  const std::vector<std::string> words = SplitWords(Text(kList));
  if (words.empty()) return;
  for (const std::string& w : words) {
    if (!serviceblock::IsSafeTextLine(w)) {
      Error(Texts().GetError(msg::kErrorUnsafeText) + "\n" + w, msg::kCaptionCaution);
      return;
    }
  }
  // Reserve's result decides whether to close: on false the dialog stays with the typed words
  // still in it.
  if (Reserve(serviceblock::FileFinder(words))) CloseWindow(owl::IDOK);
}
