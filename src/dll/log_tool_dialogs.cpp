// Log merge, mail log split, log conversion and the month entries of the menu.
#include "dll/log_tool_dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "dll/request_codes.h"
#include "dll/service_dialogs.h"
#include "helpers/file_ops.h"
#include "helpers/line_reader.h"
#include "helpers/text_routines.h"
#include "platform/dosfs/file.h"
#include "platform/owl/application.h"
#include "platform/owl/controls.h"
#include "platform/text/cp932.h"
#include "resources/library_dialog_templates.h"
#include "settings/initial.h"
#include "settings/settings_values.h"
#include "store/archive_stage.h"
#include "store/log_store.h"
#include "store/month_archive.h"
#include "resources/message_ids.h"

using namespace res::libdlg;

namespace {

// The messages of a log: each from its header line to the next, with its own line ends.
std::vector<std::string> Messages(std::string_view bytes, archive::TLogKind kind) {
  std::vector<std::string> messages;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    // The cut includes the '\n', so each line keeps its own end; a last line without one runs to
    // the end of the bytes. For "ab\ncd" the cuts are 3 and then 2.
    const std::size_t cut = end == std::string_view::npos ? bytes.size() : end + 1;
    std::string_view line = bytes.substr(0, cut);
    // A second view loses the line end for the header test only; what is stored below is the
    // untouched line.
    std::string_view text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    if (archive::IsLogHeaderLine(text, kind)) {
      messages.emplace_back(line);
    } else if (!messages.empty()) {
      // Lines ahead of the first header belong to no message and are dropped, so a file without a
      // header gives an empty vector.
      messages.back() += line;
    }
    // The cut is at least 1 while bytes remain, so the loop always ends.
    bytes.remove_prefix(cut);
  }
  return messages;
}

// Binary append creates a missing file and writes the line ends as they are. A failure reported by
// Close counts as a failed append.
bool AppendBytes(const std::string& path, std::string_view bytes) {
  dosfs::TFile out = dosfs::TFile::Open(path, "ab");
  return out.IsOpen() && out.Write(bytes) && out.Close();
}

// Gives the first line without its '\n' and one '\r' before it; a message without '\n' is taken
// whole.
std::string HeaderOf(const std::string& message) {
  std::string_view h = message;
  h = h.substr(0, h.find('\n'));
  if (!h.empty() && h.back() == '\r') h.remove_suffix(1);
  return std::string(h);
}

}  // namespace

std::map<std::string, int> AddressBookIds(const TInitial& s) {
  std::map<std::string, int> ids;
  // The walk stops at the first group without a path, so groups after such a gap are not read. A
  // book that cannot be opened is skipped, but still uses up its group number.
  for (std::size_t g = 0; g < s.mailGroups.size() && !s.mailGroups[g].path.empty(); ++g) {
    dosfs::TFile in = dosfs::TFile::Open(s.mailGroups[g].path, "rt");
    if (!in.IsOpen()) continue;
    std::string line;
    bool entries = false;
    int header = 0;
    while (ReadLine(in, line)) {
      if (!entries) {
        // The marker sets the counter to 1 further down, the five lines after it raise it to 6,
        // and the sixth makes it 7. That sixth line is already an entry, so it falls through to
        // the code below instead of being skipped.
        if (header > 0 && ++header > 6) entries = true;  // "!@#" and the five lines after it
        if (header == 0 && line == "!@#") header = 1;
        if (!entries) continue;
      }
      // The ID begins at byte offset 21, so a line of 21 bytes or fewer has none.
      if (line.size() <= 21) continue;
      // The ID ends at the next space or at the end of the line: with a space at offset 29, its
      // length is 29 - 21 = 8.
      const std::string id = line.substr(21, line.find(' ', 21) == std::string::npos ? std::string::npos : line.find(' ', 21) - 21);
      // emplace leaves an ID that is already there alone, which is how the first group listing it
      // wins. Adding 1 starts the groups at 1 and leaves 0 free to mean "no group" in the mail
      // split.
      if (!id.empty()) ids.emplace(id, static_cast<int>(g) + 1);
    }
  }
  return ids;
}

// ---- merge ----

DEFINE_RESPONSE_TABLE(TMergeDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TMergeDialog::CmOk),
    EV_COMMAND(kField2, TMergeDialog::CmList),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TMergeDialog::TMergeDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateMerge) {}

void TMergeDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  // The folder field has to be filled before CmList runs, because CmList takes the source from the
  // field and not from the settings.
  SetText(kList, S().mergepath);
  owl::TCheckBox(this, kField3).SetCheck(S().mergelogdel ? 1 : 0);
  CmList();
}

void TMergeDialog::CmList() {
  owl::TListBox list(this, kField);
  list.ClearList();
  const std::string source = Text(kList);
  for (const dosfs::DirEntry& e : dosfs::List(source, "*.frm")) {
    // Takes off the four bytes of ".frm": FABC.frm gives FABC.
    const std::string code = e.name.substr(0, e.name.size() - 4);
    // A menu file alone is not enough: the forum also needs a folder of the same name beside it,
    // since CmOk reads the room files from there.
    if (logstore::IsValidForumCode(code) && dosfs::IsDirectory(dosfs::Join(source, code))) list.AddString(code);
  }
}

