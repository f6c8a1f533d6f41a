// The library list: construction, the first fill with its marks, the list edits and the searches.
#include "lists/library_list_dialog.h"

#include <algorithm>
#include <set>

#include "dll/message_text.h"
#include "dll/scan_dialog.h"
#include "lists/id_entry_dialog.h"
#include "lists/id_search.h"
#include "lists/library_lines.h"
#include "lists/list_box_sink.h"
#include "lists/list_window_support.h"
#include "lists/listing_file.h"
#include "mainwindow/window_factory.h"
#include "patrol/wait_cursor.h"
#include "platform/owl/application.h"
#include "platform/win/message_box.h"
#include "resources/library_list_template.h"
#include "resources/template_registry.h"
#include "settings/initial.h"

// Runs the window of one library's file list: it fills the list from the title file, marks the
// lines whose descriptions are on disk, and searches, sorts and trims the list. The list shows the
// file's last entry on top, so writing walks the rows from the bottom. Entries beyond what the
// list shows wait in hidden_ and go back in front when the file is written. Deleting and keeping
// change only the list; Sort and WriteList change the file, and Reload shows the file again.
DEFINE_RESPONSE_TABLE(TLibDialog, TMokDialog,
    EV_COMMAND(res::kLibReserve, TLibDialog::ReserveDownloads),
    EV_COMMAND(res::kLibSupplement, TLibDialog::ReserveSupplements),
    EV_COMMAND(res::kLibLink, TLibDialog::ReserveLinks),
    EV_COMMAND(res::kLibSort, TLibDialog::Sort),
    EV_COMMAND(res::kLibSearchId, TLibDialog::SearchId),
    EV_COMMAND(res::kLibSearchText, TLibDialog::SearchText),
    EV_COMMAND(res::kLibKeep, TLibDialog::KeepSelected),
    EV_COMMAND(res::kLibDelete, TLibDialog::DeleteSelected),
    EV_COMMAND(res::kLibReload, TLibDialog::Reload),
    EV_COMMAND(res::kLibSelectAll, TLibDialog::ToggleSelectAll),
    EV_COMMAND(res::kLibClearSel, TLibDialog::ClearSelection),
    EV_COMMAND(res::kLibBeforeDownload, TLibDialog::SelectBeforeDownload),
    EV_COMMAND(res::kLibAfterDownload, TLibDialog::SelectAfterDownload),
    EV_COMMAND(res::kLibBrowse, TLibDialog::Browse),
    EV_COMMAND(res::kLibWrite, TLibDialog::WriteList),
    EV_COMMAND(res::kLibDirect, TLibDialog::DirectDownload),
    EV_COMMAND(res::kLibCsv, TLibDialog::ExportCsv),
    EV_COMMAND(res::kLibHelp, TMokDialog::CmHelp),
    EV_LBN_SELCHANGE(res::kLibFiles, TLibDialog::EvSelChange));

namespace {

constexpr long kHelpContext = 10013;
// Both the marks and the supplement searches compare the entry line with the list line from its
// file name on (column 41, behind the mark), so that a line marked by a description is the line the
// searches find for it.
constexpr std::size_t kSupplementColumn = 41;

// Prefers the running application's resources and falls back to the program's own when no
// application runs or it has none.
const owl::TResourceSource& Resources() {
  if (owl::TApplication* app = owl::TApplication::Current())
    if (app->Resources()) return *app->Resources();
  return res::ProgramResources();
}

// "<n>.ﾎｿｸ", the name of a supplementary description kept in a library's folder.
std::string SupplementName(std::uint32_t file) { return std::to_string(file) + ".ﾎｿｸ"; }

}  // namespace

TLibDialog::TLibDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                       const TMesInit& libraries, int forumIndex, int position, std::string label,
                       TWindowFactory* factory, TCominit* com)
    : TMokDialog(parent, std::move(templateRef), &settings),
      settings_(settings),
      list_(this, res::kLibFiles),
      childWindows_(std::make_unique<TWindowRegist>()),
      factory_(factory),
      com_(com),
      forumIndex_(forumIndex),
      position_(position),
      label_(std::move(label)),
      code_(lists::ForumCodeOf(settings, forumIndex)) {
  for (std::size_t i = 0; i < kRoomSlotCount; ++i) {
    libraries_.rooms[i].number = libraries.rooms[i].number;
    libraries_.rooms[i].listPosition = libraries.rooms[i].listPosition;
  }
  libraries_.logBase = settings.logpath;
  libraries_.pattern = libraries.pattern;
  libraries_.code = code_;
  // The row is the library's slot; a row beyond the table names no library.
  if (position >= 0 && position < static_cast<int>(kRoomSlotCount))
    library_ = std::max<int>(0, libraries_.rooms[static_cast<std::size_t>(position)].number);
  // Makes the object alone; SearchId creates its window at the first address found. Without the
  // template idWindow_ stays null and the addresses are left out.
  if (std::optional<owl::TTemplateRef> ids = DialogVariant(settings, "DIALOG_40"))
    idWindow_ = std::make_unique<TIdShowDialog>(this, *ids, &settings);
  SetHelpContext(kHelpContext);
}

