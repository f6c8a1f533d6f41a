// The log list's searches and lists of its own: text and body search, sender search and
// registration, thread roots, the whole list again, the comment tree's limit and the log's
// compress-or-delete.
#include <algorithm>
#include <set>

#include "browser/log_list_dialog.h"
#include "browser/sender_registration.h"
#include "browser/thread_roots.h"
#include "store/header_lines.h"
#include "browser/title_file_marks.h"
#include "browser/title_file_reader.h"
#include "dll/bro_archive_dialog.h"
#include "dll/scan_mes_dialog.h"
#include "helpers/text_routines.h"
#include "patrol/wait_cursor.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/log_list_template.h"
#include "settings/initial.h"

namespace {

// OpenCommentTree compares the number of selected lines with this, so 64 selected lines still pass
// and 65 are refused.
constexpr std::size_t kMaxTreeRoots = 64;

// One record of the title file, which takes three lines there: the header, the comment target and
// the offset. Only a leading '*' of the offset line is kept, as the read flag; the offset itself
// is not.
struct TTitleRecord {
  std::string header;
  int target = 0;
  bool read = false;
};

// The records of a title file, at most 800; false when it cannot be read.
bool ReadTitleRecords(const std::string& path, std::vector<TTitleRecord>& records) {
  dosfs::TFile file = dosfs::TFile::Open(path, "rb");
  if (!file) return false;
  TTitleFileReader reader(file);
  std::string_view header, target, offset;
  // The count is tested before the next header is fetched, so a full vector ends the loop without
  // another read. A file with no records gives an empty vector and still true.
  while (records.size() < kMaxTitleRecords && reader.Next(header)) {
    TTitleRecord record{std::string(header), 0, false};
    // A record whose second or third line is missing is dropped whole, because it is pushed only
    // after all three lines were read. The records before it stay valid.
    if (!reader.Next(target) || !reader.Next(offset)) break;
    record.target = static_cast<int>(LeadingDecimal(target));
    record.read = offset.starts_with('*');
    records.push_back(std::move(record));
  }
  return true;
}

}  // namespace

// ---- searches ----

void TBroListDialog::FindText() {
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_12");
  if (!variant) return;
  TWindowRequest request;
  request.kind = TWindowKind::TextSearch;
  request.parent = this;
  request.templateRef = *variant;
  request.mainList = &list_;
  request.area = area_;
  // The dialog works on the list through the pointer in the request, so nothing comes back from
  // here. When the opener makes no dialog, the command ends silently.
  if (std::unique_ptr<owl::TDialog> search = opener_.Make(request, settings_)) search->Execute();
}

void TBroListDialog::FindInBodies() {
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_36");
  if (!variant) return;
  const std::vector<long> offsets = OffsetsWithEnd();
  TScanMesDialog search(this, *variant, &settings_, list_, offsets, bodyPath_);
  search.Execute();
  // The search can change the selection of the list it was given, so the remembered count is taken
  // again after the dialog closes.
  lastSelection_ = list_.GetSelCount();
}

