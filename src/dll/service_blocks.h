// The service requests that the main menu and the library's dialogs reserve in the MOK file: one
// builder per request, each giving the exact lines (every line ending in "\n"), and the payment
// check that timed patrols add. Every block keeps its shape through the splitter (mok_language.h):
// service requests stay in mok., forum requests go to the forum's destination file.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mok/mok_writer.h"

class TInitial;

namespace serviceblock {

// The absence notice: the member types the notice between the two lines in the editor.
inline constexpr std::string_view kAbsenceNotice = "*SETFUZAI\n\n/POST\n";
inline constexpr std::string_view kAbsenceNoticeClear = "*RESETFUZAI\n";
inline constexpr std::string_view kGiftReceipt = "*RECEIVEGIFT\n";
inline constexpr std::string_view kWeeklyNews = "*NEWS\n";

// "*CHECKSHARE", the number, the previous check's "MMDD" (may be empty) and today's "MMDD", for
// each non-zero number in order; "" when all three are 0.
std::string CheckShare(const std::array<std::int16_t, 3>& numbers, std::string_view previous, std::string_view today);
// Remittance of a shareware fee: "*SHARE" and the shareware number.
std::string ShareRemittance(int number);
// Withdrawal from a forum: "*QUIT" and the code (routed to the forum).
std::string ForumQuit(std::string_view code);
// Handle change in a forum: "*CHGHANDLE", the code, the handle (routed to the forum).
std::string HandleChange(std::string_view code, std::string_view handle);
// Joining a forum: "*NEWFORUM", the code, the handle (kept at service level).
std::string NewForum(std::string_view code, std::string_view handle);
// The forum's announcements: "*GO <code>" and "*ANN" (routed to the forum).
std::string ForumAnnouncements(std::string_view code);
// A telnet connection through the service: "*TELNET <host> <port>".
std::string Telnet(std::string_view host, int port);
// Special boards to read: the unit "*TOPIC", one board number a line, "*END".
std::string SpecialBoards(const std::vector<int>& boards);
// A file finder search: the unit "*FILE", one keyword a line, "*END".
std::string FileFinder(const std::vector<std::string>& keywords);
// Registration of the member's profile: "*SETPROF", the profile lines, "/POST".
std::string ProfileRegistration(const std::vector<std::string>& lines);

// A line of free text inside a service block: not an end line, and not a line the splitter would
// read as an instruction (a leading '*' or '#').
bool IsSafeTextLine(std::string_view line);
// A host name of letters, digits, '.' and '-', 1 to 63 bytes.
bool IsValidHostName(std::string_view host);

// Today as "MMDD".
std::string MonthDay(const std::tm& today);

}  // namespace serviceblock

// Appends the payment check block for share1-3 to the MOK file and, when it was written, moves
// `sharedate` to today. Nothing (NothingSelected) when all three numbers are 0.
TMokWriteStatus AppendCheckShare(TInitial& settings, const std::tm& today);
