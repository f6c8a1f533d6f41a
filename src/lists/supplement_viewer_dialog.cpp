// The supplement viewer: reading a description, its reservation, the FINDER reservation and the
// deletion of the file shown.
#include "lists/supplement_viewer_dialog.h"

#include "dll/download_name.h"
#include "dll/message_text.h"
#include "dll/request_codes.h"
#include "helpers/line_reader.h"
#include "helpers/text_routines.h"
#include "lists/library_lines.h"
#include "lists/list_window_support.h"
#include "lists/supplement_text.h"
#include "mok/mok_writer.h"
#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"
#include "resources/supplement_templates.h"
#include "settings/initial.h"

// Shows one description in a list box and turns it into a download reservation in the mok file.
// SetupWindow settles the path, reads the file and stores the forum line, library line and archive
// name that Reserve works from later. FINDER takes another route: it has no such leading lines,
// and ReserveFinder builds its block from the highlighted rows. Deletion is done here for a full
// path, but is passed to the parent window for the two folders.
DEFINE_RESPONSE_TABLE(TLibBroDialog, TMokDialog,
    EV_COMMAND(res::kLibBroReserve, TLibBroDialog::Reserve),
    EV_COMMAND(res::kLibBroDelete, TLibBroDialog::Delete),
    EV_COMMAND(res::kLibBroFinder, TLibBroDialog::ReserveFinder));

namespace {

constexpr std::string_view kFinder = "FINDER";
constexpr std::string_view kUnknownArchive = "UNKNOWN.LZH";

// The last component of a path ('/' or '\', never a trail byte).
std::string_view LastComponent(std::string_view path) {
  // Both separators are searched and the later one wins, so a path mixing '/' and '\' is still cut
  // at its last component.
  std::size_t cut = std::string_view::npos;
  for (char separator : {'/', '\\'}) {
    const std::size_t at = cp932::FindLastChar(path, separator);
    if (at != std::string_view::npos && (cut == std::string_view::npos || at > cut)) cut = at;
  }
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

void ShowWarning(int error) { lists::ShowError(error, msg::kCaptionWarning, win::MB_OK | win::MB_ICONHAND); }

}  // namespace

TLibBroDialog::TLibBroDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                             std::string fileName, int mode)
    : TMokDialog(parent, std::move(templateRef), &settings),
      settings_(settings),
      list_(this, res::kLibBroLines),
      mode_(mode),
      fileName_(std::move(fileName)) {}

// The window is taken down in the destructor body, while list_ and the other members still exist.
TLibBroDialog::~TLibBroDialog() { DestroyWithResult(owl::IDCANCEL); }

// The comparison is exact, so a folder name in lower case counts as FINDER only after SetupWindow
// has put it in upper case. A full path never does.
bool TLibBroDialog::IsFinder() const { return mode_ != kFullPath && fileName_ == kFinder; }

void TLibBroDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  // The names of the two folders are compared in upper case (ASCII letters only).
  if (mode_ != kFullPath) fileName_ = cp932::ToUpperAscii(fileName_);
  owl::TButton(this, res::kLibBroFinder).EnableWindow(IsFinder());
  owl::TButton(this, res::kLibBroReserve).EnableWindow(!IsFinder());
  if (mode_ == kFullPath) {
    path_ = fileName_;
    // The number comes from the file name itself, as 12 from "12.ﾎｿｸ", and Reserve puts it in the
    // download block. In the two folders it stays 0.
    fileNumber_ = ReadLeadingNumber(LastComponent(fileName_));
  } else if (IsBareFileName(fileName_)) {
    path_ = dosfs::Join(dosfs::Join(settings_.logpath, mode_ == kDownloadFolder ? "download" : "hosoku"), fileName_);
  }
  // path_ is empty when a folder name is not a bare file name; that case ends in the same warning
  // as a file that cannot be opened.
  dosfs::TFile in = path_.empty() ? dosfs::TFile() : dosfs::TFile::Open(path_, "rt");
  if (!in) {
    ShowWarning(msg::kErrorSupplementOpen);
    return;
  }
  std::string line;
  if (!IsFinder()) {
    // A description that ends before its second line stops the reading here, with no archive name
    // set.
    if (!ReadLine(in, forumLine_)) return;
    list_.InsertString(forumLine_, -1);
    if (!ReadLine(in, libraryLine_)) return;
    list_.InsertString(libraryLine_, -1);
  }
  while (ReadLine(in, line)) {
    // The first line that names an archive wins, and later ones are listed without changing it.
    if (archiveName_.empty()) archiveName_ = lists::ArchiveNameOf(line);
    list_.InsertString(line, -1);
  }
  if (archiveName_.empty())
    archiveName_ = lists::MadeUpArchiveName(forumLine_, lists::LibraryNumberOf(libraryLine_).value_or(0), fileNumber_);
}

