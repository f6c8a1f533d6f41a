// Forum groups, the outside script, the macro chooser, bookmarks, the call record and the about box.
#include "dll/tool_dialogs.h"

#include <cstdio>
#include <map>
#include <cstdlib>

#include "dll/communication_settings.h"
#include "dll/service_blocks.h"
#include "helpers/line_reader.h"
#include "platform/dosfs/dosfs.h"
#include "platform/dosfs/file.h"
#include "platform/owl/controls.h"
#include "platform/text/cp932.h"
#include "platform/win/exec.h"
#include "resources/library_dialog_templates.h"
#include "settings/initial.h"
#include "settings/settings_values.h"
#include "store/log_store.h"
#include "resources/message_ids.h"

using namespace res::libdlg;

namespace {

// Six dialogs of small tools, with the text parsers behind two of them. Each SetupWindow runs the
// base class first, since the controls must exist before they are filled. The forum group dialog
// edits private copies that reach the settings on OK; the script and bookmark dialogs write a file
// on OK, and the macro chooser answers through the caller's string and setupResult. ReadBookmarks
// and SumCallRecord work on bytes alone, and their dialogs read the files for them. A file that
// cannot be opened counts as empty here, in FileLines too, so a missing file gives an empty list
// rather than an error.
std::vector<std::string> FileLines(const std::string& path) {
  std::vector<std::string> lines;
  dosfs::TFile in = dosfs::TFile::Open(path, "rt");
  std::string line;
  while (in.IsOpen() && ReadLine(in, line)) lines.push_back(line);
  return lines;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// ---- forum groups ----

DEFINE_RESPONSE_TABLE(TForumGrpDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TForumGrpDialog::CmOk),
    EV_LBN_SELCHANGE(kField, TForumGrpDialog::EvPickGroup),
    EV_COMMAND(kField3, TForumGrpDialog::CmRename),
    EV_COMMAND(kOption, TForumGrpDialog::CmAssign),
    EV_COMMAND(kOption2, TForumGrpDialog::CmRemove),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TForumGrpDialog::TForumGrpDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateForumGroup) {
  // Rename, assign and remove change only these copies, so leaving without OK discards the edits.
  // forumGroups_ has 300 places, which settings.forums must not exceed.
  groups_ = settings.forumGroups;
  for (std::size_t i = 0; i < settings.forums.size(); ++i) forumGroups_[i] = settings.forums[i].forumGroup;
}

void TForumGrpDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  Fill();
}

// Rebuilds both lists from the working copies after each change. The selections are read before
// ClearList, which drops them, and put back by row number afterwards.
void TForumGrpDialog::Fill() {
  owl::TListBox forums(this, kList);
  owl::TListBox groups(this, kField);
  const int group = groups.GetSelIndex();
  std::vector<int> picked = forums.GetSelIndexes();
  forums.ClearList();
  // The first forum with an empty code ends the list; entries behind it are not shown.
  for (std::size_t i = 0; i < S().forums.size() && !S().forums[i].code.empty(); ++i) {
    const int g = forumGroups_[i];
    std::string row = S().forums[i].code;
    // Group numbers count from 1, and 0 means no group. With g = 3 the name is groups_[2]; if that
    // is empty, the row shows "[3]" instead.
    if (g >= 1 && g <= 30) row += " [" + (groups_[static_cast<std::size_t>(g - 1)].empty() ? std::to_string(g) : groups_[static_cast<std::size_t>(g - 1)]) + "]";
    // The item data carries the index into the forums, which CmAssign and CmRemove use instead of
    // the row number.
    forums.SetItemData(forums.AddString(row), static_cast<owl::LPARAM>(i));
  }
  for (int row : picked) forums.SetSel(row, true);
  groups.ClearList();
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    // g = 0 gives " 1: " and g = 9 gives "10: ". The leading blank keeps number order under a text
    // sort as well; the row must equal the group index, because the handlers use it to address
    // groups_.
    const std::string number = (g + 1 < 10 ? " " : "") + std::to_string(g + 1) + ": ";
    groups.AddString(number + groups_[g]);
  }
  if (group >= 0) groups.SetSelIndex(group);
}

void TForumGrpDialog::EvPickGroup() {
  const int g = owl::TListBox(this, kField).GetSelIndex();
  if (g >= 0) SetText(kField2, groups_[static_cast<std::size_t>(g)]);
}

