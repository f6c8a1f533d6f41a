// The log list's readers: the reader file of the chosen messages (or a copy of the whole log), and
// the memorised reader file that the member collects and saves.
#include <algorithm>

#include "browser/log_list_dialog.h"
#include "browser/reader_dialog.h"
#include "store/header_lines.h"
#include "helpers/file_ops.h"
#include "patrol/wait_cursor.h"
#include "platform/owl/application.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/log_list_template.h"
#include "settings/initial.h"

namespace {
// The marks at the head of a list line. ShowThreadRoots writes the same two strings, and MarkOf is
// compared with them here, so they must change together.
constexpr std::string_view kRead = "・";
constexpr std::string_view kUnread = "　";
}  // namespace

// The picks follow the order of the rows given; callers that need the order of the body pass the
// rows through InBodyOrder first.
std::vector<TCopyPick> TBroListDialog::PicksOf(const std::vector<int>& rows) const {
  std::vector<TCopyPick> picks;
  const bool bill = area_ == "BILL";
  for (int row : rows) picks.push_back(TCopyPick{RecordOf(row), TextOf(row), bill});
  return picks;
}

// False means there is no usable reader file and the caller must stop. Single unreadable messages
// are reported, but the rest of the copy is still used, so the answer is true.
bool TBroListDialog::ReportCopy(const TCopyResult& copy) {
  switch (copy.status) {
    case TCopyStatus::ReaderFailed: ErrorBox(msg::kErrorCannotCreate); return false;
    case TCopyStatus::BodyFailed: ErrorBox(msg::kErrorCannotOpenFile); return false;
    case TCopyStatus::Ok: break;
  }
  if (copy.unreadable > 0) ErrorBox(msg::kErrorReadLog);
  return true;
}

void TBroListDialog::NextReaderFile() {
  // The reader just opened still uses its file, so the sequence number goes up before the next
  // name is formed.
  ++sequence_;
  readerFile_ = ReaderFileName(WorkDirectory(), instance_, sequence_);
  // The next reader file starts empty: what was memorised went with the reader just opened.
  memorised_.clear();
}

// The offsets come by value because NextReaderFile clears memorised_, which ViewSelected passes
// in. The selection is cleared here, so callers must have read the selected rows before.
void TBroListDialog::OpenReader(std::string firstHeader, std::vector<long> offsets, bool wholeLog) {
  owl::TListBox(this, res::kListBox).SetSel(-1, false);
  lastSelection_ = 0;
  TReaderArgs args;
  args.forumIndex = forumIndex_;
  args.roomPath = roomPath_;
  args.caption = std::move(firstHeader);
  args.sourcePath = bodyPath_;
  args.area = area_;
  args.offsets = std::move(offsets);
  args.readerFile = readerFile_;
  args.wholeLog = wholeLog;
  const owl::TTemplateRef variant = *DialogVariant(settings_, "DIALOG_25", owl::TTemplateRef("DIALOG_25"));
  children_.Open(std::make_unique<TBrowseDialog>(this, variant, settings_, std::move(args), opener_));
  // Must come last: the arguments above still take the current readerFile_.
  NextReaderFile();
}

