// Line actions of the reader: "%" runs into the MOK file, links into the link follower.
#include "browser/line_action.h"

#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"
#include "store/log_store.h"

namespace {

constexpr std::size_t kLinkField = 12;
constexpr std::size_t kJoinedLinkLimit = 512;

bool BeginsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view line, std::string_view suffix) {
  return line.size() >= suffix.size() && line.substr(line.size() - suffix.size()) == suffix;
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool AllOf(std::string_view s, bool (*ok)(char)) {
  for (char c : s) {
    if (!ok(c)) return false;
  }
  return true;
}
bool DigitOrComma(char c) { return IsDigit(c) || c == ','; }
// "12" or "1,2,3": digits separated by single commas.
bool IsNumberList(std::string_view s) {
  return !s.empty() && AllOf(s, DigitOrComma) && s.front() != ',' && s.back() != ',' &&
         s.find(",,") == std::string_view::npos;
}

// Position of a byte sequence that starts on a character boundary (so "{\" is never found inside
// a two-byte character, whose trail byte may be '{' or '\').
std::size_t FindOnBoundary(std::string_view text, std::string_view what) {
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, what.size()) == what) return i;
    i += cp932::IsLeadByte(text[i]) && i + 1 < text.size() ? 2 : 1;
  }
  return std::string_view::npos;
}

// "*MES 3", "*ETC 5": an area word of the forum block with a room number.
bool IsAreaLine(std::string_view line) {
  for (std::string_view word : {"*MES ", "*NWS ", "*BUL ", "*TPB ", "*BPL ", "*BPB ", "*BPT ", "*MOV ", "*ETC "}) {
    if (BeginsWith(line, word)) return IsNumberList(line.substr(word.size())) && line.find(',') == std::string_view::npos;
  }
  return false;
}

// The line after an area line: a number list, an "*RC" line or a download line.
bool IsAreaTail(std::string_view line) {
  if (BeginsWith(line, "*#")) return IsNumberList(line.substr(2));
  return BeginsWith(line, "*RC") || (BeginsWith(line, "*") && EndsWith(line, "PROT:BPL"));
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name[0] == '*' || name[0] == '#' || name == "." || name == "..") return false;
  return cp932::FindChar(name, '/') == std::string_view::npos && cp932::FindChar(name, '\\') == std::string_view::npos &&
         name.find(':') == std::string_view::npos;
}

// Lines of a library tail from `at`, or 0 when they do not form one.
std::size_t LibraryTail(const std::vector<std::string>& run, std::size_t at) {
  if (at + 2 >= run.size()) return 0;
  if (run[at] != "*DOWN PROT:BPL" && run[at] != "*HOSOKU") return 0;
  if (run[at + 1].empty() || !AllOf(run[at + 1], IsDigit) || !IsPlainFileName(run[at + 2])) return 0;
  return 3;
}

// Length of the fetch block starting at `at` (a "*GO" head), or 0 when it is not one.
std::size_t FetchBlock(const std::vector<std::string>& run, std::size_t at) {
  const std::string& head = run[at];
  if (!BeginsWith(head, "*GO ") || !logstore::IsValidForumCode(std::string_view(head).substr(4))) return 0;
  std::size_t area = at + 1;
  if (area >= run.size()) return 0;
  const std::string& areaLine = run[area];
  if (IsAreaLine(areaLine)) return area + 1 < run.size() && IsAreaTail(run[area + 1]) ? 3 : 0;
  if (areaLine == "*ANN" || areaLine == "*REA") return 2;
  if (BeginsWith(areaLine, "*LIB ") && IsNumberList(std::string_view(areaLine).substr(5))) {
    std::size_t tail = LibraryTail(run, area + 1);
    return tail == 0 ? 0 : 2 + tail;
  }
  if (BeginsWith(areaLine, "*TPC ") && IsNumberList(std::string_view(areaLine).substr(5))) {
    std::size_t next = area + 1;
    if (next >= run.size()) return 0;
    if (BeginsWith(run[next], "*LIB ") && IsNumberList(std::string_view(run[next]).substr(5))) {
      std::size_t tail = LibraryTail(run, next + 1);
      return tail == 0 ? 0 : 3 + tail;
    }
    return IsAreaLine(run[next]) && next + 1 < run.size() && IsAreaTail(run[next + 1]) ? 4 : 0;
  }
  return 0;
}