void TForumGrpDialog::CmRename() {
  const int g = owl::TListBox(this, kField).GetSelIndex();
  if (g < 0) {
    Notice(Texts().GetText(msg::kTextNothingChosen), msg::kCaptionProgram);
    return;
  }
  groups_[static_cast<std::size_t>(g)] = settings::Limit(Text(kField2), kForumGroupNameMax);
  Fill();
}

void TForumGrpDialog::CmAssign() {
  const int g = owl::TListBox(this, kField).GetSelIndex();
  owl::TListBox forums(this, kList);
  if (g < 0 || forums.GetSelCount() == 0) {
    Notice(Texts().GetText(msg::kTextNothingChosen), msg::kCaptionProgram);
    return;
  }
  // The row counts from 0 and the stored number from 1: the third row, g = 2, stores 3, which Fill
  // reads back as groups_[2].
  for (int row : forums.GetSelIndexes()) forumGroups_[static_cast<std::size_t>(forums.GetItemData(row))] = static_cast<std::int16_t>(g + 1);
  Fill();
}

// With no forum selected the loop does nothing and the lists are merely redrawn, so no notice is
// needed.
void TForumGrpDialog::CmRemove() {
  owl::TListBox forums(this, kList);
  for (int row : forums.GetSelIndexes()) forumGroups_[static_cast<std::size_t>(forums.GetItemData(row))] = 0;
  Fill();
}

void TForumGrpDialog::CmOk() {
  TInitial& s = S();
  s.forumGroups = groups_;
  // The constructor copied the group of every forum, so those Fill does not list get their old
  // number back.
  for (std::size_t i = 0; i < s.forums.size(); ++i) s.forums[i].forumGroup = forumGroups_[i];
  s.NewTitle();
  // A failed save is reported, but the new groups stay in the settings in memory and the dialog
  // still closes.
  if (!s.Save()) Error(s.inipath + Texts().GetError(msg::kErrorSettingsSave), msg::kCaptionError);
  CloseWindow(owl::IDOK);
}

// ---- outside script ----

DEFINE_RESPONSE_TABLE(TScriptDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TScriptDialog::CmOk),
    EV_LBN_SELCHANGE(kList, TScriptDialog::EvPickScript),
    EV_COMMAND(kOption2, TScriptDialog::CmEdit),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TScriptDialog::TScriptDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateScript) {}

void TScriptDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  owl::TListBox scripts(this, kList);
  for (const dosfs::DirEntry& e : dosfs::List(S().mokpath, "*.scr"))
    if (!cp932::EqualsNoCase(e.name, "execute.scr")) scripts.AddString(e.name);
  // script.dat holds the script's name on its first line and the label on its second, as CmOk
  // writes them.
  const std::vector<std::string> current = FileLines(dosfs::Join(S().logpath, "script.dat"));
  if (!current.empty()) {
    const int row = scripts.FindStringExact(current[0]);
    // A recorded script that is no longer in the directory leaves both lists without a selection.
    if (row >= 0) {
      scripts.SetSelIndex(row);
      // Selecting by code sends no LBN_SELCHANGE, so the labels are loaded by a direct call. This
      // must come before the recorded label is looked up in them.
      EvPickScript();
      if (current.size() > 1) owl::TListBox(this, kField).SetSelIndex(owl::TListBox(this, kField).FindStringExact(current[1]));
    }
  }
  owl::TCheckBox(this, kField2).SetCheck(S().scriptflag ? 1 : 0);
  // The two radio buttons show one flag, scriptend, from opposite sides; CmOk reads back only
  // kOption.
  owl::TRadioButton(this, kField3).SetCheck(S().scriptend ? 0 : 1);
  owl::TRadioButton(this, kOption).SetCheck(S().scriptend ? 1 : 0);
}

void TScriptDialog::EvPickScript() {
  owl::TListBox scripts(this, kList);
  owl::TListBox labels(this, kField);
  // Cleared before the selection is tested, so labels of an earlier script do not remain when none
  // is selected.
  labels.ClearList();
  if (scripts.GetSelIndex() < 0) return;
  for (const std::string& line : FileLines(dosfs::Join(S().mokpath, scripts.GetString(scripts.GetSelIndex())))) {
    // A label is a line ending in a colon, without blanks and longer than the colon: "start:"
    // gives "start", while ":" and "goto x:" are passed over.
    if (line.size() > 1 && line.back() == ':' && line.find(' ') == std::string::npos) labels.AddString(line.substr(0, line.size() - 1));
  }
}

