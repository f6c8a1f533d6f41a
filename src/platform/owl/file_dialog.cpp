// The file dialog, listing folders through dosfs (CP932 names, DOS wildcards).
#include "platform/owl/file_dialog.h"

#include <algorithm>

#include "platform/dosfs/dosfs.h"
#include "platform/owl/controls.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"

namespace owl {
namespace {

// Runs the file-open and save dialog from a fixed layout and a filter list. SetupWindow fills the
// controls, and Refill then rebuilds both lists whenever the folder or the filter changes. The
// edit field is the meeting point: a click in the file list copies the name there, and CmOk reads
// it to decide between a new filter, a folder change and a final path. The filter combo and
// filters_ must hold the same entries in the same order, because the combo's index selects the
// patterns.
TDialogTemplate Layout(const TOpenSaveRequest& r) {
  using K = TControlKind;
  TDialogTemplate t;
  t.name = r.save ? "FILESAVE" : "FILEOPEN";
  t.caption = !r.title.empty() ? r.title : r.save ? "名前を付けて保存" : "ファイルを開く";
  t.width = 284;
  t.height = 160;
  t.controls = {
      {-1, K::Static, "ファイル名(&N):", {8, 4, 140, 12}},
      {TFileDialog::kNameEdit, K::Edit, "", {8, 12, 140, 20}, CS_TABSTOP},
      {TFileDialog::kFileList, K::ListBox, "", {8, 24, 140, 112}, CS_TABSTOP | CS_NOTIFY | CS_SORTED},
      {-1, K::Static, "フォルダ(&D):", {148, 4, 276, 12}},
      {TFileDialog::kFolderText, K::Static, "", {148, 12, 276, 20}},
      {TFileDialog::kFolderList, K::ListBox, "", {148, 24, 276, 112}, CS_TABSTOP | CS_NOTIFY},
      {-1, K::Static, "ファイルの種類(&T):", {8, 116, 140, 124}},
      {TFileDialog::kFilterCombo, K::ComboBox, "", {8, 124, 140, 132}, CS_TABSTOP | CS_DROPDOWNLIST},
      {IDOK, K::DefButton, r.save ? "保存(&S)" : "開く(&O)", {148, 124, 204, 132}, CS_TABSTOP},
      {IDCANCEL, K::Button, "キャンセル", {212, 124, 268, 132}, CS_TABSTOP},
  };
  return t;
}

bool HasWildcard(std::string_view s) {
  return cp932::FindChar(s, '*') != std::string_view::npos || cp932::FindChar(s, '?') != std::string_view::npos;
}

// A colon in second place is enough, so "A:X" is also taken as absolute and is not joined to the
// current folder.
bool IsAbsolute(std::string_view s) {
  return (!s.empty() && (s[0] == '/' || s[0] == '\\')) || (s.size() >= 2 && s[1] == ':');
}

// The last '/' or '\\' that is not a trail byte; npos when none.
std::size_t LastSeparator(std::string_view s) {
  std::size_t a = cp932::FindLastChar(s, '/'), b = cp932::FindLastChar(s, '\\');
  if (a == std::string::npos) return b;
  if (b == std::string::npos) return a;
  return std::max(a, b);
}

// The folder above `dir`, or `dir` at the root.
std::string ParentFolder(std::string dir) {
  while (dir.size() > 1 && LastSeparator(dir) == dir.size() - 1) dir.pop_back();
  // Trailing separators are gone by now, so "/A/B/" is cut at the one before B and gives "/A".
  std::size_t slash = LastSeparator(dir);
  if (slash == std::string::npos) return dir;
  // A separator at index 0 is itself the root and is kept: "/A" gives "/", not an empty string.
  return slash == 0 ? dir.substr(0, 1) : dir.substr(0, slash);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ParseFilter(std::string_view filter) {
  std::vector<std::pair<std::string, std::string>> out;
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The index runs one past the last byte so that the final part is stored without a closing bar.
  for (std::size_t i = 0; i <= filter.size(); ++i) {
    // In CP932 the second byte of a character can have the value of '|', so both bytes are stepped
    // over together.
    if (i < filter.size() && cp932::IsLeadByte(filter[i])) {
      ++i;
      continue;
    }
    if (i == filter.size() || filter[i] == '|') {
      parts.emplace_back(filter.substr(start, i - start));
      start = i + 1;
    }
  }
  // Parts are taken two at a time; a last description with no partner is ignored.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (!parts[i + 1].empty()) out.emplace_back(parts[i], parts[i + 1]);
  }
  if (out.empty()) out.emplace_back("*.*", "*.*");
  return out;
}

bool MatchesAny(std::string_view patterns, std::string_view name) {
  std::size_t start = 0;
  while (start <= patterns.size()) {
    // A plain byte search is enough here, since ';' lies below the range of CP932 trail bytes.
    std::size_t end = patterns.find(';', start);
    if (end == std::string_view::npos) end = patterns.size();
    std::string_view one = patterns.substr(start, end - start);
    while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
    // Empty pieces are skipped, so "*.txt;; *.log" tests two patterns and an empty list matches
    // nothing.
    if (!one.empty() && dosfs::MatchWildcard(one, name)) return true;
    start = end + 1;
  }
  return false;
}

DEFINE_RESPONSE_TABLE(TFileDialog, TDialog,
    EV_COMMAND(IDOK, TFileDialog::CmOk),
    EV_LBN_SELCHANGE(TFileDialog::kFileList, TFileDialog::FileChanged),
    EV_LBN_DBLCLK(TFileDialog::kFileList, TFileDialog::FileDoubleClicked),
    EV_LBN_DBLCLK(TFileDialog::kFolderList, TFileDialog::FolderDoubleClicked),
    EV_CBN_SELCHANGE(TFileDialog::kFilterCombo, TFileDialog::FilterChanged));

// The base is initialised first, so Layout reads the request before it is moved. filters_ is
// parsed from the member request_, which therefore has to stay declared ahead of it.
TFileDialog::TFileDialog(TWindow* parent, TOpenSaveRequest request)
    : TDialog(parent, Layout(request)), request_(std::move(request)), filters_(ParseFilter(request_.filter)) {}

void TFileDialog::SetupWindow() {
  TDialog::SetupWindow();
  folder_ = request_.initialDir.empty() ? dosfs::CurrentDirectory() : request_.initialDir;
  TComboBox filter(this, kFilterCombo);
  for (const auto& f : filters_) filter.AddString(f.first);
  filter.SetSelIndex(0);
  TEdit(this, kNameEdit).SetText(request_.fileName);
  SetFocus(kNameEdit);
  // The first listing comes last because it needs both folder_ and the selected filter.
  Refill();
}

std::string TFileDialog::Patterns() const {
  int i = TComboBox(const_cast<TFileDialog*>(this), kFilterCombo).GetSelIndex();
  // With no selection the first filter applies; ParseFilter returns at least one pair, so that
  // entry exists.
  return filters_[static_cast<std::size_t>(i < 0 ? 0 : i)].second;
}

void TFileDialog::Refill() {
  TStatic(this, kFolderText).SetText(folder_);
  TListBox files(this, kFileList);
  TListBox folders(this, kFolderList);
  files.ClearList();
  folders.ClearList();
  // The folder list has no CS_SORTED style, so ".." stays on top when it is added first.
  folders.AddString("..");
  std::string patterns = Patterns();
  for (const dosfs::DirEntry& e : dosfs::List(folder_, "*")) {
    // Folders are listed whatever the filter says; the patterns apply to files alone.
    if (e.isDirectory) folders.AddString(e.name);
    else if (MatchesAny(patterns, e.name)) files.AddString(e.name);
  }
}

void TFileDialog::EnterFolder(const std::string& name) {
  folder_ = name == ".." ? ParentFolder(folder_) : IsAbsolute(name) ? name : dosfs::Join(folder_, name);
  Refill();
}

void TFileDialog::FileChanged() {
  TListBox files(this, kFileList);
  int i = files.GetSelIndex();
  if (i >= 0) TEdit(this, kNameEdit).SetText(files.GetString(i));
}

void TFileDialog::FileDoubleClicked() {
  // CmOk takes the name from the edit field, so the selected row has to be copied there first.
  FileChanged();
  CmOk();
}

void TFileDialog::FolderDoubleClicked() {
  TListBox folders(this, kFolderList);
  int i = folders.GetSelIndex();
  if (i >= 0) EnterFolder(folders.GetString(i));
}

void TFileDialog::FilterChanged() { Refill(); }

void TFileDialog::CmOk() {
  // The folder list is tested before the name, so Enter there opens the selected folder even when
  // a file name is typed.
  if (FocusId() == kFolderList) {
    FolderDoubleClicked();
    return;
  }
  std::string name = TEdit(this, kNameEdit).GetText();
  if (name.empty()) return;
  if (HasWildcard(name)) {
    // The typed pattern goes to the front of both filters_ and the combo, which keeps their
    // indexes in step: the old entry 0 becomes 1 in each.
    filters_.insert(filters_.begin(), {name, name});
    TComboBox filter(this, kFilterCombo);
    filter.InsertString(name, 0);
    filter.SetSelIndex(0);
    TEdit(this, kNameEdit).SetText("");
    Refill();
    return;
  }
  std::string full = IsAbsolute(name) ? name : dosfs::Join(folder_, name);
  if (dosfs::IsDirectory(full)) {
    folder_ = full;
    TEdit(this, kNameEdit).SetText("");
    Refill();
    return;
  }
  std::size_t slash = LastSeparator(full);
  // Only the last path part is searched for a dot, so one in a folder name does not count. With
  // default extension "txt", "LIST" becomes "LIST.txt" while "LIST.dat" stays. This precedes the
  // existence checks so that they test the final name.
  std::string base = slash == std::string::npos ? full : full.substr(slash + 1);
  if (!request_.defaultExt.empty() && cp932::FindChar(base, '.') == std::string::npos) full += "." + request_.defaultExt;
  TApplication* app = App();
  if (!app) return;
  if (request_.mustExist && !dosfs::Exists(full)) {
    app->MessageBox(full + "\nファイルが見つかりません。", Caption(), win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  // Any answer other than Yes returns with the dialog still open, so another name can be typed.
  if (request_.save && request_.overwritePrompt && dosfs::Exists(full) &&
      app->MessageBox(full + "\nは既にあります。上書きしますか?", Caption(), win::MB_YESNO | win::MB_ICONQUESTION) != IDYES) {
    return;
  }
  chosen_ = full;
  CloseWindow(IDOK);
}

}  // namespace owl