// The window is destroyed while the members still exist; the child windows and the ID window
// object are released after it.
TLibDialog::~TLibDialog() {
  if (idWindow_ && idWindow_->IsWindow()) idWindow_->Close();
  DestroyWithResult(owl::IDCANCEL);
  childWindows_.reset();
  idWindow_.reset();
}

void TLibDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  TWaitCursor wait;
  SetCaption(label_);
  InstallMenu();
  lists::TListBoxSink sink(list_);
  const TMesStatus status = LoadFiles(sink);
  // Entries the list had no room for are read into hidden_, so that a later write puts them back
  // instead of losing them.
  if (status == TMesStatus::TitlesTrimmed) {
    if (std::optional<std::vector<std::string>> entries = lists::ReadListingEntries(libraries_.titlePath))
      hidden_ = lists::SplitListing(std::move(*entries)).hidden;
  }
  MarkPass();
  if (status == TMesStatus::TitlesTrimmed) {
    wait.Restore();
    const TMesNotice notice = MesStatusText(status);
    win::MessageBox(notice.text, notice.caption, win::MB_OK | win::MB_ICONEXCLAMATION);
  }
}

void TLibDialog::InstallMenu() {
  if (std::optional<owl::TMenu> menu = Resources().FindMenu(res::kLibraryMenu)) SetMenu(std::move(*menu));
}

TMesStatus TLibDialog::LoadFiles(TListSink& sink) { return libraries_.GetTitle(sink, position_, "lib"); }

std::vector<std::string> TLibDialog::Lines() const {
  std::vector<std::string> lines;
  if (const owl::TControlState* c = Control(res::kLibFiles))
    for (const owl::TListItem& item : c->items) lines.push_back(item.text);
  return lines;
}

std::vector<int> TLibDialog::SelectedRows() const { return list_.GetSelIndexes(); }

