// The keyword file: its sections and blocks, the edits of the keyword editor, reading and rewriting.
#include "mok/keyword_file.h"

#include <algorithm>

#include "helpers/text_routines.h"
#include "mok/whole_file.h"
#include "platform/dosfs/file.h"

namespace titleagent {

namespace {

// Just the first character counts, so a header may carry more text after its closing bracket.
bool IsHeader(std::string_view line) { return line.starts_with('['); }

std::string HeaderOf(std::string_view code) { return "[" + std::string(code) + "]"; }

// Finds the code's section or appends a blank one, whose header the caller must set before the
// next search. The reference points into the vector and is lost once sections are added or
// removed.
TKeywordSection& SectionOf(std::vector<TKeywordSection>& sections, std::string_view code) {
  const int found = FindSection(sections, code);
  if (found >= 0) return sections[static_cast<std::size_t>(found)];
  sections.push_back(TKeywordSection{});
  return sections.back();
}

}  // namespace

// Reads the file in one pass. Lines before the first header, after an end line or after an empty
// line belong to no section and are dropped. For example, "[FA]", "*MES3", "abc", "", "xyz" gives
// one section holding "*MES3" and "abc", with `ended` false.
std::vector<TKeywordSection> ParseKeywordFile(std::string_view bytes) {
  std::vector<TKeywordSection> sections;
  enum class TState { Outside, InBlocks, AfterEnd } state = TState::Outside;
  for (std::string_view line : SplitLines(bytes)) {
    if (IsHeader(line)) {
      // A header opens a new section in whatever state the reader is, so a section lacking its end
      // line cannot swallow the next one. The header is kept whole, with any text after the
      // bracket.
      sections.push_back(TKeywordSection{std::string(line), {}, false});
      state = TState::InBlocks;
    } else if (line.empty()) {
      state = TState::Outside;
    } else if (state == TState::InBlocks) {
      if (line == kSectionEnd) {
        sections.back().ended = true;
        state = TState::AfterEnd;
      } else {
        sections.back().lines.emplace_back(line);
      }
    }
  }
  return sections;
}

// Writes what ParseKeywordFile reads back as the same sections, with an empty line closing each.
// The end line appears just for sections that had one or were edited. Lines the parser dropped are
// not in the list and so vanish from a rewritten file.
std::string FormatKeywordFile(const std::vector<TKeywordSection>& sections) {
  std::string text;
  for (const TKeywordSection& s : sections) {
    text += s.header + "\n";
    for (const std::string& line : s.lines) text += line + "\n";
    if (s.ended) text += std::string(kSectionEnd) + "\n";
    text += "\n";
  }
  return text;
}

// Searches twice: an exact "[code]" anywhere in the list wins over a looser match that stands
// earlier. Among equals the first is taken, and an empty code finds nothing.
int FindSection(const std::vector<TKeywordSection>& sections, std::string_view code) {
  if (code.empty()) return -1;
  const std::string exact = HeaderOf(code);
  for (std::size_t i = 0; i < sections.size(); ++i)
    if (sections[i].header == exact) return static_cast<int>(i);
  for (std::size_t i = 0; i < sections.size(); ++i)
    if (ContainsText(code, std::string_view(sections[i].header).substr(1))) return static_cast<int>(i);
  return -1;
}

std::string RoomKey(int room) { return "*MES" + std::to_string(room); }

bool IsBlockHead(std::string_view line) { return line.starts_with('*'); }

// Takes the first block that applies, be it the forum-wide one or the room's own, so block order
// decides. With "*MES1", "a", "*MES2", "b", room 2 skips "a" and yields "b". Heads are compared
// whole, so room 1 does not match "*MES12".
std::vector<std::string> KeywordsForRoom(const TKeywordSection& section, int room) {
  const std::string key = RoomKey(room);
  std::vector<std::string> keywords;
  bool applies = false;
  for (const std::string& line : section.lines) {
    if (IsBlockHead(line)) {
      if (applies) break;  // the first applying block is the only one
      applies = line == kForumBlock || line == key;
    } else if (applies) {
      keywords.push_back(line);
    }
  }
  return keywords;
}

// Unlike KeywordsForRoom this does not stop at the first match: the keywords of all blocks with
// this head are joined in file order.
std::vector<std::string> BlockKeywords(const TKeywordSection& section, std::string_view head) {
  std::vector<std::string> keywords;
  bool listed = false;
  for (const std::string& line : section.lines) {
    if (IsBlockHead(line)) {
      listed = line == head;
    } else if (listed) {
      keywords.push_back(line);
    }
  }
  return keywords;
}

bool HasForumBlock(const TKeywordSection& section) {
  return std::find(section.lines.begin(), section.lines.end(), kForumBlock) != section.lines.end();
}

// Rejects what would change meaning when read back: an empty line closes the section, '*' starts a
// block and '[' a new section. The length limit counts bytes, so a double-byte character uses two.
// The setters store keywords as given, so this test belongs before them.
bool IsStorableKeyword(std::string_view keyword) {
  return !keyword.empty() && keyword.size() <= kKeywordMax && !IsBlockHead(keyword) && !IsHeader(keyword);
}

// The forum-wide block replaces everything the section held, room blocks included. Writing the
// header anew turns a loosely matched section into an exact "[code]" one.
void SetForumKeywords(std::vector<TKeywordSection>& sections, std::string_view code,
                      const std::vector<std::string>& keywords) {
  TKeywordSection& s = SectionOf(sections, code);
  s.header = HeaderOf(code);
  s.lines.assign(1, std::string(kForumBlock));
  s.lines.insert(s.lines.end(), keywords.begin(), keywords.end());
  s.ended = true;
}

// Replaces one room's block in its place, or appends it when the room has none. With "*MES1", "a",
// "*MES2", "b", setting room 1 to "x" gives "*MES1", "x", "*MES2", "b". An empty keyword list
// leaves the bare head, which still counts as the room's block in KeywordsForRoom.
void SetRoomKeywords(std::vector<TKeywordSection>& sections, std::string_view code, int room,
                     const std::vector<std::string>& keywords) {
  TKeywordSection& s = SectionOf(sections, code);
  const std::string key = RoomKey(room);
  std::vector<std::string> lines;
  bool met = false;
  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    const std::string& line = s.lines[i];
    // Left in front, that block would be the first to apply in KeywordsForRoom and would hide the
    // room's new keywords.
    if (line == kForumBlock) break;  // a forum-wide block gives way, with all after it
    if (line != key) {
      lines.push_back(line);
      continue;
    }
    met = true;
    lines.push_back(key);
    lines.insert(lines.end(), keywords.begin(), keywords.end());
    std::size_t next = i + 1;
    while (next < s.lines.size() && !IsBlockHead(s.lines[next])) ++next;  // the old keywords go
    // What follows the old block is copied unchanged, including any later block with the same
    // head.
    lines.insert(lines.end(), s.lines.begin() + static_cast<std::ptrdiff_t>(next), s.lines.end());
    break;
  }
  if (!met) {
    lines.push_back(key);
    lines.insert(lines.end(), keywords.begin(), keywords.end());
  }
  s.header = HeaderOf(code);
  // The new list is built apart and moved in last, because the loop still reads from the old lines
  // while it fills it.
  s.lines = std::move(lines);
  s.ended = true;
}

