// Line actions of the reader: "%" runs into the MOK file, links into the link follower.
#include "browser/line_action.h"

#include <algorithm>

#include "mok/mok_language.h"
#include "mok/mok_writer.h"
#include "platform/text/cp932.h"
#include "store/log_store.h"

namespace {

// Turns the one selected line of the reader's list into an action and reports the outcome as a
// TLineAction. RunLineAction picks the branch by content: a line starting with "%" goes to
// RunMokRun, and one holding "{\" goes to RunLink, which has ParseLink cut and check the fields.
// Both branches deselect the line first, whatever comes after, and leave prompts and windows to
// the host.
constexpr std::size_t kLinkField = 12;
constexpr std::size_t kJoinedLinkLimit = 512;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Position of a byte sequence that starts on a character boundary (so "{\" is never found inside
// a two-byte character, whose trail byte may be '{' or '\').
std::size_t FindOnBoundary(std::string_view text, std::string_view what) {
  // A lead byte and its trail byte are stepped over together; a lead byte at the very end counts
  // as one, so the scan stays inside the text.
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, what.size()) == what) return i;
    i += cp932::IsLeadByte(text[i]) && i + 1 < text.size() ? 2 : 1;
  }
  return std::string_view::npos;
}

// "MES 7": three letters, a blank and a room number from 1 to 21.
bool IsAreaText(std::string_view text) {
  if (text.size() < 5 || !IsLetter(text[0]) || !IsLetter(text[1]) || !IsLetter(text[2]) || text[3] != ' ') return false;
  std::string_view number = text.substr(4);
  // At most two characters, all digits, so std::stoi cannot throw below. "MES 07" passes as room
  // 7, while "MES 0" and "MES 22" fail the range check.
  if (number.size() > 2 || !std::all_of(number.begin(), number.end(), IsDigit)) return false;
  int room = std::stoi(std::string(number));
  return room >= 1 && room <= 21;
}

TLineAction RunMokRun(const std::vector<std::string>& lines, int selected, std::string_view mokDirectory,
                      TLineActionHost& host) {
  host.DeselectLine(selected);
  int first = selected;
  while (first > 0 && lines[first - 1].starts_with('%')) --first;
  std::vector<std::string> run;
  for (std::size_t i = static_cast<std::size_t>(first); i < lines.size() && lines[i].starts_with('%'); ++i) {
    run.push_back(lines[i].substr(1));
  }
  const std::vector<std::string> fetch = mok::FetchBlockLines(run);
  if (fetch.empty()) return TLineAction::NoInstructions;
  // Asked before the writer is made, so a No leaves the MOK file unopened.
  if (!host.ConfirmMokLines(fetch)) return TLineAction::MokDeclined;
  TMokWriter mok(mokDirectory);
  if (mok.Open() != TMokWriteStatus::Written) return TLineAction::MokFailed;
  mok.WriteLines(fetch);
  return mok.Close() == TMokWriteStatus::Written ? TLineAction::MokAdded : TLineAction::MokFailed;
}

TLineAction RunLink(const std::vector<std::string>& lines, int selected, TLineActionHost& host) {
  host.DeselectLine(selected);
  std::string text = lines[selected];
  std::size_t next = static_cast<std::size_t>(selected) + 1;
  // A link may be broken across two list lines, so the next line is joined without a separator.
  // Text after the closing brace does no harm, as ParseLink stops there. Lengths 300 and 211 are
  // joined; 300 and 212 reach the limit and the selected line is parsed alone.
  if (next < lines.size() && text.size() + lines[next].size() < kJoinedLinkLimit) text += lines[next];
  TLinkRecord link;
  switch (ParseLink(text, link)) {
    case TLinkParse::Incomplete: return TLineAction::LinkIncomplete;
    case TLinkParse::Refused: return TLineAction::LinkRefused;
    case TLinkParse::Ok: break;
  }
  host.OpenLinkFollower(link);
  return TLineAction::LinkOpened;
}

}  // namespace

TLinkParse ParseLink(std::string_view text, TLinkRecord& link) {
  std::size_t start = FindOnBoundary(text, "{\\");
  if (start == std::string_view::npos) return TLinkParse::Incomplete;
  std::string_view rest = text.substr(start + 2);
  std::vector<std::string_view> fields;
  bool closed = false;
  for (std::size_t from = 0; !closed;) {
    std::size_t backslash = cp932::FindChar(rest, '\\', from);
    std::size_t brace = cp932::FindChar(rest, '}', from);
    // npos is larger than any position, so the smaller value is the delimiter that comes first,
    // and npos here means neither is left.
    std::size_t end = backslash < brace ? backslash : brace;
    if (end == std::string_view::npos) break;
    fields.push_back(rest.substr(from, end - from));
    closed = end == brace;
    from = end + 1;
  }
  if (!closed || fields.size() < 3) return TLinkParse::Incomplete;
  TLinkRecord parsed;
  parsed.forumCode = std::string(fields[0]);
  // Index of the area field: 1 in a plain link, 2 when a "TPC " field stands before it.
  std::size_t area = 1;
  if (fields[1].starts_with("TPC ")) {
    if (fields.size() < 4) return TLinkParse::Incomplete;
    parsed.topicPath = std::string(fields[1].substr(4));
    if (!mok::IsNumberList(parsed.topicPath)) return TLinkParse::Refused;
    area = 2;
  }
  // The numbers must be the last field: exactly three fields in a plain link, four in a topic
  // link.
  if (fields.size() != area + 2) return TLinkParse::Refused;
  parsed.areaText = std::string(fields[area]);
  parsed.numbers = std::string(fields[area + 1]);
  if (!logstore::IsValidForumCode(parsed.forumCode) || !IsAreaText(parsed.areaText) ||
      !mok::IsNumberList(parsed.numbers) ||
      parsed.topicPath.size() > kLinkField || parsed.areaText.size() > kLinkField ||
      parsed.numbers.size() > kLinkField) {
    return TLinkParse::Refused;
  }
  // Assigned only after every check, so the caller's record is unchanged unless the result is Ok.
  link = std::move(parsed);
  return TLinkParse::Ok;
}

TLineAction RunLineAction(const std::vector<std::string>& lines, const std::vector<int>& selection,
                          std::string_view mokDirectory, TLineActionHost& host) {
  if (selection.size() != 1) return TLineAction::None;
  int s = selection[0];
  if (s < 0 || static_cast<std::size_t>(s) >= lines.size()) return TLineAction::None;
  // Tested before the link, so a "%" line that also holds "{\" counts as part of a MOK run.
  if (lines[s].starts_with('%')) return RunMokRun(lines, s, mokDirectory, host);
  if (FindOnBoundary(lines[s], "{\\") != std::string_view::npos) return RunLink(lines, s, host);
  return TLineAction::None;
}