// Shows the error itself, so a caller can just stop on false. The upper limit matches the two
// digits of the LIBnn folder name.
bool TLibDialog::UsableLibrary() const {
  if (!code_.empty() && library_ >= 1 && library_ <= 99) return true;
  lists::ShowError(msg::kErrorRoomNumber, msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
  return false;
}

std::string TLibDialog::LibraryFolder() const {
  char folder[16];
  std::snprintf(folder, sizeof folder, "LIB%02d", library_);
  return dosfs::Join(dosfs::Join(settings_.logpath, code_), folder);
}

void TLibDialog::MarkPass() {
  if (!marksFiles_ || code_.empty() || library_ < 1) return;
  // Later folders win: a description found both in hosoku and in the library's folder ends with
  // the library mark. Matching still works after a first marking, because the marks are two bytes
  // wide and the comparison starts at column 41.
  const std::pair<std::string, std::string_view> scans[] = {
      {dosfs::Join(settings_.logpath, "hosoku"), lists::kMarkHosoku},
      {dosfs::Join(settings_.logpath, "download"), lists::kMarkDownload},
      {LibraryFolder(), lists::kMarkLibrary},
  };
  std::vector<std::string> rows = Lines();
  for (const auto& [folder, mark] : scans) {
    for (const dosfs::DirEntry& e : dosfs::List(folder, "*.ﾎｿｸ")) {
      if (e.isDirectory) continue;
      std::optional<std::string> entry = lists::SupplementEntry(dosfs::Join(folder, e.name), code_, library_);
      if (!entry) continue;
      const int row = lists::MatchSupplement(rows, *entry, kSupplementColumn);
      if (row < 0) continue;
      const bool selected = list_.GetSel(row) > 0;
      rows[static_cast<std::size_t>(row)] = lists::WithMark(mark, rows[static_cast<std::size_t>(row)]);
      // The text is replaced by deleting and inserting the row, which loses its selection; hence
      // the flag read before and set again after. The copy in rows is updated too, so the next
      // folder is matched against the current texts.
      list_.DeleteString(row);
      list_.InsertString(rows[static_cast<std::size_t>(row)], row);
      if (selected) list_.SetSel(row, true);
    }
  }
}

void TLibDialog::EvSelChange() {
  const int count = list_.GetSelCount();
  const int caret = list_.GetCaretIndex();
  const int rows = list_.GetCount();
  // A grown selection moves the caret one row down, a shrunk one moves it up, and an equal count
  // leaves it. Going from 2 to 3 selected lines with the caret on row 4 puts it on 5, while the
  // code below still looks at row 4.
  if (caret >= 0 && count > lastSelCount_ && caret + 1 < rows) list_.SetCaretIndex(caret + 1);
  if (caret > 0 && count < lastSelCount_) list_.SetCaretIndex(caret - 1);
  lastSelCount_ = count;
  // A selected line whose description is kept in the library's folder shows it.
  if (caret < 0 || list_.GetSel(caret) <= 0 || code_.empty() || library_ < 1 || !factory_ || !com_) return;
  const std::string path = dosfs::Join(LibraryFolder(), SupplementName(lists::FileNumberOf(list_.GetString(caret))));
  // Opened just as a test; the viewer is given the path.
  if (!dosfs::TFile::Open(path, "rt")) return;
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_39");
  if (!variant) return;
  TWindowRequest request;
  request.kind = TWindowKind::SupplementViewer;
  request.parent = this;
  request.templateRef = *variant;
  request.index = forumIndex_;
  request.title = label_;
  request.path = path;
  request.listKind = 2;  // a description of the library's folder
  childWindows_->Open(factory_->Make(request, settings_, *com_));
}

std::vector<std::string> TLibDialog::FileLines(const std::vector<std::string>& rows) const {
  // With 1 and 2 hidden and 5, 4, 3 on the list from the top, the file becomes 1, 2, 3, 4, 5.
  std::vector<std::string> lines = hidden_;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) lines.emplace_back(lists::WithoutMark(*it));
  return lines;
}