// Removes all sections with the exact header, duplicates included. Failing that, it removes the
// one section FindSection matches loosely, so a loose match never goes along with an exact one.
void RemoveForum(std::vector<TKeywordSection>& sections, std::string_view code) {
  const std::string exact = HeaderOf(code);
  const auto exactOnes = std::remove_if(sections.begin(), sections.end(),
                                        [&](const TKeywordSection& s) { return s.header == exact; });
  // When nothing matched, remove_if has moved no element, so the list is still intact for the
  // search below.
  if (exactOnes != sections.end()) {
    sections.erase(exactOnes, sections.end());
    return;
  }
  const int found = FindSection(sections, code);
  if (found >= 0) sections.erase(sections.begin() + found);
}

// An empty file gives an empty list, not nullopt, so callers can tell "no keywords yet" from a
// failed read.
std::optional<std::vector<TKeywordSection>> LoadKeywordFile(std::string_view path) {
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  return ParseKeywordFile(*bytes);
}

// The replacement takes effect at Commit, so returning early after a failed open or write leaves
// the earlier keyword file in place.
bool SaveKeywordFile(std::string_view path, const std::vector<TKeywordSection>& sections) {
  dosfs::TReplaceFile out(path, true);
  if (!out.IsOpen()) return false;
  if (!out.File().Write(FormatKeywordFile(sections))) return false;
  return out.Commit();
}

}  // namespace titleagent
