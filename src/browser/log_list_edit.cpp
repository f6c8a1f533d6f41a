// The log list's commands that change the log: keeping or deleting list lines, writing the body
// anew from the list, moving the chosen messages into the same log of another log tree, and the
// cancellation of the member's own messages.
#include <algorithm>

#include "browser/log_cancel_block.h"
#include "browser/log_list_dialog.h"
#include "browser/title_file_marks.h"
#include "browser/transfer_target.h"
#include "dll/mok_message.h"
#include "helpers/text_routines.h"
#include "mok/mok_writer.h"
#include "patrol/wait_cursor.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/log_list_template.h"
#include "settings/initial.h"
#include "store/body_rewrite.h"
#include "store/header_lines.h"
#include "store/log_store.h"

namespace {

constexpr std::size_t kMailCompare = 54;     // a mail record's header carries the sender after the body's header
constexpr std::size_t kMaxCancelLines = 800;  // 800 selected lines or more are refused

// Whether the body line at a record's offset is still the message the list knows: a header line of
// the log's kind, and for a listed message the header its line shows (a mail's first 54 bytes; a
// billing statement's list line shows a counter instead).
bool IsStillThere(std::string_view area, THeaderRule rule, std::string_view listed, std::string_view line) {
  if (!IsHeaderLine(rule, line)) return false;
  if (listed.empty() || area == "BILL") return true;
  if (area != "MAIL") return listed == line;
  const std::size_t n = std::min(line.size(), kMailCompare);
  return listed.substr(0, n) == line.substr(0, n) && (line.size() >= kMailCompare || listed.size() == n || listed[n] == ' ');
}

}  // namespace

// ---- the list ----

void TBroListDialog::KeepSelectedLines() {
  TWaitCursor wait;
  for (int row = list_.GetCount() - 1; row >= 0; --row) {
    if (list_.GetSel(row) != 1) list_.DeleteString(row);
  }
  list_.SetSel(-1, false);
  lastSelection_ = 0;
}

void TBroListDialog::DeleteSelectedLines() {
  TWaitCursor wait;
  const std::vector<int> selected = list_.GetSelIndexes();
  for (auto row = selected.rbegin(); row != selected.rend(); ++row) list_.DeleteString(*row);
  lastSelection_ = 0;
}

// ---- the body ----

bool TBroListDialog::EditBody(const std::vector<TMessageFate>& fates, const std::string& destination) {
  std::vector<std::string> listed(static_cast<std::size_t>(index_.count));
  for (int row = 0; row < list_.GetCount(); ++row) {
    const int record = RecordOf(row);
    if (record >= 0 && record < index_.count) listed[static_cast<std::size_t>(record)] = TextOf(row);
  }
  TBodyRewrite rewrite;
  rewrite.bodyPath = bodyPath_;
  for (int k = 0; k < index_.count; ++k) {
    rewrite.messages.push_back({static_cast<std::uint64_t>(index_.offsets[static_cast<std::size_t>(k)]),
                                fates[static_cast<std::size_t>(k)]});
  }
  rewrite.indexEnd = static_cast<std::uint64_t>(std::max(0L, index_.offsets[static_cast<std::size_t>(index_.count)]));
  const THeaderRule rule = HeaderRuleOf(area_);
  rewrite.check = [&](std::size_t k, std::string_view line) { return IsStillThere(area_, rule, listed[k], line); };
  rewrite.destinationPath = destination;
  const TBodyRewriteResult result = RewriteBodyFile(rewrite);
  switch (result.status) {
    case TBodyRewriteStatus::Ok: return true;
    case TBodyRewriteStatus::BodyFailed: ErrorBox(msg::kErrorCannotOpenFile); break;
    case TBodyRewriteStatus::LookupFailed:
      ErrorBox(msg::kErrorReadLog, win::MB_OK | win::MB_ICONHAND, msg::kCaptionError,
               "\n" + texts_.GetText(msg::kTextLogNotRewritten));
      break;
    case TBodyRewriteStatus::WorkFailed: ErrorBox(msg::kErrorCannotCreate); break;
    case TBodyRewriteStatus::DestinationFailed: ErrorBox(msg::kErrorCannotCreate, win::MB_OK | win::MB_ICONHAND, msg::kCaptionError, "\n" + destination); break;
    case TBodyRewriteStatus::SameFile: ErrorBox(msg::kErrorTransferSameLog); break;
    case TBodyRewriteStatus::BackupFailed: ErrorBox(msg::kErrorBodyBackup); break;
    case TBodyRewriteStatus::ReplaceFailed: ErrorBox(msg::kErrorBodyReplace); break;
  }
  return false;
}