// "MES 7": three letters, a blank and a room number from 1 to 21.
bool IsAreaText(std::string_view text) {
  if (text.size() < 5 || !IsLetter(text[0]) || !IsLetter(text[1]) || !IsLetter(text[2]) || text[3] != ' ') return false;
  std::string_view number = text.substr(4);
  if (number.size() > 2 || !AllOf(number, IsDigit)) return false;
  int room = std::stoi(std::string(number));
  return room >= 1 && room <= 21;
}

TLineAction RunMokRun(const std::vector<std::string>& lines, int selected, std::string_view mokPath,
                      TLineActionHost& host) {
  host.DeselectLine(selected);
  int first = selected;
  while (first > 0 && BeginsWith(lines[first - 1], "%")) --first;
  std::vector<std::string> run;
  for (std::size_t i = static_cast<std::size_t>(first); i < lines.size() && BeginsWith(lines[i], "%"); ++i) {
    run.push_back(lines[i].substr(1));
  }
  std::vector<std::string> fetch = SelectFetchInstructions(run);
  if (fetch.empty()) return TLineAction::NoInstructions;
  if (!host.ConfirmMokLines(fetch)) return TLineAction::MokDeclined;
  return AppendMokLines(mokPath, fetch) ? TLineAction::MokAdded : TLineAction::MokFailed;
}

TLineAction RunLink(const std::vector<std::string>& lines, int selected, TLineActionHost& host) {
  host.DeselectLine(selected);
  std::string text = lines[selected];
  std::size_t next = static_cast<std::size_t>(selected) + 1;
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
    std::size_t end = backslash < brace ? backslash : brace;
    if (end == std::string_view::npos) break;
    fields.push_back(rest.substr(from, end - from));
    closed = end == brace;
    from = end + 1;
  }
  if (!closed || fields.size() < 3) return TLinkParse::Incomplete;
  TLinkRecord parsed;
  parsed.forumCode = std::string(fields[0]);
  std::size_t area = 1;
  if (BeginsWith(fields[1], "TPC ")) {
    if (fields.size() < 4) return TLinkParse::Incomplete;
    parsed.topicPath = std::string(fields[1].substr(4));
    if (!IsNumberList(parsed.topicPath)) return TLinkParse::Refused;
    area = 2;
  }
  if (fields.size() != area + 2) return TLinkParse::Refused;
  parsed.areaText = std::string(fields[area]);
  parsed.numbers = std::string(fields[area + 1]);
  if (!logstore::IsValidForumCode(parsed.forumCode) || !IsAreaText(parsed.areaText) || !IsNumberList(parsed.numbers) ||
      parsed.topicPath.size() > kLinkField || parsed.areaText.size() > kLinkField ||
      parsed.numbers.size() > kLinkField) {
    return TLinkParse::Refused;
  }
  link = std::move(parsed);
  return TLinkParse::Ok;
}

std::vector<std::string> SelectFetchInstructions(const std::vector<std::string>& run) {
  std::vector<std::string> fetch;
  for (std::size_t i = 0; i < run.size();) {
    std::size_t length = FetchBlock(run, i);
    if (length == 0) {
      ++i;
      continue;
    }
    fetch.insert(fetch.end(), run.begin() + static_cast<long>(i), run.begin() + static_cast<long>(i + length));
    i += length;
  }
  return fetch;
}

bool AppendMokLines(std::string_view mokPath, const std::vector<std::string>& lines) {
  dosfs::TFile mok = dosfs::TFile::Open(mokPath, "at");
  if (!mok) return false;
  bool ok = true;
  for (const std::string& line : lines) ok = mok.Write(line) && mok.Write("\n") && ok;
  return mok.Close() && ok;
}

TLineAction RunLineAction(const std::vector<std::string>& lines, const std::vector<int>& selection,
                          std::string_view mokPath, TLineActionHost& host) {
  if (selection.size() != 1) return TLineAction::None;
  int s = selection[0];
  if (s < 0 || static_cast<std::size_t>(s) >= lines.size()) return TLineAction::None;
  if (BeginsWith(lines[s], "%")) return RunMokRun(lines, s, mokPath, host);
  if (FindOnBoundary(lines[s], "{\\") != std::string_view::npos) return RunLink(lines, s, host);
  return TLineAction::None;
}
