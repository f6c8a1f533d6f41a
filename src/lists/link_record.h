// The link a reader hands to the link follower, checked part by part before anything is read,
// written or registered with it: the forum code, the topic path, the area and the message numbers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lists {

inline constexpr std::size_t kMaxTopicLevels = 4;  // the room path has five levels, the room the last

struct TFollowedLink {
  std::string forumCode;                // 1-8 letters, digits or '_', upper-cased
  std::vector<int> topicLevels;         // the topic path "2,3" as {2, 3}; empty outside a topic
  std::string areaWord;                 // "MES" or "BUL"
  int areaRoom = 0;                     // the area text's room number, 1-21
  std::vector<std::uint32_t> numbers;   // the messages, in link order, each once

  // The room the messages are looked for in: the area's room, 21 (the board) for "BUL".
  int SearchRoom() const;
  bool InTopic() const { return !topicLevels.empty(); }
  // The topic levels, then the search room; zeros after.
  std::array<short, 5> RoomPath() const;
  // "2,3" and "MES 7" as the link gave them (upper-cased).
  std::string TopicText() const;
  std::string AreaText() const;
  // The head of a block that fetches messages of the room, up to its number line:
  //   "*GO FABC\n*MES 7\n*#", in a topic "*GO FABC\n*TPC 2,3\n*MES 4\n*#".
  // Rebuilt from the checked parts only, so no text of the message becomes an instruction.
  std::string FetchHeader() const;
};

// The link from the reader's texts {forum code, topic path, area text, numbers}:
//   {"fabc", "", "mes 7", "12,15"} -> FABC, {}, MES, 7, {12, 15}
// nullopt when a part is missing or not valid: a code that is no file name, a topic path that is
// not 1-4 levels of 1-99, an area word other than MES or BUL or a room outside 1-21, numbers that are
// not a list of 1-9 digit numbers above 0.
std::optional<TFollowedLink> CheckLink(const std::vector<std::string>& texts);

}  // namespace lists