void TMergeDialog::CmOk() {
  TInitial& s = S();
  const std::string source = Text(kList);
  owl::TListBox list(this, kField);
  const std::vector<int> rows = list.GetSelIndexes();
  // Leaves before the settings are touched, so a merge with nothing chosen changes nothing.
  if (rows.empty()) {
    Notice(Texts().GetText(msg::kTextNothingChosen), msg::kCaptionProgram);
    return;
  }
  // The folder and the delete choice are kept in the settings from here on, even when the merge
  // stops at an error below.
  s.mergepath = source;
  s.mergelogdel = owl::TCheckBox(this, kField3).GetCheck() == owl::TCheckBox::BF_CHECKED;
  for (int row : rows) {
    const std::string code = list.GetString(row);
    const std::string from = dosfs::Join(source, code);
    // The forum's folder has to exist before files can be appended inside it.
    if (!MakeSubdirectory(code, s.logpath)) {
      Error(Texts().GetError(msg::kErrorCannotCreate) + "\n" + logstore::ForumFolder(s.logpath, code), msg::kCaptionError);
      return;
    }
    // Each matching file goes to the file of the same name in the store: FABC.m01 of the source is
    // added to FABC.m01 there.
    for (const char* pattern : {".m??", ".r??"}) {
      for (const dosfs::DirEntry& e : dosfs::List(from, code + pattern)) {
        const std::string file = dosfs::Join(from, e.name);
        // A source goes only once its bytes are in the store.
        if (!AppendFileTo(file, dosfs::Join(logstore::ForumFolder(s.logpath, code), e.name))) {
          Error(Texts().GetError(msg::kErrorCannotWriteFile) + "\n" + file, msg::kCaptionError);
          return;
        }
        if (s.mergelogdel) dosfs::Remove(file);
      }
    }
    const std::string menu = logstore::MenuPath(s.logpath, code);
    // A menu already in the store is kept; the source's menu is copied only for a forum that has
    // none.
    if (!dosfs::Exists(menu)) CopyFileTo(logstore::MenuPath(source, code), menu);
  }
  Notice(Texts().GetText(msg::kTextMerged), msg::kCaptionProgram);
  CloseWindow(owl::IDOK);
}

// ---- mail split ----

DEFINE_RESPONSE_TABLE(TCutMailDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TCutMailDialog::CmOk),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TCutMailDialog::TCutMailDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateCutMail) {}

void TCutMailDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  owl::TCheckBox(this, kList).SetCheck(S().cutmailetc ? 1 : 0);
}

void TCutMailDialog::CmOk() {
  TInitial& s = S();
  // The mail log and the split logs share one folder: the current log folder when one is set,
  // otherwise the normal log folder.
  const std::string base = s.curLogPath.empty() ? s.logpath : s.curLogPath;
  const std::string mail = dosfs::Join(base, "mail");
  const std::optional<std::string> bytes = archive::ReadWholeFile(mail);
  if (!bytes) {
    Error(Texts().GetError(msg::kErrorCannotOpenFile) + "\n" + mail, msg::kCaptionError);
    return;
  }
  // Has to be stored before the loop below, which reads it for senders found in no address book.
  s.cutmailetc = owl::TCheckBox(this, kList).GetCheck() == owl::TCheckBox::BF_CHECKED;
  const std::map<std::string, int> ids = AddressBookIds(s);
  std::map<int, std::string> byGroup;
  int count = 0;
  for (const std::string& message : Messages(*bytes, archive::TLogKind::Mail)) {
    auto it = ids.find(ExtractSenderId(HeaderOf(message), "MAIL"));
    // A known sender gives the group number of the address book, any other gives 99 when the box
    // is checked and 0 when it is not. Group 0 is neither collected nor counted.
    const int group = it != ids.end() ? it->second : (s.cutmailetc ? 99 : 0);
    if (group == 0) continue;
    // Messages are gathered by group in the order of the log, so each group's file is opened once
    // and gets its text in one write.
    byGroup[group] += message;
    ++count;
  }
  for (const auto& [group, text] : byGroup) {
    char name[24];
    // The number is padded to two digits: group 2 gives mailid02.log, and the others go to
    // mailid99.log.
    std::snprintf(name, sizeof name, "mailid%02d.log", group);
    if (!AppendBytes(dosfs::Join(base, name), text)) {
      Error(Texts().GetError(msg::kErrorCannotWriteFile) + "\n" + name, msg::kCaptionError);
      // Returning here skips the emptying below, so a failed append leaves the mail log as it was.
      // Logs of lower groups have already been extended, since the map runs in ascending order.
      return;
    }
  }
  // Emptied only once every message is in its group's log.
  if (owl::TCheckBox(this, kField).GetCheck() == owl::TCheckBox::BF_CHECKED) {
    dosfs::TFile empty = dosfs::TFile::Open(mail, "wb");
    empty.Close();
  }
  SetText(kStatus, Texts().GetText(msg::kTextMailSplit) + std::to_string(count));
  Notice(Texts().GetText(msg::kTextMailSplit) + std::to_string(count), msg::kCaptionProgram);
  CloseWindow(owl::IDOK);
}