void TScriptDialog::CmEdit() {
  owl::TListBox scripts(this, kList);
  if (scripts.GetSelIndex() < 0) return;
  // The label list is not reread after the edit; new labels appear once the script is picked
  // again.
  win::WinExecFile(S().editpath, dosfs::Join(S().mokpath, scripts.GetString(scripts.GetSelIndex())));
}

void TScriptDialog::CmOk() {
  TInitial& s = S();
  owl::TListBox scripts(this, kList);
  owl::TListBox labels(this, kField);
  const bool run = owl::TCheckBox(this, kField2).GetCheck() == owl::TCheckBox::BF_CHECKED;
  // Script and label are required only when the run box is checked. With it off, OK also works
  // without a selection and leaves script.dat as it was.
  if (run && (scripts.GetSelIndex() < 0 || labels.GetSelIndex() < 0)) {
    Notice(Texts().GetText(msg::kTextNothingChosen), msg::kCaptionProgram);
    return;
  }
  if (scripts.GetSelIndex() >= 0 && labels.GetSelIndex() >= 0) {
    // Written before the flags are stored: when Commit fails, the method returns with scriptflag
    // and scriptend unchanged and the dialog open.
    dosfs::TReplaceFile out(dosfs::Join(s.logpath, "script.dat"), true);
    out.File().Write(scripts.GetString(scripts.GetSelIndex()) + "\n" + labels.GetString(labels.GetSelIndex()) + "\n");
    if (!out.Commit()) {
      Error(Texts().GetError(msg::kErrorCannotCreate) + "\nscript.dat", msg::kCaptionError);
      return;
    }
  }
  s.scriptflag = run;
  s.scriptend = owl::TRadioButton(this, kOption).GetCheck() == owl::TCheckBox::BF_CHECKED;
  CloseWindow(owl::IDOK);
}

// ---- macro chooser ----

DEFINE_RESPONSE_TABLE(TMacroListDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TMacroListDialog::CmOk),
    EV_COMMAND(owl::IDCANCEL, TMacroListDialog::CmCancel),
    EV_COMMAND(kField, TMacroListDialog::CmEdit),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TMacroListDialog::TMacroListDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com, std::string& path)
    : TLibraryDialog(parent, templateRef, *com.ini, res::kLibraryBase + res::kTemplateMacroList), path_(path) {
  // Starting in the cancelled state means that closing by a way other than CmOk still tells the
  // caller that nothing was chosen. path_ refers to the caller's string, which must outlive the
  // dialog.
  path_.clear();
  com.ini->setupResult = 2;  // until a macro is chosen
}

void TMacroListDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  owl::TListBox list(this, kList);
  for (const dosfs::DirEntry& e : dosfs::List(S().mokpath, "*.mac"))
    if (!e.isDirectory) list.AddString(e.name);
  // The placeholder is an ordinary row that can be selected, so CmEdit and CmOk look at the
  // directory again instead of trusting the selection.
  if (list.GetCount() == 0) list.AddString(Texts().GetText(msg::kTextNoMacros));
  owl::TButton(this, kField).EnableWindow(!dosfs::List(S().mokpath, "*.mac").empty());
}

void TMacroListDialog::CmEdit() {
  owl::TListBox list(this, kList);
  if (list.GetSelIndex() >= 0 && !dosfs::List(S().mokpath, "*.mac").empty())
    win::WinExecFile(S().editpath, dosfs::Join(S().mokpath, list.GetString(list.GetSelIndex())));
}

void TMacroListDialog::CmOk() {
  owl::TListBox list(this, kList);
  // Without the second test the placeholder's text would be joined to mokpath and returned as a
  // macro file.
  if (list.GetSelIndex() < 0 || dosfs::List(S().mokpath, "*.mac").empty()) {
    Notice(Texts().GetText(msg::kTextNothingChosen), msg::kCaptionMacro);
    return;
  }
  path_ = dosfs::Join(S().mokpath, list.GetString(list.GetSelIndex()));
  S().setupResult = 1;
  CloseWindow(owl::IDOK);
}

void TMacroListDialog::CmCancel() {
  path_.clear();
  S().setupResult = 2;
  CloseWindow(owl::IDCANCEL);
}

// ---- bookmarks ----