std::string TLibBroDialog::FolderArchiveName() const {
  if (!lists::IsMadeUpName(fileName_)) return fileName_;
  // Searches from the bottom row up, so the last usable name is taken. With none, the warning is
  // followed by a placeholder name, and the reservation is still written.
  for (int row = list_.GetCount() - 1; row >= 0; --row) {
    const std::string name = ExtractFileName(list_.GetString(row));
    if (!name.empty() && IsBareFileName(name)) return name;
  }
  lists::ShowText(msg::kTextEditMokLater, msg::kCaptionNoFileName, win::MB_OK | win::MB_ICONHAND);
  return std::string(kUnknownArchive);
}

// Each failure warns and leaves the viewer open; it closes only once the block is written.
void TLibBroDialog::Reserve() {
  if (IsFinder()) return;  // FINDER is reserved by its own command
  // The first two lines become instruction lines: only a forum code and a library number pass.
  const std::optional<std::string> code = lists::ForumCodeOfLine(forumLine_);
  const std::optional<int> library = lists::LibraryNumberOf(libraryLine_);
  if (!code || !library) {
    ShowWarning(msg::kErrorSupplementValues);
    return;
  }
  std::string block;
  if (mode_ == kFullPath) {
    block = lists::DownloadBlock(*code, *library, static_cast<std::uint32_t>(fileNumber_), archiveName_);
  } else {
    const std::string name = FolderArchiveName();
    // Cuts at the first dot: "TOOL.LZH" becomes "TOOL". The check below adds ".LZH" because
    // NamedDownloadBlock writes the name with that extension.
    const std::string cut(name.substr(0, cp932::FindChar(name, '.')));
    if (cut.empty() || !IsBareFileName(cut + ".LZH")) {
      ShowWarning(msg::kErrorSupplementValues);
      return;
    }
    block = lists::NamedDownloadBlock(*code, *library, cut);
  }
  if (TMokWriter(settings_.mokpath).Append(block) != TMokWriteStatus::Written) {
    ShowWarning(msg::kErrorSupplementMok);
    return;
  }
  CloseWindow(owl::IDCANCEL);
}

void TLibBroDialog::ReserveFinder() {
  if (!IsFinder()) return;
  const std::vector<int> rows = list_.GetSelIndexes();
  std::optional<std::string> block;
  // The rows are taken in list order as file, forum and library line. Rows beyond the third are
  // ignored, and fewer than three lead to the highlight warning.
  if (rows.size() >= 3)
    block = lists::FinderBlock(list_.GetString(rows[0]), list_.GetString(rows[1]), list_.GetString(rows[2]));
  if (!block) {
    ShowWarning(msg::kErrorHighlight);
    return;
  }
  if (TMokWriter(settings_.mokpath).Append(*block) != TMokWriteStatus::Written) {
    ShowWarning(msg::kErrorSupplementMok);
    return;
  }
  // The viewer stays open after success, so another set of three lines can be reserved.
  lists::ShowText(msg::kTextFinderWritten, msg::kCaptionConfirm, win::MB_OK);
}

void TLibBroDialog::Delete() {
  if (mode_ == kFullPath) {
    if (!path_.empty()) dosfs::Remove(path_);
  } else if (owl::TWindow* list = Parent()) {
    // The supplement list deletes this viewer's own file, whatever it has selected since.
    const owl::TWindow* self = this;
    // The message is sent before CloseWindow because lParam identifies this viewer, which must
    // still exist while the parent handles it. The pointer travels as owl::TWindow*, and the
    // receiver has to read it back as that type.
    list->SendMessage(owl::WM_USER, request::UM_HOSOKU_DELETE, reinterpret_cast<owl::LPARAM>(self));
  }
  CloseWindow(owl::IDCANCEL);
}
