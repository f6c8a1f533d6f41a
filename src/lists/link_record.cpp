// The checks of a followed link and the lines rebuilt from it.
#include "lists/link_record.h"

#include <algorithm>

#include "mok/mok_language.h"
#include "platform/text/cp932.h"
#include "store/log_store.h"

namespace lists {

namespace {

// Checks the four texts of a followed link and rebuilds from the result the room path and request
// lines. CheckLink takes the texts in order and returns nullopt at the first bad one, so a caller
// never gets a half-filled link. The TFollowedLink methods check nothing again and rely on those
// limits.
constexpr std::size_t kNumberDigits = 9;  // fits 32 bits
constexpr int kBoardRoom = 21;

// "12,15" -> {12, 15}; nullopt for anything but numbers of 1-9 digits, none of them 0.
std::optional<std::vector<std::uint32_t>> NumberList(std::string_view text) {
  if (!mok::IsNumberList(text)) return std::nullopt;
  std::vector<std::uint32_t> numbers;
  std::size_t start = 0;
  // The <= gives a trailing comma one more pass, whose empty number is refused as 0. For "12,15"
  // start runs 0, 3, 6 and the loop ends.
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    const std::string_view digits = text.substr(start, comma - start);
    if (digits.size() > kNumberDigits) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) value = value * 10 + static_cast<std::uint32_t>(c - '0');
    if (value == 0) return std::nullopt;
    numbers.push_back(value);
    start = comma + 1;
  }
  return numbers;
}

}  // namespace

// A "BUL 3" link is searched in room 21, while AreaText keeps the 3 for the request.
int TFollowedLink::SearchRoom() const { return areaWord == "BUL" ? kBoardRoom : areaRoom; }

// Levels come first, then the room, then zeros: levels 2,5 with "MES 3" give {2, 5, 3, 0, 0}. The
// index is unchecked, so kMaxTopicLevels must not exceed four.
std::array<short, 5> TFollowedLink::RoomPath() const {
  std::array<short, 5> path{};
  std::size_t i = 0;
  for (int level : topicLevels) path[i++] = static_cast<short>(level);
  path[i] = static_cast<short>(SearchRoom());
  return path;
}

std::string TFollowedLink::TopicText() const {
  std::string text;
  for (int level : topicLevels) text += (text.empty() ? "" : ",") + std::to_string(level);
  return text;
}

std::string TFollowedLink::AreaText() const { return areaWord + " " + std::to_string(areaRoom); }

// Ends in "*#" without a line break, so that message numbers can follow directly.
std::string TFollowedLink::FetchHeader() const {
  std::string header = "*GO " + forumCode + "\n";
  if (InTopic()) header += "*TPC " + TopicText() + "\n";
  return header + "*" + AreaText() + "\n*#";
}

std::optional<TFollowedLink> CheckLink(const std::vector<std::string>& texts) {
  if (texts.size() != 4) return std::nullopt;
  TFollowedLink link;
  if (!logstore::IsValidForumCode(texts[0])) return std::nullopt;
  link.forumCode = cp932::ToUpperAscii(texts[0]);

  // An empty topic text is valid and leaves the link without levels.
  if (!texts[1].empty()) {
    const std::optional<std::vector<std::uint32_t>> levels = NumberList(texts[1]);
    if (!levels || levels->size() > kMaxTopicLevels) return std::nullopt;
    for (std::uint32_t level : *levels) {
      if (level > 99) return std::nullopt;  // a SUB%02d folder
      link.topicLevels.push_back(static_cast<int>(level));
    }
  }

  const std::string area = cp932::ToUpperAscii(texts[2]);
  // Five or six characters leave room for a one- or two-digit room, as in "MES 3" or "MES 21".
  if (area.size() < 5 || area.size() > 6 || area[3] != ' ') return std::nullopt;
  link.areaWord = area.substr(0, 3);
  if (link.areaWord != "MES" && link.areaWord != "BUL") return std::nullopt;
  const std::optional<std::vector<std::uint32_t>> room = NumberList(std::string_view(area).substr(4));
  if (!room || room->size() != 1 || !logstore::IsValidRoom(static_cast<int>(room->front()))) return std::nullopt;
  link.areaRoom = static_cast<int>(room->front());

  const std::optional<std::vector<std::uint32_t>> numbers = NumberList(texts[3]);
  if (!numbers) return std::nullopt;
  // Repeats are dropped and first appearances keep their order: "15,12,15" becomes 15, 12.
  for (std::uint32_t n : *numbers)
    if (std::find(link.numbers.begin(), link.numbers.end(), n) == link.numbers.end()) link.numbers.push_back(n);
  return link;
}

}  // namespace lists