bool TBroListDialog::RewriteBody() {
  TWaitCursor wait;
  // The list lines are what stays; the records without a line go (the backup keeps them).
  std::vector<TMessageFate> fates(static_cast<std::size_t>(index_.count), TMessageFate::Drop);
  for (int row = 0; row < list_.GetCount(); ++row) {
    const int record = RecordOf(row);
    if (record >= 0 && record < index_.count) fates[static_cast<std::size_t>(record)] = TMessageFate::Keep;
  }
  return EditBody(fates, {});
}

void TBroListDialog::UpdateLog() {
  if (Notice(msg::kTextUpdateFile, win::MB_YESNO | win::MB_ICONQUESTION, msg::kCaptionLogUpdate) != win::IDYES) return;
  // A rewrite that did not happen keeps the window, and the member's choice of lines with it.
  if (!RewriteBody()) return;
  // The title file still matches the records the read flags count, so the marks go into it as the
  // window closes; its next opening checks it against the new body.
  CloseWindow(owl::IDCANCEL);
}

void TBroListDialog::TransferLog() {
  const std::vector<int> selected = list_.GetSelIndexes();
  if (selected.empty()) {
    Notice(msg::kTextNothingChosen, win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, 80);
  if (!variant) return;
  std::string root;
  TWindowRequest request;
  request.kind = TWindowKind::LogTransfer;
  request.parent = this;
  request.templateRef = *variant;
  request.result = &root;
  std::unique_ptr<owl::TDialog> choice = opener_.Make(request, settings_);
  if (!choice) return;
  choice->Execute();
  choice.reset();
  if (root.empty()) return;
  if (Notice(msg::kTextTransferAsk, win::MB_YESNO | win::MB_ICONQUESTION, msg::kCaptionConfirm) != win::IDYES) return;

  TWaitCursor wait;
  const std::string& logDir = settings_.curLogPath.empty() ? settings_.logpath : settings_.curLogPath;
  // The log keeps its stored name in the other tree (a room's body FABC.M05, however the opener spelt it).
  const std::optional<TTransferTarget> target = TransferTargetOf(logDir, StoredSpelling(bodyPath_), root);
  if (!target) {
    ErrorBox(msg::kErrorTransferNoTarget);
    return;
  }
  std::string failed;
  if (!MakeTransferFolders(root, *target, failed)) {
    ErrorBox(msg::kErrorCannotCreate, win::MB_OK | win::MB_ICONHAND, msg::kCaptionError, "\n" + failed);
    return;
  }
  // The chosen messages move; every other record stays, also those whose lines were taken off the list.
  std::vector<TMessageFate> fates(static_cast<std::size_t>(index_.count), TMessageFate::Keep);
  for (int row : selected) {
    const int record = RecordOf(row);
    if (record >= 0 && record < index_.count) fates[static_cast<std::size_t>(record)] = TMessageFate::Move;
  }
  if (!EditBody(fates, target->bodyPath)) return;
  // The list again from the new body, with the marks read so far.
  if (index_.count > 0) WriteReadMarks(area_, location_.titlePath, index_);
  Build();
}

// ---- the cancellation of own messages ----

void TBroListDialog::ReserveCancellation() {
  if (Notice(msg::kTextCancelOwnMessages, win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES) return;
  const std::vector<int> selected = list_.GetSelIndexes();
  if (selected.size() >= kMaxCancelLines) {
    Notice(msg::kTextTooManyLines, win::MB_OK | win::MB_ICONEXCLAMATION, msg::kCaptionCaution);
    return;
  }
  if (selected.empty()) {
    Notice(msg::kTextNothingToCancel, win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  const std::string code = ForumCode();
  if (code.empty() || !logstore::IsValidRoom(roomNumber_)) {
    ErrorBox(msg::kErrorRoomNumber);
    return;
  }
  // Only the member's own messages, under the member ID in use; the last selected line first.
  const std::string& own = settings_.idsel == 1 ? settings_.user_id2 : settings_.user_id;
  std::vector<std::uint32_t> numbers;
  bool foreign = false;
  for (auto row = selected.rbegin(); row != selected.rend(); ++row) {
    const std::string text = TextOf(*row);
    if (!own.empty() && ExtractSenderId(text, area_) == own) {
      numbers.push_back(static_cast<std::uint32_t>(std::max(0, MessageNumberOf(text))));
    } else {
      foreign = true;
    }
  }
  const std::string block = LogCancelBlock(code, roomPath_, area_, numbers);
  if (!block.empty()) {
    const TMokWriteStatus status = TMokWriter(settings_.mokpath, TMokWriter::Mode::Binary).Append(block);
    if (status != TMokWriteStatus::Written) {
      if (std::optional<TMokMessage> message = MokWriteMessage(status)) ShowMokMessage(*message, texts_);
      return;
    }
  }
  if (foreign) Notice(msg::kTextOthersNotCancelled, win::MB_OK | win::MB_ICONEXCLAMATION);
  if (block.empty()) return;  // nothing of the member's own: nothing reserved
  Notice(msg::kTextMokWritten, win::MB_OK);
}
