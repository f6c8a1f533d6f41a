// The MOK instruction language: block shapes, their destinations and the strict fetch-block reading.
#include "mok/mok_language.h"

#include "platform/text/cp932.h"
#include "store/log_store.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace mok {

namespace {

// Service-level words (K5), in the order they are tested.
constexpr std::array<std::string_view, 23> kKeepList = {
    "*MAIL", "*MEXP", "*PROF", "*NEWF", "*NEWS", "*BMAI", "*UPLO", "*DELM", "*SHAR", "*CHEC", "*SETP", "*SETF",
    "*RESE", "*DISC", "*SECR", "*ACCE", "*RECE", "*READ", "*BULT", "*TOPI", "*SUBT", "*TELN", "*HELL"};

// Area words of a *GO block that are followed by exactly one line.
constexpr std::array<std::string_view, 9> kOneLineAreas = {"*MES", "*NWS", "*BUL", "*TPB", "*BPL",
                                                           "*BPB", "*BPT", "*MOV", "*ETC"};

constexpr std::size_t kLongMailLines = 300;

bool OneOf(std::string_view s, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), s) != words.end();
}

std::string_view Rest(std::string_view line, std::size_t from) {
  return from < line.size() ? line.substr(from) : std::string_view{};
}

// Walks one block from its head; every step that needs a further line fails when there is none.
class TBlockReader {
 public:
  TBlockReader(const std::vector<std::string>& lines, std::size_t head) : lines_(lines), next_(head + 1) {}

  // The next line of the block, or false at the end of the file (the block is then incomplete).
  bool Take(std::string_view& line) {
    if (next_ >= lines_.size()) return false;
    line = lines_[next_++];
    return true;
  }
  bool Skip(std::size_t n) {
    if (lines_.size() - next_ < n) return false;
    next_ += n;
    return true;
  }
  // Lines through the first one equal to a word; false when the file ends first (the block then
  // reaches the end). `ended` tells which word ended it.
  bool Through(std::initializer_list<std::string_view> words, std::string_view* ended = nullptr) {
    while (next_ < lines_.size()) {
      std::string_view line = lines_[next_++];
      if (OneOf(line, words)) {
        if (ended) *ended = line;
        return true;
      }
    }
    return false;
  }
  std::size_t End() const { return next_; }

 private:
  const std::vector<std::string>& lines_;
  std::size_t next_;
};

// The lines of a *GO block after its head, named by the place the shape walk meets them.
enum class TForumLine {
  Area,           // an area word followed by one line: "*MES 3"
  AreaTail,       // that line: "*#12,15", "*RC MAX", "*DOWN 7,8 PROT:BPL"
  Topic,          // "*TPC 2,3"
  Library,        // "*LIB 5"
  LibraryAction,  // the line after *LIB: "*DOWN PROT:BPL", "*HOSOKU" or another line
  FileNumber,     // after a download or supplement line: "12"
  FileName,       // then the file: "FILE.LZH"
  LibraryLine,    // the one line after another library action
  Closing,        // "*ANN", "*REA" or a word no writer produces: the block ends with it
};

// Accepts every line: the splitter routes whatever the member wrote in a known shape.
bool AnyLine(TForumLine, std::string_view) { return true; }

bool IsAllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsNumberListAfter(std::string_view line, std::string_view word) {
  return line.starts_with(word) && IsNumberList(line.substr(word.size()));
}

// The content checks for fetch blocks taken from outside the MOK file.
bool IsStrictFetchLine(TForumLine role, std::string_view line) {
  switch (role) {
    case TForumLine::Area:
      return std::any_of(kOneLineAreas.begin(), kOneLineAreas.end(), [line](std::string_view word) {
        return line.size() > word.size() && line.starts_with(word) && line[word.size()] == ' ' &&
               IsAllDigits(line.substr(word.size() + 1));
      });
    case TForumLine::AreaTail:
      if (line.starts_with("*#")) return IsNumberList(line.substr(2));
      return line.starts_with("*RC") || (line.starts_with("*") && line.ends_with("PROT:BPL"));
    case TForumLine::Topic: return IsNumberListAfter(line, "*TPC ");
    case TForumLine::Library: return IsNumberListAfter(line, "*LIB ");
    case TForumLine::LibraryAction: return line == "*DOWN PROT:BPL" || line == "*HOSOKU";
    case TForumLine::FileNumber: return IsAllDigits(line);
    case TForumLine::FileName: return IsPlainFileName(line);
    case TForumLine::LibraryLine: return false;
    case TForumLine::Closing: return line == "*ANN" || line == "*REA";
  }
  return false;
}

using TLineCheck = bool (*)(TForumLine, std::string_view);