void TBroListDialog::FindSenders() {
  // The address window collects lines one by one, so it is emptied first and shows only what this
  // search finds.
  if (idWindow_ && idWindow_->IsWindow()) idWindow_->Clear();
  const std::vector<int> selected = list_.GetSelIndexes();
  // With no line selected the member is asked for an ID in a dialog; otherwise the senders of the
  // selected lines are the ones looked for.
  if (selected.empty()) {
    std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_13");
    if (!variant) return;
    TWindowRequest request;
    request.kind = TWindowKind::IdSearch;
    request.parent = this;
    request.templateRef = *variant;
    request.mainList = &list_;
    request.area = area_;
    if (std::unique_ptr<owl::TDialog> search = opener_.Make(request, settings_)) search->Execute();
    lastSelection_ = list_.GetSelCount();
    return;
  }
  // Each sender once, in the order met: selected lines from A, B and A give A and B. Without this
  // the address window would get a line twice.
  std::vector<std::string> ids;
  for (int row : selected) {
    const std::string id = ExtractSenderId(TextOf(row), area_);
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  std::set<int> rows;
  for (const std::string& id : ids) {
    for (int row = 0; row < list_.GetCount(); ++row) {
      if (ExtractSenderId(TextOf(row), area_) == id) rows.insert(row);
    }
    ShowAddressLine(id);
  }
  // The old selection goes only after all matching rows are gathered. The set holds each row once,
  // so its size is also the new selection count.
  list_.SetSel(-1, false);
  for (int row : rows) list_.SetSel(row, true);
  lastSelection_ = static_cast<int>(rows.size());
}

void TBroListDialog::ShowAddressLine(const std::string& id) {
  if (!idWindow_) return;
  std::vector<std::string> groups;
  for (const TMailGroup& group : settings_.mailGroups) {
    // The first group without a path ends the list; groups after such a gap are not searched.
    if (group.path.empty()) break;
    groups.push_back(group.path);
  }
  const std::optional<std::string> line = FindAddressLine(groups, id);
  if (!line) return;
  // The window is created only once there is a line to show. If it cannot be created, the line is
  // dropped and the search goes on.
  if (!idWindow_->IsWindow() && !idWindow_->Create()) return;
  idWindow_->AddLine(*line);
}

void TBroListDialog::RegisterSenders() {
  std::vector<std::string> texts;
  for (int row : list_.GetSelIndexes()) texts.push_back(TextOf(row));
  const TSenders senders = CollectSenders(area_, texts);
  // A gateway flag from CollectSenders stops the whole registration, whatever pairs it collected
  // besides.
  if (senders.gateway) {
    Notice(msg::kTextGatewayMail, win::MB_OK | win::MB_ICONEXCLAMATION, msg::kCaptionIdRegistration);
    return;
  }
  if (senders.pairs.empty()) {
    if (senders.refused > 0) Notice(msg::kTextSendersRefused, win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_7");
  if (!variant) return;
  std::string group;
  TWindowRequest request;
  request.kind = TWindowKind::IdGroupChoice;
  request.parent = this;
  request.templateRef = *variant;
  // The dialog answers through this pointer into a local, so the string must live until Execute is
  // over. An answer left empty is taken as a cancelled choice.
  request.answer = &group;
  std::unique_ptr<owl::TDialog> choice = opener_.Make(request, settings_);
  if (!choice) return;
  choice->Execute();
  choice.reset();
  if (group.empty()) return;
  if (Notice(msg::kTextGoOn, win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES) return;
  // Each failure returns here, so the notice about refused senders below follows only a successful
  // registration.
  switch (AddToAddressBook(settings_.logpath, group, senders.pairs)) {
    case TRegisterStatus::Ok: break;
    case TRegisterStatus::WorkFailed: ErrorBox(msg::kErrorTempFile); return;
    case TRegisterStatus::GroupFailed: ErrorBox(msg::kErrorGroupFile); return;
    case TRegisterStatus::ReplaceFailed: ErrorBox(msg::kErrorAddressBookReplace); return;
  }
  if (senders.refused > 0) Notice(msg::kTextSendersRefused, win::MB_OK | win::MB_ICONEXCLAMATION);
}

// ---- lists of its own ----

void TBroListDialog::ShowThreadRoots() {
  TWaitCursor wait;
  // One flag per record of the index. Several lines of one thread set the same flag, so their root
  // is listed once.
  std::vector<bool> roots(static_cast<std::size_t>(index_.count), false);
  int current = -1;
  for (int row = 0; row < list_.GetCount(); ++row) {
    const int number = NumberOf(row);
    const int root = FindThreadRootIndex(index_, FindRecordByNumber(index_, number));
    if (root < 0) continue;
    roots[static_cast<std::size_t>(root)] = true;
    // The star goes to the root of the thread holding the last read message: if 120 was read last
    // and is a comment under root 100, the line of 100 gets it. Number 0 does not count as a
    // message.
    if (number == index_.lastReadNumber && number != 0) current = root;
  }
  std::vector<TTitleRecord> records;
  // The rows were needed for the roots above, so the list is cleared only now. If the title file
  // then cannot be read, the list stays empty.
  list_.ClearList();
  lastSelection_ = 0;
  if (!ReadTitleRecords(location_.titlePath, records)) {
    ErrorBox(msg::kErrorReadFile);
    return;
  }
  for (std::size_t k = 0; k < records.size() && k < roots.size(); ++k) {
    if (!roots[k]) continue;
    const int key = static_cast<int>(k);
    const char* mark = key == current ? "★" : records[k].read ? "・" : "　";
    // Inserting at the top turns the file's order around: roots at records 0, 4 and 9 end in rows
    // 2, 1 and 0. The item data ties each line to its record.
    list_.InsertString(mark + records[k].header, 0);
    list_.SetItemData(0, key);
  }
  newestFirst_ = true;
}

void TBroListDialog::ShowAllAgain() {
  TWaitCursor wait;
  const bool numbered = HasMessageNumbers(area_);
  std::vector<int> chosen;
  if (numbered) {
    // Row numbers change when the list is filled again, so the selection is remembered by message
    // number. Areas without numbers lose it.
    for (int row : list_.GetSelIndexes()) chosen.push_back(NumberOf(row));
  }
  std::vector<std::string> lines;
  for (int row = 0; row < list_.GetCount(); ++row) lines.push_back(list_.GetString(row));
  // The marks on the lines must reach the title file before it is read below, since the new lines
  // take their read flags from there. The call needs newestFirst_ as it was for the old list, so
  // that is set only later.
  MarkTitleFileByList(location_.titlePath, lines, newestFirst_);
  list_.ClearList();
  lastSelection_ = 0;
  std::vector<TTitleRecord> records;
  if (!ReadTitleRecords(location_.titlePath, records)) {
    ErrorBox(msg::kErrorReadFile);
    return;
  }
  std::set<int> taken;
  for (std::size_t k = 0; k < records.size() && k < kMaxTitleRecords; ++k) {
    const int number = numbered ? MessageNumberOf(records[k].header) : 0;
    // Both slots are emptied before the duplicate test. With numbers 10, 11 and 10, record 2 keeps
    // number 0 and target 0, and a search by number finds record 0.
    index_.numbers[k] = 0;
    index_.commentTargets[k] = 0;
    if (numbered && !taken.insert(number).second) continue;  // a duplicate number stays unlisted
    if (numbered) {
      index_.numbers[k] = number;
      index_.commentTargets[k] = records[k].target;
    }
    list_.InsertString(TitleListLine(area_, records[k].header, number, records[k].read, index_.lastReadNumber), 0);
    list_.SetItemData(0, static_cast<owl::LPARAM>(k));
  }
  newestFirst_ = true;
  for (int row = 0; row < list_.GetCount() && !chosen.empty(); ++row) {
    if (std::find(chosen.begin(), chosen.end(), NumberOf(row)) != chosen.end()) list_.SetSel(row, true);
  }
  lastSelection_ = list_.GetSelCount();
}

void TBroListDialog::OpenCommentTree() {
  if (static_cast<std::size_t>(list_.GetSelCount()) > kMaxTreeRoots) {
    ErrorBox(msg::kErrorTreeTooMany, win::MB_OK | win::MB_ICONEXCLAMATION, msg::kCaptionCaution);
    return;
  }
  if (!DialogVariant(settings_, "DIALOG_34")) return;
  Notice(msg::kTextTreeNotBuilt, win::MB_OK | win::MB_ICONEXCLAMATION, msg::kCaptionBrowser);
}

void TBroListDialog::CompressLog() {
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_44");
  if (!variant) return;
  TBroArchiveDialog archive(this, *variant, &settings_, forumIndex_, roomNumber_, bodyPath_, OffsetsWithEnd());
  // Any other answer leaves the list and its index as they are.
  if (archive.Execute() != owl::IDOK) return;
  // The marks read so far go into the title file before it is checked against the new body.
  if (index_.count > 0) WriteReadMarks(area_, location_.titlePath, index_);
  // When the body file is gone after the dialog there is nothing left to list, so the window
  // closes instead of building from a missing file.
  if (!dosfs::Exists(bodyPath_)) {
    CloseList();
    return;
  }
  Build();
}