void TLibDialog::Sort() {
  TWaitCursor wait;
  if (libraries_.titlePath.empty()) return;
  // The entries the list could not show take part, so that the file stays whole; they follow the
  // list's bottom, as the oldest lines of the file.
  std::vector<std::string> all = Lines();
  // The mark is put in front because SortByNumber reads the number behind it. Hidden rows come
  // last, so of two rows with the same number the shown one is kept.
  for (auto it = hidden_.rbegin(); it != hidden_.rend(); ++it) all.push_back(std::string(lists::kMarkNone) + *it);
  const std::vector<std::string> sorted = lists::SortByNumber(all);
  std::vector<std::string> fileLines;
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) fileLines.emplace_back(lists::WithoutMark(*it));
  // The file is written before the list changes, so a failed write leaves the list as it was.
  const lists::TListingWrite written = lists::WriteListing(libraries_.titlePath, fileLines);
  if (written == lists::TListingWrite::Missing) return;
  if (written != lists::TListingWrite::Written) {
    wait.Restore();
    lists::ShowError(msg::kErrorCannotWriteFile, msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  // The list keeps its marks in the new order and shows, as a reload would, the largest numbers.
  const std::size_t shown = std::min(sorted.size(), lists::kListingShown);
  list_.ClearList();
  // Position -1 appends, so the largest number ends up on top.
  for (std::size_t i = 0; i < shown; ++i) list_.InsertString(sorted[i], -1);
  // fileLines runs from the smallest number up, so its last lines are those on the list: of 5
  // lines with 3 shown, the first 2 become hidden.
  hidden_.assign(fileLines.begin(), fileLines.end() - static_cast<std::ptrdiff_t>(shown));
}

void TLibDialog::WriteList() {
  const lists::TListingWrite written = lists::WriteListing(libraries_.titlePath, FileLines(Lines()));
  // A missing title file is passed over without a message, as in Sort.
  if (written == lists::TListingWrite::BackupFailed || written == lists::TListingWrite::WriteFailed)
    lists::ShowError(msg::kErrorCannotWriteFile, msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
}

void TLibDialog::Reload() {
  TWaitCursor wait;
  // File numbers are remembered instead of rows, which may shift when the file is read again.
  std::set<std::uint32_t> remembered;
  for (int row : SelectedRows()) remembered.insert(lists::FileNumberOf(list_.GetString(row)));
  list_.ClearList();
  std::optional<std::vector<std::string>> entries = lists::ReadListingEntries(libraries_.titlePath);
  if (!entries) return;
  lists::TListingSplit split = lists::SplitListing(std::move(*entries));
  hidden_ = std::move(split.hidden);
  // Each entry goes in at the top, which leaves the file's last entry first.
  for (const std::string& entry : split.shown) list_.InsertString(std::string(lists::kMarkNone) + entry, 0);
  const int count = list_.GetCount();
  for (int row = 0; row < count; ++row)
    if (remembered.count(lists::FileNumberOf(list_.GetString(row)))) list_.SetSel(row, true);
  // Runs after the selection is restored; MarkPass carries it over to the rows it replaces.
  MarkPass();
}

void TLibDialog::KeepSelected() {
  const std::vector<int> rows = SelectedRows();
  const std::set<int> keep(rows.begin(), rows.end());
  // From the bottom up, so the row numbers in keep still fit the rows not yet visited.
  for (int row = list_.GetCount() - 1; row >= 0; --row)
    if (!keep.count(row)) list_.DeleteString(row);
  list_.SetSel(-1, false);
}

void TLibDialog::DeleteSelected() {
  const std::vector<int> rows = SelectedRows();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) list_.DeleteString(*it);
}

void TLibDialog::ToggleSelectAll() {
  // Row -1 stands for all rows. A value of 1 selects them and the next call clears them, whatever
  // was selected by hand in between.
  list_.SetSel(-1, selectAll_ == 1);
  selectAll_ = selectAll_ == 1 ? 0 : 1;
}

void TLibDialog::ClearSelection() { list_.SetSel(-1, false); }

void TLibDialog::SelectSupplements(std::string_view folderName) {
  // Cleared before the checks, so the new selection replaces the old one and is empty when the
  // library is unknown.
  list_.SetSel(-1, false);
  if (code_.empty() || library_ < 1) return;
  const std::string folder = dosfs::Join(settings_.logpath, folderName);
  const std::vector<std::string> rows = Lines();
  for (const dosfs::DirEntry& e : dosfs::List(folder, "*.ﾎｿｸ")) {
    if (e.isDirectory) continue;
    // The folder can hold descriptions of other libraries; SupplementEntry gives nullopt for
    // those.
    std::optional<std::string> entry = lists::SupplementEntry(dosfs::Join(folder, e.name), code_, library_);
    if (!entry) continue;
    const int row = lists::MatchSupplement(rows, *entry, kSupplementColumn);
    if (row >= 0) list_.SetSel(row, true);
  }
}

void TLibDialog::SelectBeforeDownload() { SelectSupplements("hosoku"); }
void TLibDialog::SelectAfterDownload() { SelectSupplements("download"); }

void TLibDialog::SearchId() {
  // Old results are removed first, also when the search goes on to the entry dialog.
  if (idWindow_ && idWindow_->IsWindow()) idWindow_->Clear();
  const std::vector<int> selected = SelectedRows();
  if (selected.empty()) {
    if (std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_13")) {
      TEntIDDialog entry(this, *variant, list_, "MES");
      entry.Execute();
    }
    return;
  }
  TWaitCursor wait;
  const lists::TIdSearch found = lists::SearchIds(Lines(), selected, lists::LibrarySenderOf);
  for (const std::string& id : found.ids) {
    std::optional<std::string> entry = lists::FindAddressLine(settings_, id);
    // A sender without an address entry adds nothing to the ID window, but its lines are still
    // selected below.
    if (!entry || !idWindow_) continue;
    if (!idWindow_->IsWindow()) idWindow_->Create();
    idWindow_->AddLine(*entry);
  }
  for (int row : found.rows) list_.SetSel(row, true);
}

void TLibDialog::SearchText() {
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_12");
  if (!variant) return;
  TScanDialog scan(this, *variant, &settings_, list_, "LIB");
  scan.Execute();
}

void TLibDialog::Browse() {
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_37");
  if (!variant || !factory_ || !com_) return;
  TWindowRequest request;
  request.kind = TWindowKind::Supplements;
  request.parent = this;
  request.templateRef = *variant;
  request.index = forumIndex_;
  // Execute is modal, so the dialog is owned here and ends with this call, unlike the viewer that
  // EvSelChange hands to childWindows_.
  if (std::unique_ptr<owl::TDialog> dialog = factory_->Make(request, settings_, *com_)) dialog->Execute();
}
