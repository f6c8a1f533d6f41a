// The title list's reservations: bodies, B-Plus downloads, link fragments and the cancellation of
// the member's own messages.
#include "lists/title_list_dialog.h"

#include "dll/message_text.h"
#include "dll/mok_message.h"
#include "helpers/text_routines.h"
#include "lists/link_file.h"
#include "lists/list_window_support.h"
#include "lists/title_lines.h"
#include "mok/mok_writer.h"
#include "platform/win/message_box.h"
#include "settings/initial.h"

namespace {

// Writes number blocks to the MOK file and tells the member how it went.
void WriteMokBlocks(const TInitial& settings, const std::string& header, const std::vector<std::uint32_t>& numbers,
                    std::string_view trailer = {}) {
  // A block counts as written only once Close has returned Written: its status replaces that of
  // Open. When Open fails, no block is written and its own status goes to the message below.
  TMokWriter writer(settings.mokpath);
  TMokWriteStatus status = writer.Open();
  if (status == TMokWriteStatus::Written) {
    writer.WriteNumberBlocks(header, numbers, trailer);
    status = writer.Close();
  }
  if (std::optional<TMokMessage> box = MokWriteMessage(status)) ShowMokMessage(*box);
}

}  // namespace

// These defaults only bind the list's code, kind and room to the free functions. The Reserve
// methods call them virtually, so an override changes a block's text while the checks and the
// writing stay the same.
std::string TTitleDialog::BodyHeader() const { return lists::BodyHeader(code_, kind_, room_); }
std::string TTitleDialog::BPlusHeader() const { return lists::BPlusHeader(code_, kind_, room_); }
std::string TTitleDialog::LinkHeader() const { return lists::LinkHeader(code_, kind_, room_); }

std::vector<std::uint32_t> TTitleDialog::BodyOrder(std::vector<std::uint32_t> topDown) const {
  return lists::BodyOrder(std::move(topDown), kind_);
}

std::string TTitleDialog::CancelBlock(const std::vector<std::uint32_t>& numbers) const {
  return lists::CancelBlock(code_, kind_, room_, numbers);
}

// The selection is tested before the room, so with nothing selected the member sees no message
// even if the room is unusable. A caller that gets numbers has a selection within the limit, a
// forum code and a room of 1-21.
std::optional<std::vector<std::uint32_t>> TTitleDialog::ReservableNumbers() {
  const TMokWriteStatus check = TMokWriter::CheckSelection(SelectedRows().size());
  if (check == TMokWriteStatus::NothingSelected) return std::nullopt;
  if (check == TMokWriteStatus::TooMany) {
    // The optional is dereferenced untested, so MokWriteMessage has to supply a message for
    // TooMany.
    ShowMokMessage(*MokWriteMessage(check));
    return std::nullopt;
  }
  // Valid looks at the number alone, so a board must carry one in 1-21 too, although its blocks
  // never print that number.
  if (code_.empty() || !room_.Valid()) {
    lists::ShowError(msg::kErrorRoomNumber, msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return std::nullopt;
  }
  return SelectedNumbers();
}

void TTitleDialog::ReserveBodies() {
  std::optional<std::vector<std::uint32_t>> numbers = ReservableNumbers();
  if (!numbers) return;
  // With 12, 11 and 9 selected from the top, a conference room (kind 2) reserves 9, 11, 12 and a
  // topic board (kind 3) 12, 11, 9.
  WriteMokBlocks(settings_, BodyHeader(), BodyOrder(std::move(*numbers)));
}

void TTitleDialog::ReserveBPlus() {
  std::optional<std::vector<std::uint32_t>> numbers = ReservableNumbers();
  if (!numbers) return;
  // The order comes from the free function, not from the virtual BodyOrder, so it is bottom up
  // whatever the kind or the override.
  WriteMokBlocks(settings_, BPlusHeader(), lists::BPlusOrder(std::move(*numbers)), lists::kBPlusTrailer);
}

void TTitleDialog::ReserveLink() {
  std::optional<std::vector<std::uint32_t>> numbers = ReservableNumbers();
  if (!numbers) return;
  // Each fragment is followed by an empty line.
  std::string text;
  // All fragments are gathered first and appended in one call, so a single result decides which
  // message appears. The MOK file is not touched here.
  for (const std::string& block :
       BuildNumberBlocks(LinkHeader(), BodyOrder(std::move(*numbers))))
    text += block + "\n";
  if (!lists::AppendToLinkFile(settings_, text)) {
    lists::ShowError(msg::kErrorLinkFile, msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  lists::ShowText(msg::kTextLinkWritten, msg::kCaptionProgram, win::MB_OK | win::MB_ICONEXCLAMATION);
}

// Does its own checks instead of calling ReservableNumbers, because an empty selection gets a
// message here. The question comes first, before the selection is looked at.
void TTitleDialog::ReserveCancel() {
  if (lists::ShowText(msg::kTextCancelOwnMessages, msg::kCaptionProgram, win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES)
    return;
  const std::vector<int> rows = SelectedRows();
  // 799 selected lines are the most that pass.
  if (rows.size() >= 800) {
    lists::ShowError(msg::kErrorTooManyLines, msg::kCaptionCaution, win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  if (rows.empty()) {
    lists::ShowText(msg::kTextNothingToCancel, msg::kCaptionProgram, win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  if (code_.empty() || !room_.Valid()) {
    lists::ShowError(msg::kErrorRoomNumber, msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  // Only the member's own messages, under the member ID in use; last selected first.
  const std::string& own = lists::OwnMemberId(settings_);
  const std::string_view layout = lists::AreaWordsOf(kind_).senderLayout;
  std::vector<std::uint32_t> numbers;
  bool foreign = false;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const std::string line = list_.GetString(*it);
    // An empty own ID must match nothing; without that test it would equal the sender of a line
    // from which no ID could be extracted.
    if (!own.empty() && ExtractSenderId(line, layout) == own)
      numbers.push_back(lists::LeadingNumber(line));
    else
      foreign = true;
  }
  // If rows 0, 1 and 2 hold 30 (own), 29 (another's) and 28 (own), numbers is 28, 30 and foreign
  // is set. With no own message the block is empty and the file stays as it is.
  const std::string block = CancelBlock(numbers);
  if (!block.empty()) {
    const TMokWriteStatus status = TMokWriter(settings_.mokpath).Append(block);
    // A failed write ends here with the window open and the selection unchanged, so the member can
    // try again.
    if (status != TMokWriteStatus::Written) {
      ShowMokMessage(*MokWriteMessage(status));
      return;
    }
  }
  // Shown after the write, so a mixed selection still reserves the own messages and then reports
  // the others.
  if (foreign) lists::ShowError(msg::kErrorOthersNotCancelled, msg::kCaptionProgram, win::MB_OK | win::MB_ICONEXCLAMATION);
  if (block.empty()) return;  // nothing reserved: the window stays
  lists::ShowText(msg::kTextMokWritten, msg::kCaptionProgram, win::MB_OK | win::MB_ICONEXCLAMATION);
  CloseWindow(owl::IDCANCEL);
}
