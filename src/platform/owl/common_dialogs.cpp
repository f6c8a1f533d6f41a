// The model's file, font and colour dialogs.
#include "platform/owl/common_dialogs.h"

#include <charconv>

#include "platform/dosfs/dosfs.h"
#include "platform/text/cp932.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"

namespace owl {
namespace {

// Builds the file, font and colour dialogs from templates made in code and turns the user's
// entries into a value. All three follow one path: a layout function gives the controls,
// SetupWindow fills them, and CmOk reads them back. Bad input leaves the dialog open with a
// message; good input is stored in chosen_ before the dialog closes with IDOK. The file dialog
// also keeps a current folder, folder_, which Enter changes and against which typed names and
// folder rows are resolved.
TControlTemplate Ctl(int id, TControlKind kind, std::string text, TRect rect, unsigned style = 0) {
  return TControlTemplate{id, kind, std::move(text), rect, style};
}

TDialogTemplate FileLayout(const TOpenSaveRequest& r) {
  TDialogTemplate t;
  t.name = r.save ? "FILESAVE" : "FILEOPEN";
  t.caption = !r.title.empty() ? r.title : (r.save ? "名前を付けて保存" : "ファイルを開く");
  t.width = 280;
  t.height = 150;
  using K = TControlKind;
  t.controls = {
      Ctl(-1, K::Static, "ファイル名(&N):", {6, 6, 130, 14}),
      Ctl(TFileDialog::kNameEdit, K::Edit, r.fileName, {6, 16, 130, 28}, CS_TABSTOP),
      Ctl(TFileDialog::kFileList, K::ListBox, "", {6, 32, 130, 120}, CS_NOTIFY | CS_VSCROLL | CS_TABSTOP),
      Ctl(-1, K::Static, "フォルダー:", {140, 6, 270, 14}),
      Ctl(TFileDialog::kFolderText, K::Static, "", {140, 16, 270, 28}),
      Ctl(TFileDialog::kFolderList, K::ListBox, "", {140, 32, 270, 104}, CS_NOTIFY | CS_VSCROLL | CS_TABSTOP),
      Ctl(TFileDialog::kFilterCombo, K::ComboBox, "", {6, 126, 130, 138}, CS_DROPDOWNLIST | CS_TABSTOP),
      Ctl(IDOK, K::DefButton, r.save ? "保存(&S)" : "開く(&O)", {140, 126, 200, 140}, CS_TABSTOP),
      Ctl(IDCANCEL, K::Button, "キャンセル", {210, 126, 270, 140}, CS_TABSTOP),
  };
  return t;
}

// A leading separator or a drive letter with a colon makes a name absolute. Setting bit 0x20 folds
// ASCII capitals to lower case, so one range test covers both cases.
bool IsAbsolute(std::string_view name) {
  return (!name.empty() && (name[0] == '/' || name[0] == '\\')) ||
         (name.size() >= 2 && name[1] == ':' && ((name[0] | 0x20) >= 'a' && (name[0] | 0x20) <= 'z'));
}

// The last path component of `path` (after '/' or a '\' that is not a trail byte).
std::string_view LastComponent(std::string_view path) {
  std::size_t cut = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // In CP932 the second byte of a character can be 0x5C, the code of '\': 表 is 0x95 0x5C.
    // Skipping the pair keeps such a name from being cut in the middle.
    if (cp932::IsLeadByte(path[i]) && i + 1 < path.size()) {
      ++i;
      continue;
    }
    if (path[i] == '/' || path[i] == '\\' || path[i] == ':') cut = i + 1;
  }
  return path.substr(cut);
}

std::string ParentFolder(const std::string& folder) {
  std::string_view last = LastComponent(folder);
  // An empty last component means that the folder ends in a separator or colon, as "/" does, and
  // it is returned as it stands.
  if (last.empty()) return folder;
  // For "/a/b" this leaves "/a/", which the loop trims to "/a". For "/a" it leaves "/", which the
  // length test preserves.
  std::string up = folder.substr(0, folder.size() - last.size());
  while (up.size() > 1 && (up.back() == '/' || up.back() == '\\')) up.pop_back();
  return up.empty() ? std::string("/") : up;
}

// Accepts only text that is a decimal integer from end to end. Empty text, "12x", a leading space
// or plus sign, and values too large for int all give nullopt.
std::optional<int> Number(const std::string& text) {
  int v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace

// ---- file ----

DEFINE_RESPONSE_TABLE(TFileDialog, TDialog,
    EV_COMMAND(IDOK, TFileDialog::CmOk),
    EV_LBN_SELCHANGE(TFileDialog::kFileList, TFileDialog::FileChosen),
    EV_LBN_DBLCLK(TFileDialog::kFileList, TFileDialog::CmOk),
    EV_LBN_DBLCLK(TFileDialog::kFolderList, TFileDialog::FolderOpened),
    EV_CBN_SELCHANGE(TFileDialog::kFilterCombo, TFileDialog::FilterChanged));

// The base is initialised first, so FileLayout reads request before it is moved from; the filter
// is then parsed from the stored copy.
TFileDialog::TFileDialog(TWindow* parent, TOpenSaveRequest request)
    : TDialog(parent, FileLayout(request)), request_(std::move(request)), filters_(ParseFilter(request_.filter)) {
  // Fill indexes filters_ without checking for an empty list, so there must be at least one entry.
  if (filters_.empty()) filters_.emplace_back("*.*", "*.*");
}

// Splits at the bars and pairs up the pieces: "Text|*.txt|All|*.*" gives (Text, *.txt) and (All,
// *.*). A last description without a pattern is dropped.
std::vector<std::pair<std::string, std::string>> TFileDialog::ParseFilter(std::string_view filter) {
  std::vector<std::pair<std::string, std::string>> out;
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < filter.size()) {
    std::size_t bar = filter.find('|', start);
    parts.emplace_back(filter.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) out.emplace_back(parts[i], parts[i + 1]);
  return out;
}

void TFileDialog::SetupWindow() {
  TDialog::SetupWindow();
  TComboBox combo(this, kFilterCombo);
  for (const auto& [description, patterns] : filters_) combo.AddString(description);
  // The filter is selected before Enter, because Enter calls Fill, which reads the selection to
  // choose the patterns.
  combo.SetSelIndex(0);
  Enter(request_.initialDir.empty() ? dosfs::CurrentDirectory() : request_.initialDir);
}

// Sets folder_ before Fill, which lists whatever folder_ names. A change of folder has to come
// through here to keep the label and both lists in step.
void TFileDialog::Enter(const std::string& folder) {
  folder_ = folder;
  TStatic(this, kFolderText).SetText(folder_);
  Fill();
}

void TFileDialog::Fill() {
  TListBox files(this, kFileList);
  TListBox folders(this, kFolderList);
  files.ClearList();
  folders.ClearList();
  folders.AddString("..");
  // A combo box without a selection gives a negative index, which is raised to the first filter.
  int filter = std::max(0, TComboBox(this, kFilterCombo).GetSelIndex());
  std::string_view patterns = filters_[static_cast<std::size_t>(filter)].second;
  for (const dosfs::DirEntry& e : dosfs::List(folder_, "*")) {
    // Folders skip the pattern test, so they stay reachable under any filter.
    if (e.isDirectory) {
      folders.AddString(e.name);
      continue;
    }
    std::size_t start = 0;
    // Tries the patterns between semicolons in turn and stops at the first match, so "*.txt;*.t*"
    // lists a.txt once.
    for (;;) {
      std::size_t semi = patterns.find(';', start);
      std::string_view pattern = patterns.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start);
      if (dosfs::MatchWildcard(pattern, e.name)) {
        files.AddString(e.name);
        break;
      }
      if (semi == std::string_view::npos) break;
      start = semi + 1;
    }
  }
}

// Copies the row into the name field, which is the only place CmOk looks; a double-click in the
// file list relies on this selection having come first.
void TFileDialog::FileChosen() {
  TListBox files(this, kFileList);
  int row = files.GetSelIndex();
  if (row >= 0) TEdit(this, kNameEdit).SetText(files.GetString(row));
}

void TFileDialog::FolderOpened() {
  TListBox folders(this, kFolderList);
  int row = folders.GetSelIndex();
  if (row < 0) return;
  std::string name = folders.GetString(row);
  // The ".." row is resolved on the text of folder_ rather than joined to it, so the path shown
  // doesn't grow with each step up.
  Enter(name == ".." ? ParentFolder(folder_) : dosfs::Join(folder_, name));
}

void TFileDialog::FilterChanged() { Fill(); }

// Runs for the OK button and for a double-click on a file. Each early return leaves the dialog
// open with chosen_ untouched.
void TFileDialog::CmOk() {
  std::string name = TEdit(this, kNameEdit).GetText();
  if (name.empty()) return;
  std::string path = IsAbsolute(name) ? name : dosfs::Join(folder_, name);
  // Typing a folder name moves there instead of choosing it; the field is cleared so that a second
  // OK doesn't apply the same name again.
  if (dosfs::IsDirectory(path)) {
    TEdit(this, kNameEdit).SetText("");
    Enter(path);
    return;
  }
  // Only the last component is searched for a dot, so with "txt" as default "/a.b/notes" becomes
  // "/a.b/notes.txt". This comes before the existence test so that the questions below concern the
  // name really returned.
  if (!request_.defaultExt.empty() && LastComponent(path).find('.') == std::string_view::npos) {
    path += "." + request_.defaultExt;
  }
  bool exists = dosfs::Exists(path);
  if (request_.mustExist && !exists) {
    win::MessageBox(path + "\nファイルが見つかりません。", Caption(), win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  // Any answer but yes, including a cancelled box, returns to the dialog so that another name can
  // be given.
  if (request_.save && request_.overwritePrompt && exists &&
      win::MessageBox(path + "\nは既にあります。置き換えますか？", Caption(), win::MB_YESNO | win::MB_ICONQUESTION) !=
          IDYES) {
    return;
  }
  chosen_ = path;
  CloseWindow(IDOK);
}

// ---- font ----

DEFINE_RESPONSE_TABLE(TFontDialog, TDialog, EV_COMMAND(IDOK, TFontDialog::CmOk));

namespace {

TDialogTemplate FontLayout() {
  TDialogTemplate t;
  t.name = "CHOOSEFONT";
  t.caption = "フォントの選択";
  t.width = 180;
  t.height = 64;
  using K = TControlKind;
  t.controls = {
      Ctl(-1, K::Static, "書体(&F):", {6, 8, 50, 16}),
      Ctl(TFontDialog::kFaceEdit, K::Edit, "", {54, 6, 174, 18}, CS_TABSTOP),
      Ctl(-1, K::Static, "高さ(&H):", {6, 26, 50, 34}),
      Ctl(TFontDialog::kHeightEdit, K::Edit, "", {54, 24, 94, 36}, CS_TABSTOP),
      Ctl(IDOK, K::DefButton, "OK", {54, 44, 110, 58}, CS_TABSTOP),
      Ctl(IDCANCEL, K::Button, "キャンセル", {118, 44, 174, 58}, CS_TABSTOP),
  };
  return t;
}

TDialogTemplate ColorLayout() {
  TDialogTemplate t;
  t.name = "CHOOSECOLOR";
  t.caption = "色の選択";
  t.width = 180;
  t.height = 64;
  using K = TControlKind;
  t.controls = {
      Ctl(-1, K::Static, "赤(&R):", {6, 8, 30, 16}),
      Ctl(TColorDialog::kRedEdit, K::Edit, "", {32, 6, 56, 18}, CS_TABSTOP),
      Ctl(-1, K::Static, "緑(&G):", {62, 8, 86, 16}),
      Ctl(TColorDialog::kGreenEdit, K::Edit, "", {88, 6, 112, 18}, CS_TABSTOP),
      Ctl(-1, K::Static, "青(&B):", {118, 8, 142, 16}),
      Ctl(TColorDialog::kBlueEdit, K::Edit, "", {144, 6, 168, 18}, CS_TABSTOP),
      Ctl(IDOK, K::DefButton, "OK", {54, 44, 110, 58}, CS_TABSTOP),
      Ctl(IDCANCEL, K::Button, "キャンセル", {118, 44, 174, 58}, CS_TABSTOP),
  };
  return t;
}

}  // namespace

// Keeps the whole initial request, because CmOk starts from it and replaces only what the dialog
// can edit.
TFontDialog::TFontDialog(TWindow* parent, TFontRequest initial) : TDialog(parent, FontLayout()), initial_(std::move(initial)) {}

void TFontDialog::SetupWindow() {
  TDialog::SetupWindow();
  TEdit(this, kFaceEdit).SetText(initial_.font.face);
  // The sign is hidden from the user: a height of -16 is shown as 16, and CmOk negates it again.
  TEdit(this, kHeightEdit).SetText(std::to_string(initial_.font.height < 0 ? -initial_.font.height : initial_.font.height));
}

void TFontDialog::CmOk() {
  std::optional<int> height = Number(TEdit(this, kHeightEdit).GetText());
  std::string face = TEdit(this, kFaceEdit).GetText();
  // The empty optional is tested before it is dereferenced. Both limits are allowed, so 4 and 72
  // pass while 3 and 73 are refused.
  if (!height || *height < 4 || *height > 72 || face.empty()) {
    win::MessageBox("書体と高さ（4～72）を入れてください。", Caption(), win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  // Starting from a copy carries over the colour and the font fields that have no control here.
  TFontRequest chosen = initial_;
  chosen.font.face = face;
  chosen.font.height = -*height;  // a character height, as a LOGFONT keeps it
  chosen_ = chosen;
  CloseWindow(IDOK);
}

// ---- colour ----

DEFINE_RESPONSE_TABLE(TColorDialog, TDialog, EV_COMMAND(IDOK, TColorDialog::CmOk));

TColorDialog::TColorDialog(TWindow* parent, TColor initial) : TDialog(parent, ColorLayout()), initial_(initial) {}

void TColorDialog::SetupWindow() {
  TDialog::SetupWindow();
  // Red is the low byte, then green, then blue: 0xFF8000 fills the fields with 0, 128 and 255.
  TEdit(this, kRedEdit).SetText(std::to_string(initial_ & 0xFFu));
  TEdit(this, kGreenEdit).SetText(std::to_string((initial_ >> 8) & 0xFFu));
  TEdit(this, kBlueEdit).SetText(std::to_string((initial_ >> 16) & 0xFFu));
}

// Checks the fields in the order red, green, blue and stops at the first that isn't a whole number
// from 0 to 255. chosen_ is set only after all three have passed, so a partly valid entry never
// leaves a colour behind.
void TColorDialog::CmOk() {
  int parts[3];
  const int ids[3] = {kRedEdit, kGreenEdit, kBlueEdit};
  for (int i = 0; i < 3; ++i) {
    std::optional<int> v = Number(TEdit(this, ids[i]).GetText());
    if (!v || *v < 0 || *v > 255) {
      win::MessageBox("0～255 の数を入れてください。", Caption(), win::MB_OK | win::MB_ICONEXCLAMATION);
      return;
    }
    parts[i] = *v;
  }
  chosen_ = Rgb(static_cast<unsigned>(parts[0]), static_cast<unsigned>(parts[1]), static_cast<unsigned>(parts[2]));
  CloseWindow(IDOK);
}

}  // namespace owl