// <DT><A HREF="http://www.example.jp/" ADD_DATE="1">例のページ</A> gives {"例のページ", "http://www.example.jp/"}.
std::vector<TBookmark> ReadBookmarks(std::string_view bytes) {
  std::vector<TBookmark> marks;
  // The search runs on an upper-case copy, so "href" matches too. Only ASCII letters differ, so
  // positions found in it also cut the original bytes, which keep their case.
  const std::string upper = cp932::ToUpperAscii(bytes);
  std::size_t at = 0;
  while ((at = upper.find("HREF=\"", at)) != std::string::npos) {
    const std::size_t start = at + 6;
    const std::size_t end = upper.find('"', start);
    // The search for the quote ran to the end of the bytes, so no later link can be complete
    // either and the scan may stop. The same holds for a missing "</A>" below.
    if (end == std::string::npos) break;
    const std::size_t open = upper.find('>', end);
    // A missing '>' is passed on as npos, so the one test of `close` covers both cases.
    const std::size_t close = open == std::string::npos ? open : upper.find("</A>", open);
    if (close == std::string::npos) break;
    // Without this test an unclosed link would take the "</A>" of a later line and swallow the
    // text between. The scan goes on from the line's end, so links on the following lines are
    // still found.
    const std::size_t lineEnd = bytes.find('\n', start);
    if (lineEnd != std::string_view::npos && close > lineEnd) {  // a link must stand on one line
      at = lineEnd;
      continue;
    }
    marks.push_back({std::string(bytes.substr(open + 1, close - open - 1)), std::string(bytes.substr(start, end - start))});
    at = close;
  }
  return marks;
}

DEFINE_RESPONSE_TABLE(TBookMarkDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TBookMarkDialog::CmOk),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TBookMarkDialog::TBookMarkDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplateBookmark) {}

void TBookMarkDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  SetText(kStatus, "BookMark: " + S().bookmark);
  dosfs::TFile in = dosfs::TFile::Open(S().bookmark, "rb");
  std::string bytes;
  char buffer[4096];
  std::size_t n;
  while (in.IsOpen() && (n = in.Read(buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
  // A link whose text could end a post or read as an instruction is not offered.
  for (TBookmark& m : ReadBookmarks(bytes))
    if (serviceblock::IsSafeTextLine(m.title) && serviceblock::IsSafeTextLine(m.url)) marks_.push_back(std::move(m));
  owl::TListBox list(this, kList);
  // Rows are added in the order of marks_, after the filter, because CmOk uses a row number
  // directly as the index into marks_.
  for (const TBookmark& m : marks_) list.AddString(m.title + "  " + m.url);
}

void TBookMarkDialog::CmOk() {
  owl::TListBox list(this, kList);
  const std::vector<int> rows = list.GetSelIndexes();
  if (rows.empty()) {
    Notice(Texts().GetText(msg::kTextNothingChosen), msg::kCaptionProgram);
    return;
  }
  std::string entries;
  // Each entry is the title, the address and a blank line.
  for (int row : rows) entries += marks_[static_cast<std::size_t>(row)].title + "\n" + marks_[static_cast<std::size_t>(row)].url + "\n\n";
  const std::string linkFile = logstore::LinkFilePath(S().logpath);
  // Opened for appending, so links written earlier stay in the file.
  dosfs::TFile out = dosfs::TFile::Open(linkFile, "at");
  // Close is tested as well, since buffered text may reach the disk, and fail, only then.
  if (!out.IsOpen() || !out.Write(entries) || !out.Close()) {
    Error(Texts().GetError(msg::kErrorLinkFile), msg::kCaptionError);
    return;
  }
  Notice(Texts().GetText(msg::kTextLinkWritten), msg::kCaptionProgram);
  CloseWindow(owl::IDOK);
}

// ---- call record ----

std::vector<TCallMonth> SumCallRecord(std::string_view bytes) {
  // The key of year and month joins the lines of one month and puts the months in date order.
  std::map<std::pair<int, int>, TCallMonth> byMonth;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    // For a last line without '\n', `end` is npos: substr takes the rest and the line below
    // empties `bytes`, which ends the loop.
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    // The date: digits '/' digits '/' digits.
    int y = 0, mo = 0, d = 0, pos = 0;
    std::size_t i = 0;
    for (; i < line.size(); ++i) {
      // Each digit is tried as the start of the date. In "1 97/03/05" the try at i = 0 fails at
      // the blank after 1, and i = 2 matches with pos = 8. The %n that sets pos does not count
      // towards the 3.
      if (IsDigit(line[i]) && std::sscanf(std::string(line.substr(i)).c_str(), "%d/%d/%d%n", &y, &mo, &d, &pos) == 3) break;
    }
    // Lines without a date or with a month outside 1 to 12 are skipped; the day is not checked.
    if (i >= line.size() || mo < 1 || mo > 12) continue;
    // 97 becomes 1997 and 3 becomes 2003; the turn lies between 69, which gives 2069, and 70,
    // which gives 1970.
    if (y < 100) y += y < 70 ? 2000 : 1900;
    long times[2] = {0, 0};
    int found = 0;
    for (std::size_t k = i + static_cast<std::size_t>(pos); k < line.size() && found < 2; ++k) {
      int h = 0, m = 0, s = 0, used = 0;
      // A time may start only at the first digit of a number; otherwise "123:45" would be refused
      // at the 1 and then read as 23:45.
      if (!IsDigit(line[k]) || (k > 0 && IsDigit(line[k - 1]))) continue;
      const std::string rest(line.substr(k));
      // The form with seconds is tried first, because HH:MM also matches its front and would lose
      // them. The second try sets s back to 0.
      if (std::sscanf(rest.c_str(), "%d:%d:%d%n", &h, &m, &s, &used) == 3 ||
          (s = 0, std::sscanf(rest.c_str(), "%d:%d%n", &h, &m, &used) == 2)) {
        if (h > 23 || m > 59 || s > 59) continue;
        times[found++] = h * 3600L + m * 60L + s;
        // Moves to the last character of the time, and the loop's own step goes past it: 8
        // characters used add 7 here.
        k += static_cast<std::size_t>(used) - 1;
      }
    }
    if (found < 2) continue;
    long seconds = times[1] - times[0];
    // 23:50:00 to 00:10:00 gives 600 - 85800 = -85200, and adding 86400 makes 1200 seconds. The
    // whole session counts for the month of the line's date.
    if (seconds < 0) seconds += 86400;  // past midnight
    TCallMonth& m = byMonth[{y, mo}];
    m.year = y;
    m.month = mo;
    m.sessions += 1;
    m.seconds += seconds;
  }
  std::vector<TCallMonth> months;
  for (const auto& [key, m] : byMonth) months.push_back(m);
  return months;
}

// Hours are not wrapped into days: 90061 seconds give "25時間01分01秒". The value is expected not to
// be negative.
std::string DurationText(long seconds) {
  char text[96];
  std::snprintf(text, sizeof text, "%ld時間%02ld分%02ld秒", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

DEFINE_RESPONSE_TABLE(TPhoneLogDialog, TLibraryDialog,
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TPhoneLogDialog::TPhoneLogDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + res::kTemplatePhoneLog) {}

std::string TPhoneLogDialog::CallRecordPath(const TInitial& s) {
  return s.terminal ? std::string("phone.txt") : dosfs::Join(dosfs::FolderOf(s.termpath), "phone.txt");
}

void TPhoneLogDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  dosfs::TFile in = dosfs::TFile::Open(CallRecordPath(S()), "rb");
  std::string bytes;
  char buffer[4096];
  std::size_t n;
  while (in.IsOpen() && (n = in.Read(buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
  const std::vector<TCallMonth> months = SumCallRecord(bytes);
  owl::TListBox list(this, kList);
  long total = 0;
  for (const TCallMonth& m : months) {
    char head[48];
    std::snprintf(head, sizeof head, "%04d/%02d  %3d回  ", m.year, m.month, m.sessions);
    list.AddString(head + DurationText(m.seconds));
    total += m.seconds;
  }
  // The text for no record appears both when the file is missing and when none of its lines could
  // be read as a session.
  SetText(kStatus, months.empty() ? Texts().GetText(msg::kTextNoCallRecord) : Texts().GetText(msg::kTextCallTotal) + DurationText(total));
}

// ---- about ----

TAboutDialog::TAboutDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, 1000) {}

// Only shows values and has no handlers of its own, so closing is left to the base class. kList is
// a plain text control here, not a list box.
void TAboutDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  SetText(kList, Texts().GetText(msg::kTextAboutVersion));
  SetText(kField, "設定ファイル: " + S().inipath);
  SetText(kField2, "ログ: " + S().logpath);
  SetText(kField3, "MOK: " + S().mokpath);
}