void TBroListDialog::ViewSelected() {
  owl::TListBox list(this, res::kListBox);
  const std::vector<int> selected = list.GetSelIndexes();
  const int lines = list.GetCount();
  TWaitCursor wait;
  // The memorised messages are already in the reader file, so it is opened as it stands, with the
  // offsets collected so far.
  if (Memorising()) {
    OpenReader("", memorised_, false);
    return;
  }
  if (std::find(madeFiles_.begin(), madeFiles_.end(), readerFile_) == madeFiles_.end()) madeFiles_.push_back(readerFile_);
  // The body is copied whole only if every record has a line and at most one is selected. With 120
  // records and 120 lines, one selected line still means the whole log; with 119 lines the
  // messages are picked one by one.
  const bool wholeLog = !picksMode_ && lines == index_.count && selected.size() <= 1 && area_ != "BILL";
  if (wholeLog) {
    if (!CopyFileTo(bodyPath_, readerFile_)) {
      ErrorBox(msg::kErrorCannotCreate);
      return;
    }
    const std::string first = selected.empty() ? (lines > 0 ? TextOf(lines - 1) : std::string()) : TextOf(selected.back());
    // The index holds one offset more than it has messages, the end of the last one, which is left
    // out here.
    OpenReader(first, std::vector<long>(index_.offsets.begin(), index_.offsets.begin() + index_.count), true);
    return;
  }
  if (picksMode_) {
    // The comment tree's picks, in their order: each the first record with that number.
    std::vector<TCopyPick> picks;
    for (int number : treePicks_) {
      if (number == 0) break;
      // A number that is not in the index gives no pick, and the other picks are still copied.
      for (int k = 0; k < index_.count; ++k) {
        if (index_.numbers[static_cast<std::size_t>(k)] == number) {
          picks.push_back(TCopyPick{k, {}, false});
          break;
        }
      }
    }
    const TCopyResult copy = CopyMessages(bodyPath_, index_, picks, readerFile_, false);
    if (!ReportCopy(copy)) return;
    // Only records that were really copied become read. The flag is set even for a record without
    // a line; the mark needs a row.
    for (int record : copy.copied) {
      index_.readFlags[static_cast<std::size_t>(record)] = true;
      const int row = RowOfRecord(record);
      if (row >= 0) SetMark(row, area_ == "BILL" ? kUnread : kRead);
    }
    std::string first;
    if (!copy.offsets.empty()) first = TextOf(RowOfRecord(copy.copied.front()));
    OpenReader(first, copy.offsets, false);
    return;
  }
  std::vector<int> rows = selected;
  // A single selected line counts as no choice, so all listed lines are copied; that line only
  // supplies the caption.
  if (rows.size() <= 1) {
    rows.clear();
    for (int row = 0; row < lines; ++row) rows.push_back(row);
  }
  const TCopyResult copy = CopyMessages(bodyPath_, index_, PicksOf(InBodyOrder(rows)), readerFile_, false);
  if (!ReportCopy(copy)) return;
  if (selected.size() > 1 && area_ != "BILL") {
    for (int row : selected) {
      // Only the unread mark is replaced, so the star of the last read message stays.
      if (MarkOf(row) == kUnread) SetMark(row, kRead);
    }
  }
  const std::string first = selected.empty() ? (lines > 0 ? TextOf(lines - 1) : std::string()) : TextOf(selected.back());
  OpenReader(first, copy.offsets, false);
}

void TBroListDialog::MemoriseSelected() {
  owl::TListBox list(this, res::kListBox);
  std::vector<int> rows = list.GetSelIndexes();
  if (rows.size() <= 1) {
    rows.clear();
    for (int row = 0; row < list.GetCount(); ++row) rows.push_back(row);
  }
  if (std::find(madeFiles_.begin(), madeFiles_.end(), readerFile_) == madeFiles_.end()) madeFiles_.push_back(readerFile_);
  // What is left below the limit: with 800 allowed and 790 memorised, ten more fit. The comparison
  // keeps the unsigned subtraction from wrapping.
  const std::size_t room = memorised_.size() < kMaxTitleRecords ? kMaxTitleRecords - memorised_.size() : 0;
  const TCopyResult copy = CopyMessages(bodyPath_, index_, PicksOf(InBodyOrder(rows)), readerFile_, true, room);
  if (!ReportCopy(copy)) return;
  // The reader file keeps its name while memorising goes on, so the new offsets join the earlier
  // ones.
  memorised_.insert(memorised_.end(), copy.offsets.begin(), copy.offsets.end());
  owl::TCheckBox(this, res::kListMemorising).Check();
}

void TBroListDialog::EndMemorise() {
  if (!Memorising()) return;
  owl::TCheckBox(this, res::kListMemorising).Uncheck();
  memorised_.clear();
  // The name is kept apart because NextReaderFile changes readerFile_ before the error box shows
  // where the file lies.
  const std::string source = readerFile_;
  if (Notice(msg::kTextSaveMemorised, win::MB_YESNO | win::MB_ICONQUESTION) == win::IDYES) {
    owl::TOpenSaveRequest request;
    request.save = true;
    request.title = "編集ログの保存";
    request.filter = "Log Files (*.log)|*.log|Text Files (*.txt)|*.txt|";
    request.initialDir = settings_.curLogPath.empty() ? settings_.logpath : settings_.curLogPath;
    request.defaultExt = "log";
    request.overwritePrompt = true;
    owl::TApplication* app = App();
    const std::optional<std::string> chosen = app ? app->FileDialog(request) : std::nullopt;
    if (chosen && !CopyFileTo(source, *chosen)) {
      // Only a complete copy lets the memorised file go; this one stays where it is, past the list.
      madeFiles_.erase(std::remove(madeFiles_.begin(), madeFiles_.end(), source), madeFiles_.end());
      NextReaderFile();
      ErrorBox(msg::kErrorMemorySaveFailed, win::MB_OK | win::MB_ICONSTOP, msg::kCaptionError, source);
      return;
    }
  }
  // Reached when the member declines, cancels the file dialog or has a complete copy. The name is
  // free again, so readerFile_ need not change.
  dosfs::Remove(source);
}
