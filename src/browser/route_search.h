// The route of a message back to the root of its thread, through the commented-on numbers of the
// room's title files: first in the current log tree, then in the month folders, newest first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "browser/title_file_names.h"

// The room whose title files the search reads.
struct TRouteRoom {
  std::string area;       // "MES", "INE" or "PATIO" keep title files; other kinds find nothing
  std::string forumCode;
  TRoomPath path{};       // a topic room's levels first
};

// The room's title file in the log tree `tree`, named as the log list names it (a topic room's SUB
// folders, the patio folder); "" for a kind that keeps no title file.
std::string RouteTitlePath(const TRouteRoom& room, std::string_view tree);
// The body file beside a title file: its third character from the end M instead of T.
std::string RouteBodyPath(std::string_view titlePath);

// The message number of a title header here: the line cut at byte 3 when byte 3 is "/", else at
// byte 5 when byte 5 is "/", read as a decimal ("00123/00456 ..." -> 123, "123/456 ..." -> 123).
std::uint32_t RouteNumberOf(std::string_view header);

// The header lines of the route as the title files hold them: the start message, the one it
// comments on, and so on to the root, or to the last message found. A target that a tree does not
// hold is sought in the next tree; each tree is looked at once, in the order given.
std::vector<std::string> FindRoute(const TRouteRoom& room, const std::vector<std::string>& trees, std::uint32_t start);

struct TRouteCopy {
  bool created = false;      // the reader file was written
  std::vector<long> offsets;  // where each copied message starts in the reader file
  std::string firstHeader;   // the header line of the first message copied
  bool overLimit = false;    // more messages were asked for than `limit`
};

// Copies the messages with these numbers, in order, into the reader file (written anew), each from
// the first tree whose title file names it and whose body holds its header at the recorded offset,
// from its header up to the next record's offset (the last one up to the end of the body), with
// every line ended by a line feed alone. At most `limit` messages.
TRouteCopy CopyRouteMessages(const TRouteRoom& room, const std::vector<std::string>& trees,
                             const std::vector<std::uint32_t>& numbers, const std::string& readerPath,
                             std::size_t limit);
