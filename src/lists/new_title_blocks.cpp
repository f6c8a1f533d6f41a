// Grouping the selected titles and writing their reservation blocks.
#include "lists/new_title_blocks.h"

#include <algorithm>
#include <span>

#include "helpers/text_routines.h"
#include "mok/mok_writer.h"
#include "settings/initial.h"

namespace newtitles {

namespace {

// Groups the selected titles by room and turns the groups into reservation text. SelectedRooms
// runs first; its result feeds the four block functions, which return a string and write no file
// themselves. Three of them put the lines made by Header in front of the numbers and leave the
// splitting to BuildNumberBlocks, while CancelBlocks lays out its own text. Numbers and row
// indexes in a group run in parallel, in list order.
std::string Header(std::string_view prefix, std::string_view code, std::string_view area, int room,
                   std::string_view numbersHead) {
  return std::string(prefix) + "*GO " + std::string(code) + "\n" + std::string(prefix) + std::string(area) + " " +
         std::to_string(room) + "\n" + std::string(numbersHead);
}

}  // namespace

std::vector<TSelectedRoom> SelectedRooms(const std::vector<TNewTitleRow>& rows, const std::vector<bool>& selected,
                                         const TInitial& s) {
  std::vector<TSelectedRoom> rooms;
  int forum = -1;
  int room = 0;
  bool open = false;  // the last entry of `rooms` belongs to the current room
  // Heading rows set the forum and room for the titles below them. A group is opened at its first
  // usable title, so rooms without one leave no entry. For a room heading followed by titles 120
  // and 118, both selected, one group with the numbers {120, 118} results.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TNewTitleRow& row = rows[i];
    if (row.kind == TRowKind::Forum || row.kind == TRowKind::Room) {
      forum = row.forum;
      room = row.room;
      open = false;
      continue;
    }
    // Rows beyond the end of `selected` count as not selected.
    if (row.kind != TRowKind::Title || i >= selected.size() || !selected[i]) continue;
    // Titles before the first heading, or under a heading without a valid forum or room, have no
    // address to reserve from and are dropped. The range test also guards the index into s.forums.
    if (forum < 0 || forum >= static_cast<int>(kForumCount) || room == 0) continue;
    const std::uint32_t number = LeadingNumber(TitleOf(row));
    if (number == 0) continue;
    if (!open) {
      rooms.push_back(TSelectedRoom{s.forums[static_cast<std::size_t>(forum)].code, room, {}, {}});
      open = true;
    }
    rooms.back().numbers.push_back(number);
    rooms.back().rows.push_back(i);
  }
  return rooms;
}

std::string BodyBlocks(const std::vector<TSelectedRoom>& rooms) {
  std::string text;
  for (const TSelectedRoom& r : rooms) {
    // Each block of 21 in list order, its numbers turned round: oldest first.
    std::vector<std::uint32_t> numbers = r.numbers;
    // With 50 numbers the stretches 0-20, 21-41 and 42-49 are turned round separately; the minimum
    // keeps the last one inside the vector. The step has to equal the block size used by
    // BuildNumberBlocks, or the order within its blocks would be mixed.
    for (std::size_t i = 0; i < numbers.size(); i += TMokWriter::kNumbersPerBlock) {
      const auto first = numbers.begin() + static_cast<std::ptrdiff_t>(i);
      std::reverse(first, first + static_cast<std::ptrdiff_t>(std::min(TMokWriter::kNumbersPerBlock, numbers.size() - i)));
    }
    for (const std::string& block : BuildNumberBlocks(Header("", r.code, "*MES", r.room, "*#"), numbers))
      text += block;
  }
  return text;
}

std::string BPlusBlocks(const std::vector<TSelectedRoom>& rooms) {
  std::string text;
  for (const TSelectedRoom& r : rooms)
    for (const std::string& block : BuildNumberBlocks(Header("", r.code, "*BPL", r.room, "*DOWN "), r.numbers,
                                                      " PROT:BPL"))
      text += block;
  return text;
}

std::string LinkBlocks(const std::vector<TSelectedRoom>& rooms) {
  std::string text;
  for (const TSelectedRoom& r : rooms)
    for (const std::string& block : BuildNumberBlocks(Header("%", r.code, "*MES", r.room, "%*#"), r.numbers))
      text += block + "\n";
  return text;
}

// `rows` must be the same list that SelectedRooms was given, because the groups refer to it by
// index. With an empty member ID no title counts as the member's own, so all of them are skipped.
std::string CancelBlocks(const std::vector<TSelectedRoom>& rooms, const std::vector<TNewTitleRow>& rows,
                         std::string_view memberId, bool& skipped) {
  skipped = false;
  std::string text;
  for (const TSelectedRoom& r : rooms) {
    std::string numbers;
    // Walks backwards because the list has the newest first; the test before the decrement keeps
    // the unsigned index from running below zero. If 120 and 115 of {120, 118, 115} are the
    // member's own, the text is 115, then 120, and `skipped` is set for 118.
    for (std::size_t k = r.numbers.size(); k-- > 0;) {
      if (ExtractSenderId(TitleOf(rows[r.rows[k]]), "MES") == memberId && !memberId.empty()) {
        numbers += std::to_string(r.numbers[k]) + "\n";
      } else {
        skipped = true;
      }
    }
    if (numbers.empty()) continue;  // a cancellation without numbers is never written
    text += "*DELTITLE\n" + r.code + "\nMES " + std::to_string(r.room) + "\n修正します\n" + numbers + "*END\n";
  }
  return text;
}

}  // namespace newtitles
