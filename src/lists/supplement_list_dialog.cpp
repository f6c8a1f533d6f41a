// The supplement list: the two folders' listings, the viewers it opens and the deletions.
#include "lists/supplement_list_dialog.h"

#include "dll/download_name.h"
#include "dll/request_codes.h"
#include "lists/supplement_viewer_dialog.h"
#include "platform/dosfs/file.h"
#include "resources/supplement_templates.h"
#include "settings/initial.h"

// Lists the description files of one of two folders at a time and opens or deletes the one
// selected. folderMode_ says which folder is on show; the listing methods set it, and opening,
// deleting and relisting go by it. Each viewer is given the mode of its opening, so a deletion it
// asks for by WM_USER reaches its own folder even after the list has switched to the other.
DEFINE_RESPONSE_TABLE(THosokuDialog, TMokDialog,
    EV_LBN_SELCHANGE(res::kHosokuFiles, THosokuDialog::OpenViewer),
    EV_COMMAND(res::kHosokuBefore, THosokuDialog::ListHosoku),
    EV_COMMAND(res::kHosokuAfter, THosokuDialog::ListDownload),
    EV_COMMAND(owl::IDOK, THosokuDialog::DeleteSelected),
    EV_MESSAGE(owl::WM_USER, THosokuDialog::EvHosokuUserCommand));

namespace {

constexpr std::string_view kFinder = "FINDER";
constexpr std::string_view kDescriptions = "*.ﾎｿｸ";

// Any mode but kDownloadFolder gives "hosoku", so a viewer in kFullPath mode has to be sorted out
// before its mode gets here.
std::string FolderOf(const TInitial& settings, int mode) {
  return dosfs::Join(settings.logpath, mode == TLibBroDialog::kDownloadFolder ? "download" : "hosoku");
}

}  // namespace

THosokuDialog::THosokuDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TMokDialog(parent, std::move(templateRef), &settings),
      settings_(settings),
      list_(this, res::kHosokuFiles),
      childWindows_(std::make_unique<TWindowRegist>()) {}

THosokuDialog::~THosokuDialog() {
  // The list window ends before the viewers it opened are released.
  DestroyWithResult(owl::IDCANCEL);
  childWindows_.reset();
}

void THosokuDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  ListHosoku();
}

void THosokuDialog::ListHosoku() {
  folderMode_ = TLibBroDialog::kHosokuFolder;
  list_.ClearList();
  const std::string folder = FolderOf(settings_, folderMode_);
  const std::string finder = dosfs::Join(folder, kFinder);
  // FINDER goes in at row 0 and is pushed down by the rows inserted before it: with descriptions A
  // and B the list reads A, B, FINDER.
  if (dosfs::Exists(finder) && !dosfs::IsDirectory(finder)) list_.InsertString(kFinder, 0);
  // The descriptions go in front of FINDER, in directory order.
  int row = 0;
  for (const dosfs::DirEntry& e : dosfs::List(folder, kDescriptions))
    if (!e.isDirectory) list_.InsertString(e.name, row++);
}

void THosokuDialog::ListDownload() {
  folderMode_ = TLibBroDialog::kDownloadFolder;
  list_.ClearList();
  // Position -1 appends, which keeps the directory order; FINDER is not looked for in this folder.
  for (const dosfs::DirEntry& e : dosfs::List(FolderOf(settings_, folderMode_), kDescriptions))
    if (!e.isDirectory) list_.InsertString(e.name, -1);
}

void THosokuDialog::ListAgain() {
  if (folderMode_ == TLibBroDialog::kDownloadFolder) {
    ListDownload();
  } else {
    ListHosoku();
  }
}

void THosokuDialog::OpenViewer() {
  const std::vector<int> rows = list_.GetSelIndexes();
  if (rows.empty()) return;
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_39");
  if (!variant) return;
  // The row stays selected after opening, so DeleteSelected can then act on the same file.
  childWindows_->Open(
      std::make_unique<TLibBroDialog>(this, *variant, settings_, list_.GetString(rows.front()), folderMode_));
}

void THosokuDialog::DeleteFile(int mode, const std::string& name) {
  // Only a bare name goes on to Join, so the deletion stays inside the folder that `mode` stands
  // for.
  if (!IsBareFileName(name)) return;
  // A file that cannot be deleted is simply listed again.
  dosfs::Remove(dosfs::Join(FolderOf(settings_, mode), name));
}

void THosokuDialog::DeleteSelected() {
  const std::vector<int> rows = list_.GetSelIndexes();
  if (rows.empty()) return;
  DeleteFile(folderMode_, list_.GetString(rows.front()));
  ListAgain();
}

owl::LRESULT THosokuDialog::EvHosokuUserCommand(owl::WPARAM code, owl::LPARAM lParam) {
  if (code != request::UM_HOSOKU_DELETE) return 0;
  // 0 means the selected row; any other value is taken as the address of the viewer that asks.
  if (lParam == 0) {
    DeleteSelected();
    return 0;
  }
  // Only a viewer of this window names its file; any other value is ignored.
  for (int i = 0; i < childWindows_->Count(); ++i) {
    // The value is only compared with the registered windows and not used as a pointer itself, so
    // one that matches none does nothing.
    if (reinterpret_cast<owl::LPARAM>((*childWindows_)[i]) != lParam) continue;
    if (const auto* viewer = dynamic_cast<const TLibBroDialog*>((*childWindows_)[i]);
        viewer && viewer->Mode() != TLibBroDialog::kFullPath) {
      // Takes the viewer's mode, not folderMode_: a viewer opened from "hosoku" deletes there
      // while the list shows "download", and ListAgain then refreshes "download".
      DeleteFile(viewer->Mode(), viewer->FileName());
      ListAgain();
    }
    break;
  }
  return 0;
}