// ---- conversion ----

DEFINE_RESPONSE_TABLE(TConvertDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TConvertDialog::CmOk),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TConvertDialog::TConvertDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateConvert) {}

void TConvertDialog::CmOk() {
  TInitial& s = S();
  const std::vector<std::string> code = SplitWords(Text(kField));
  // The size is tested first, so code[0] is read only when there is exactly one word; an empty
  // field or two words are refused.
  if (code.size() != 1 || !logstore::IsValidForumCode(code[0])) {
    Error(Texts().GetError(msg::kErrorForumCode), msg::kCaptionCaution);
    return;
  }
  // atoi gives 0 for text that does not start with a number, and the room check then judges that
  // value.
  const int room = std::atoi(Text(kField2).c_str());
  if (!logstore::IsValidRoom(room)) {
    Error(Texts().GetError(msg::kErrorRoomNotGiven), msg::kCaptionCaution);
    return;
  }
  const std::string source = Text(kList);
  const std::optional<std::string> bytes = archive::ReadWholeFile(source);
  if (!bytes) {
    Error(Texts().GetError(msg::kErrorCannotOpenFile) + "\n" + source, msg::kCaptionError);
    return;
  }
  const std::vector<std::string> messages = Messages(*bytes, archive::TLogKind::Mes);
  // Without a single header line there is nothing to convert, and the dialog stays open for
  // another file.
  if (messages.empty()) {
    Notice(Texts().GetText(msg::kTextNothingFound), msg::kCaptionProgram);
    return;
  }
  // Upper-casing makes "fabc" and "FABC" lead to the same folder and room file.
  const std::string forum = cp932::ToUpperAscii(code[0]);
  std::string text;
  // The text is joined from the messages and not taken from the raw bytes, so anything before the
  // first header stays out of the store.
  for (const std::string& m : messages) text += m;
  // The order matters: the append needs the folder, and it is not tried when the folder cannot be
  // made. Both failures end in the same message.
  if (!MakeSubdirectory(forum, s.logpath) ||
      !AppendBytes(logstore::RoomFilePath(s.logpath, forum, 'M', room), text)) {
    Error(Texts().GetError(msg::kErrorCannotWriteFile) + "\n" + logstore::RoomFilePath(s.logpath, forum, 'M', room), msg::kCaptionError);
    return;
  }
  Notice(Texts().GetText(msg::kTextConverted) + std::to_string(messages.size()), msg::kCaptionProgram);
  CloseWindow(owl::IDOK);
}

// ---- months of the menu ----

DEFINE_RESPONSE_TABLE(TOldLogDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TOldLogDialog::CmOk),
    EV_LBN_SELCHANGE(kList, TOldLogDialog::EvPick),
    EV_COMMAND(kField3, TOldLogDialog::CmChange),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TOldLogDialog::TOldLogDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateOldLog) {
  // The dialog edits its own copies. The settings change only in CmOk, so leaving by Cancel drops
  // every edit.
  names_ = settings.oldlogname;
  paths_ = settings.oldlogpath;
}

void TOldLogDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  Fill();
}

void TOldLogDialog::Fill() {
  owl::TListBox list(this, kList);
  // The selection is read before ClearList, which loses it, and set again after the refill, so the
  // member can go on working on the same month.
  const int keep = list.GetSelIndex();
  list.ClearList();
  for (std::size_t i = 0; i < names_.size(); ++i) list.AddString(names_[i] + "  " + paths_[i]);
  if (keep >= 0) list.SetSelIndex(keep);
}

void TOldLogDialog::EvPick() {
  const int row = owl::TListBox(this, kList).GetSelIndex();
  // Both arrays hold 12 entries, so this check guards the indexing below; no selection gives a
  // negative row.
  if (row < 0 || row >= 12) return;
  SetText(kField, names_[static_cast<std::size_t>(row)]);
  SetText(kField2, paths_[static_cast<std::size_t>(row)]);
}

void TOldLogDialog::CmChange() {
  const int row = owl::TListBox(this, kList).GetSelIndex();
  if (row < 0 || row >= 12) {
    Notice(Texts().GetText(msg::kTextNothingChosen), msg::kCaptionProgram);
    return;
  }
  names_[static_cast<std::size_t>(row)] = settings::Limit(Text(kField), kMonthNameMax);
  paths_[static_cast<std::size_t>(row)] = Text(kField2);
  // Rebuilds the list, whose rows are joined from label and folder and would otherwise still show
  // the old text.
  Fill();
}

void TOldLogDialog::CmOk() {
  // Stored before the message is posted, so the main window finds the new months when it handles
  // the request.
  S().oldlogname = names_;
  S().oldlogpath = paths_;
  // Without an application or a parent window no request is sent, but the months are stored all
  // the same.
  if (App() && Parent()) App()->PostMessage(Parent()->Handle(), owl::WM_USER, request::UM_MONTH_MENU, 0);
  CloseWindow(owl::IDOK);
}