// The next line of the block in the given role.
bool TakeAs(TBlockReader& r, TForumLine role, TLineCheck accept) {
  std::string_view line;
  return r.Take(line) && accept(role, line);
}

// Library tail of a *GO block: the line after *LIB; a download or supplement line brings the
// file number and the file name, any other line one more line.
bool ReadLibraryTail(TBlockReader& r, TLineCheck accept) {
  std::string_view action;
  if (!r.Take(action) || !accept(TForumLine::LibraryAction, action)) return false;
  if (action == "*DOWN PROT:BPL" || action == "*HOSOKU") {
    return TakeAs(r, TForumLine::FileNumber, accept) && TakeAs(r, TForumLine::FileName, accept);
  }
  return TakeAs(r, TForumLine::LibraryLine, accept);
}

// The shape of a *GO block after its head; false when a line is missing or `accept` refuses one.
bool ReadForumBlock(TBlockReader& r, TLineCheck accept) {
  std::string_view area;
  if (!r.Take(area)) return false;
  const std::string_view k4 = Key(area, 4);
  if (std::find(kOneLineAreas.begin(), kOneLineAreas.end(), k4) != kOneLineAreas.end()) {
    return accept(TForumLine::Area, area) && TakeAs(r, TForumLine::AreaTail, accept);
  }
  if (k4 == "*TPC") {
    std::string_view inner;
    if (!accept(TForumLine::Topic, area) || !r.Take(inner)) return false;
    if (Key(inner, 4) == "*LIB") return accept(TForumLine::Library, inner) && ReadLibraryTail(r, accept);
    return accept(TForumLine::Area, inner) && TakeAs(r, TForumLine::AreaTail, accept);
  }
  if (k4 == "*LIB") return accept(TForumLine::Library, area) && ReadLibraryTail(r, accept);
  return accept(TForumLine::Closing, area);
}

bool ReadShortcutBlock(TBlockReader& r) {
  std::string_view last;
  if (!r.Take(last)) return false;
  if (Key(last, 4) == "*TPC" && !r.Take(last)) return false;
  std::string_view k4 = Key(last, 4);
  if (OneOf(k4, {"*MES", "*BUL", "*OSM"})) {
    r.Through({"/POST", "/E"});  // a missing end line ends the block with the file
    return true;
  }
  if (k4 == "*LIB") {
    std::string_view ended;
    if (!r.Through({"/POST", "/E", "*CAN"}, &ended)) return false;
    return ended == "*CAN" || r.Skip(1);
  }
  return true;
}

}  // namespace

std::string_view Key(std::string_view line, std::size_t n) { return line.substr(0, std::min(n, line.size())); }

bool IsValidAreaCode(std::string_view name) { return logstore::IsValidForumCode(name); }

bool IsSafeBodyLine(std::string_view line) { return !OneOf(line, {"/POST", "/E", "*END"}); }

bool IsSafeField(std::string_view field) { return field.empty() || (field[0] != '*' && field[0] != '#'); }

bool IsNumberList(std::string_view text) {
  return !text.empty() && text.front() != ',' && text.back() != ',' && text.find(",,") == std::string_view::npos &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == ','; });
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name[0] == '*' || name[0] == '#' || name == "." || name == "..") return false;
  return cp932::FindChar(name, '/') == std::string_view::npos &&
         cp932::FindChar(name, '\\') == std::string_view::npos && name.find(':') == std::string_view::npos;
}

