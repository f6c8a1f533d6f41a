// The link follower's search of one log directory: the room's name as that directory's menu gives
// it, and the messages of the link found in the room's body file, copied to the follower's buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lists/link_record.h"

namespace lists {

// Messages one follower hands to its readers: 798, so that the reader's 800 offsets keep a slot
// for the end of the last message and one for the end mark.
inline constexpr std::size_t kMaxLinkFinds = 798;

// What a follower has found so far in the directories it searched.
struct TLinkFinds {
  std::vector<std::uint32_t> missing;  // the link's numbers not found yet, in link order
  std::vector<std::string> headers;    // the header line of each message found, in the order found
  std::vector<long> offsets;           // where each of them begins in the buffer
  long bufferSize = 0;                 // the buffer's length: where the next copy begins
  std::string roomLabel;               // the room as the directory searched last names it
  bool bufferFailed = false;           // the buffer could not be written: those messages stay missing
};

// The messages still missing from `finds` that the room's body file in log directory `base` holds
// are appended to the buffer file (each from its header line to the next header, lines ending in
// CR LF) and move to the found ones, up to kMaxLinkFinds. The body is its own index: a message is
// found by the leading number of its header line (a conference header "00012/00034 ..." or a board
// header "  3   ABC01234 ..."), so a title file that is missing or behind the body loses nothing.
// `roomLabel` becomes the label of the room's slot in the forum's menu there, or "旧会議室:" and
// the area text. `forumCode` names the forum's folder and files. True when nothing is missing any more.
bool SearchLogBase(std::string_view base, std::string_view forumCode, const TFollowedLink& link,
                   const std::string& buffer, TLinkFinds& finds);

// The room folder of the link in `base`: <base>/<code>, then SUB%02d for every topic level.
std::string LinkRoomFolder(std::string_view base, std::string_view forumCode, const TFollowedLink& link);

}  // namespace lists
