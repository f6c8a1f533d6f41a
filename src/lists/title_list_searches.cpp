// The title list's selections and searches: thread roots, whole threads, the titles whose bodies are
// in the log, the senders' titles with their address-book entries, and the text search.
#include "lists/title_list_dialog.h"

#include <set>

#include "dll/message_text.h"
#include "dll/scan_dialog.h"
#include "helpers/line_reader.h"
#include "helpers/text_routines.h"
#include "lists/id_entry_dialog.h"
#include "lists/id_search.h"
#include "lists/list_window_support.h"
#include "lists/title_file_rebuild.h"
#include "lists/title_lines.h"
#include "patrol/wait_cursor.h"
#include "platform/dosfs/file.h"
#include "platform/win/message_box.h"
#include "settings/initial.h"
#include "store/log_store.h"

namespace {

// Gives the root's row for each row, indexed like `lines`. Callers use these values as row
// numbers, so they hold only while the list is unchanged.
std::vector<int> Roots(const std::vector<std::string>& lines) {
  std::vector<int> roots(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) roots[i] = lists::FindThreadRoot(lines, static_cast<int>(i));
  return roots;
}

}  // namespace

void TTitleDialog::SelectRoots() {
  TWaitCursor wait;
  const std::vector<int> roots = Roots(Lines());
  // The set reduces the many rows of a thread to one SetSel on their root. Rows selected earlier
  // are not deselected.
  for (int root : std::set<int>(roots.begin(), roots.end())) list_.SetSel(root, true);
}

// Finds the root of each selected row and marks that root with every row above it that has the
// same root. With roots 4, 1, 4, 3, 4 and row 2 selected, the root is 4 and rows 0, 2 and 4 end up
// selected.
void TTitleDialog::SelectThread() {
  TWaitCursor wait;
  const std::vector<int> roots = Roots(Lines());
  std::set<int> marked;
  for (int s : SelectedRows()) {
    const int r = roots[static_cast<std::size_t>(s)];
    // The scan below starts one row above the root, so the root itself has to be added here. The
    // set absorbs repeats when two selected rows belong to one thread.
    marked.insert(r);
    // The answers stand above their root in a newest-first list.
    for (int e = r - 1; e >= 0; --e)
      if (roots[static_cast<std::size_t>(e)] == r) marked.insert(e);
  }
  for (int row : marked) list_.SetSel(row, true);
}

std::string TTitleDialog::FetchedTitleFile() const {
  const std::string& logDir = lists::CurrentLogDir(settings_);
  const std::string patio = dosfs::Join(logDir, "patio");
  // Being able to open the patio's .R01 file is what makes the forum a patio here. The room number
  // then plays no part, as the file is always .T01.
  if (dosfs::TFile::Open(dosfs::Join(patio, code_ + ".R01"), "rt")) return dosfs::Join(patio, code_ + ".T01");
  return logstore::RoomFilePath(logDir, code_, 'T', room_.number);
}

void TTitleDialog::SelectFetched() {
  if (code_.empty() || !room_.Valid()) {
    lists::ShowError(msg::kErrorRoomNumber, msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  TWaitCursor wait;
  const std::string titleFile = FetchedTitleFile();
  // The rebuild has to come before the file is opened, since the loop below reads the records it
  // leaves. If it fails, no row is selected.
  if (const lists::TRebuildStatus status = lists::RebuildTitleFile(titleFile); status != lists::TRebuildStatus::Ok) {
    wait.Restore();
    lists::ShowError(lists::ErrorTextOf(status), msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  dosfs::TFile titles = dosfs::TFile::Open(titleFile, "rt");
  if (!titles) {
    wait.Restore();
    lists::ShowError(msg::kErrorTitleFileOpen, msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  const std::vector<std::string> lines = Lines();
  const int count = static_cast<int>(lines.size());
  // Records come in body order; the search goes up from the line found last, then down from there.
  int from = count - 1;
  std::string header, skip;
  while (ReadLine(titles, header)) {
    const std::uint32_t number = lists::LeadingNumber(header);
    int found = -1;
    // If the last hit was row 7, a number on row 5 is found after looking at rows 7, 6 and 5. One
    // on row 9 is found only after rows 7 to 0 have failed and the second loop goes down from 7.
    for (int i = std::min(from, count - 1); i >= 0 && found < 0; --i)
      if (lists::LeadingNumber(lines[static_cast<std::size_t>(i)]) == number) found = i;
    for (int i = std::max(from, 0); i < count && found < 0; ++i)
      if (lists::LeadingNumber(lines[static_cast<std::size_t>(i)]) == number) found = i;
    // A number that is not in the list leaves the starting row where it was, so one missing title
    // does not spoil the next search.
    if (found >= 0) {
      list_.SetSel(found, true);
      from = found;
    }
    // A record is three lines, of which only the first carries the number. A file that ends inside
    // a record stops the loop after that record's number has been handled.
    if (!ReadLine(titles, skip) || !ReadLine(titles, skip)) break;
  }
}

void TTitleDialog::SearchId() {
  // Empties a window left open by the previous search, so its entries do not mix with the new
  // ones.
  if (idWindow_ && idWindow_->IsWindow()) idWindow_->Clear();
  const std::vector<int> selected = SelectedRows();
  const std::string layout(lists::AreaWordsOf(kind_).senderLayout);
  // Without a selection there is no sender to start from, so the member is asked for an ID in a
  // dialog that works on the same list.
  if (selected.empty()) {
    if (std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_13")) {
      TEntIDDialog entry(this, *variant, list_, layout);
      entry.Execute();
    }
    return;
  }
  TWaitCursor wait;
  const lists::TIdSearch found =
      lists::SearchIds(Lines(), selected, [&layout](std::string_view line) { return ExtractSenderId(line, layout); });
  for (const std::string& id : found.ids) {
    std::optional<std::string> entry = lists::FindAddressLine(settings_, id);
    // The window is created at the first ID that has an address-book entry, so a search without
    // entries opens none. The rows found are selected below in either case.
    if (!entry || !idWindow_) continue;
    if (!idWindow_->IsWindow()) idWindow_->Create();
    idWindow_->AddLine(*entry);
  }
  for (int row : found.rows) list_.SetSel(row, true);
}

void TTitleDialog::SearchText() {
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_12");
  if (!variant) return;
  TScanDialog scan(this, *variant, &settings_, list_, std::string(lists::AreaWordsOf(kind_).search));
  scan.Execute();
}