namespace {

// The block whose head is lines[head]: its kind, its end and the name it is routed by (empty for
// kept blocks). False when the file ends where the block needs a further line.
bool ReadBlock(const std::vector<std::string>& lines, std::size_t head, std::string_view mailForum, TBlock& block,
               std::string& name) {
  const std::string_view line = lines[head];
  const std::string_view k3 = Key(line, 3);
  const std::string_view k5 = Key(line, 5);
  TBlockReader r(lines, head);
  bool complete = true;
  block.first = head;
  if (k5 == "*MAIL") {
    // Kept whole without mailforum too, so that no body line is taken for an instruction.
    block.kind = TBlockKind::Mail;
    r.Through({"/POST", "/E"});
    if (!mailForum.empty()) name = mailForum;
  } else if (OneOf(k5, {"*SYSO", "*CHGH", "*DELT", "*QUIT"})) {
    std::string_view code;
    complete = r.Take(code);
    name = code;
    if (k5 == "*SYSO") {
      block.kind = TBlockKind::Sysop;
      if (complete) r.Through({"/POST", "/E"});
    } else if (k5 == "*CHGH") {
      block.kind = TBlockKind::ChangeHandle;
      complete = complete && r.Skip(1);
    } else if (k5 == "*DELT") {
      block.kind = TBlockKind::DeleteTitle;
      complete = complete && r.Skip(2) && r.Through({"*END"});
    } else {
      block.kind = TBlockKind::Quit;
    }
  } else if (k5 == "*FILE") {
    block.kind = TBlockKind::FileUnit;
    r.Through({"*END"});
  } else if (k5 == "*CHGP") {
    block.kind = TBlockKind::ChangePassword;
    complete = r.Skip(2);
  } else if (k5 == "*PATI") {
    block.kind = TBlockKind::Patio;
    name = Rest(line, 7);
    r.Through({"/POST", "/E"});
  } else if (k5 == "*TOPI") {
    if (line.size() <= 6) {
      block.kind = TBlockKind::TopicUnit;
      complete = r.Through({"*END"});
    }
  } else if (k3 == "*HP") {
    block.kind = TBlockKind::HomeParty;
    name = Rest(line, 4);
    r.Through({"/POST", "/E"});
  } else if (k3 == "*GO") {
    block.kind = TBlockKind::Forum;
    name = Rest(line, 4);
    complete = ReadForumBlock(r, AnyLine);
  } else if (line == "*SETFUZAI") {
    block.kind = TBlockKind::AbsenceNotice;
    r.Through({"/POST"});
  } else if (line.empty() || line[0] != '*' || k3 == "*LO" ||
             std::find(kKeepList.begin(), kKeepList.end(), k5) != kKeepList.end()) {
    // One service line ('#' lines are caught by the first test: they do not begin with '*').
  } else {
    block.kind = TBlockKind::Shortcut;
    name = Rest(line, 1);
    complete = ReadShortcutBlock(r);
  }
  block.end = block.kind == TBlockKind::ServiceLine ? head + 1 : r.End();
  return complete;
}

bool IsRouted(TBlockKind kind, std::string_view mailForum) {
  switch (kind) {
    case TBlockKind::ServiceLine:
    case TBlockKind::FileUnit:
    case TBlockKind::ChangePassword:
    case TBlockKind::TopicUnit:
    case TBlockKind::AbsenceNotice: return false;
    case TBlockKind::Mail: return !mailForum.empty();
    default: return true;
  }
}

}  // namespace

TParseResult ParseMok(const std::vector<std::string>& lines, std::string_view mailForum) {
  TParseResult result;
  std::size_t i = 0;
  while (i < lines.size()) {
    TBlock block;
    std::string name;
    if (!ReadBlock(lines, i, mailForum, block, name)) {
      result.status = TParseStatus::Incomplete;
      result.failedLine = i;
      return result;
    }
    if (IsRouted(block.kind, mailForum)) {
      if (!IsValidAreaCode(name)) {
        result.status = TParseStatus::BadName;
        result.failedLine = i;
        result.badName = name;
        return result;
      }
      block.destination = std::move(name);
    }
    i = block.end;
    result.blocks.push_back(std::move(block));
  }
  return result;
}

std::vector<TBlock> FindFetchBlocks(const std::vector<std::string>& lines) {
  std::vector<TBlock> blocks;
  std::size_t i = 0;
  while (i < lines.size()) {
    const std::string_view head = lines[i];
    TBlockReader r(lines, i);
    if (head.starts_with("*GO ") && IsValidAreaCode(head.substr(4)) && ReadForumBlock(r, IsStrictFetchLine)) {
      blocks.push_back(TBlock{TBlockKind::Forum, i, r.End(), std::string(head.substr(4))});
      i = r.End();
    } else {
      ++i;
    }
  }
  return blocks;
}

std::vector<std::string> FetchBlockLines(const std::vector<std::string>& lines) {
  std::vector<std::string> fetch;
  for (const TBlock& b : FindFetchBlocks(lines)) {
    fetch.insert(fetch.end(), lines.begin() + static_cast<std::ptrdiff_t>(b.first),
                 lines.begin() + static_cast<std::ptrdiff_t>(b.end));
  }
  return fetch;
}

std::vector<std::string> MarkLongMail(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  std::size_t i = 0;
  while (i < lines.size()) {
    out.push_back(lines[i]);
    if (lines[i] != "*MAIL") {
      ++i;
      continue;
    }
    std::size_t end = i + 1;  // one past the block's end line (or the end of the file)
    bool marked = false;
    while (end < lines.size()) {
      const std::string& l = lines[end++];
      if (l == "*MEXP") marked = true;
      if (l == "/POST" || l == "/E") break;
    }
    if (!marked && end - (i + 1) > kLongMailLines) out.emplace_back("*MEXP");
    out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(i + 1),
               lines.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
  }
  return out;
}

}  // namespace mok
