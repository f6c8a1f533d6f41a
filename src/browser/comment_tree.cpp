// Building and drawing the comment trees.
#include "browser/comment_tree.h"

#include <algorithm>
#include <cstdio>

#include "browser/title_file_reader.h"
#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"
#include "store/header_lines.h"

namespace {

// Turns a title file into comment trees drawn as text lines. ReadTreeRecords reads the file as
// groups of three lines, and BuildCommentTree places each reply below the message it answers, one
// tree per requested root. DrawTree adds the mark and connectors once a tree's lines have their
// final order. The trees share one list with a size limit, and tooBig tells that the limit cut it
// short.
constexpr std::size_t kRemainderMax = 59;
constexpr std::string_view kCurrent = "★";
constexpr std::string_view kBlank = "　";
constexpr std::string_view kSeparator = " ";

std::size_t SkipBlanks(std::string_view s, std::size_t i) {
  while (i < s.size() && s[i] == ' ') ++i;
  return i;
}

std::size_t SkipWord(std::string_view s, std::size_t i) {
  while (i < s.size() && s[i] != ' ') ++i;
  return i;
}

// Number text and remainder, without mark and connectors.
std::string PlainText(const TTreeRecord& record) {
  char number[16];
  std::snprintf(number, sizeof number, "%u", record.number);
  std::string text = number;
  text += ' ';
  text += TreeRemainder(record.header);
  return text;
}

bool InBatch(const TTreeRecord& record, std::uint32_t batch) {
  return static_cast<std::uint32_t>(BatchNumberOf(record.header)) == batch;
}

// Mark and connectors for the lines of one tree, [first, lines.size()): the first is its root.
void DrawTree(std::vector<TTreeLine>& lines, std::size_t first, std::uint32_t lastRead) {
  int deepest = 0;
  for (std::size_t i = first; i < lines.size(); ++i) deepest = std::max(deepest, lines[i].level);
  // next[v]: the level of the first following line whose level is at most v, -1 for none. Walking
  // up from the last line, the line just passed is that first line for every v from its level on.
  std::vector<int> next(static_cast<std::size_t>(deepest) + 1, -1);
  for (std::size_t i = lines.size(); i-- > first;) {
    TTreeLine& line = lines[i];
    std::string drawn(line.number == lastRead && lastRead != 0 ? kCurrent : kBlank);
    for (int v = 1; v <= line.level; ++v) {
      // Example with levels 0, 1, 2, 1: the last line gets "└", the level 2 line gets "│└" because
      // a level 1 line still follows, and the first level 1 line gets "├".
      const bool sibling = next[static_cast<std::size_t>(v)] == v;
      if (v == line.level) {
        drawn += sibling ? "├" : "└";
      } else {
        drawn += sibling ? "│" : "　";
      }
    }
    line.text = drawn + line.text;
    // Entries below this level stay as they are, because lines higher up still need them for their
    // outer connectors.
    for (int v = line.level; v <= deepest; ++v) next[static_cast<std::size_t>(v)] = line.level;
  }
}

}  // namespace

std::string_view TreeRemainder(std::string_view header) {
  std::size_t i = SkipBlanks(header, 0);
  // Steps over the second word as well. With fewer than three words the position ends at the size
  // of the header, and the remainder is empty.
  i = SkipBlanks(header, SkipWord(header, i));
  i = SkipBlanks(header, SkipWord(header, i));
  return cp932::SafeCut(header.substr(i), kRemainderMax);
}

std::optional<std::vector<TTreeRecord>> ReadTreeRecords(const std::string& titlePath) {
  dosfs::TFile file = dosfs::TFile::Open(titlePath, "rb");
  if (!file) return std::nullopt;
  std::vector<TTreeRecord> records;
  TTitleFileReader reader(file);
  std::string_view header, target, offset;
  while (reader.Next(header)) {
    TTreeRecord record;
    record.header.assign(header);
    // A line's view lasts only until the next one is read.
    if (!reader.Next(target)) break;
    record.target = static_cast<std::uint32_t>(LeadingDecimal(target));
    // The third line is read only to reach the next record; a record cut off by the end of the
    // file is dropped.
    if (!reader.Next(offset)) break;
    // A negative result becomes 0 instead of a huge unsigned number.
    record.number = static_cast<std::uint32_t>(std::max(0, MessageNumberOf(record.header)));
    records.push_back(std::move(record));
  }
  return records;
}

TCommentTree BuildCommentTree(const std::vector<TTreeRecord>& records, const std::vector<std::uint32_t>& roots,
                              std::uint32_t lastRead, std::uint32_t batch) {
  TCommentTree tree;
  std::vector<TTreeLine>& lines = tree.lines;
  // Must be asked before each line is added; a refusal also sets tooBig.
  const auto room = [&tree, &lines]() {
    if (lines.size() < kMaxTreeLines) return true;
    tree.tooBig = true;
    return false;
  };
  for (std::uint32_t root : roots) {
    const auto found = std::find_if(records.begin(), records.end(), [root](const TTreeRecord& r) { return r.number == root; });
    // A root without a record is skipped before the separator is added, so it leaves no gap.
    if (found == records.end()) continue;
    if (!lines.empty()) {
      if (!room()) break;
      lines.push_back(TTreeLine{std::string(kSeparator), 0, 0, false});
    }
    if (!room()) break;
    const std::size_t first = lines.size();
    lines.push_back(TTreeLine{PlainText(*found), 0, root, InBatch(*found, batch)});
    // One pass in file order: a reply finds its place only if its target is already in this tree,
    // so replies to replies depend on the target's record coming first.
    for (const TTreeRecord& record : records) {
      if (record.target == 0) continue;
      std::size_t parent = first;
      while (parent < lines.size() && lines[parent].number != record.target) ++parent;
      if (parent == lines.size()) continue;
      if (!room()) break;
      const int level = lines[parent].level;
      // Passes everything below the parent, so a new reply lands after its earlier siblings and
      // their replies. With levels 0, 1, 2, 1, a reply to the second line goes in at index 3 with
      // level 2.
      std::size_t at = parent + 1;
      while (at < lines.size() && lines[at].level > level) ++at;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                   TTreeLine{PlainText(record), level + 1, record.number, InBatch(record, batch)});
    }
    // Runs once per tree, as it puts the connectors in front of the text. It comes before the
    // tooBig test so that a tree cut short is drawn too.
    DrawTree(lines, first, lastRead);
    if (tree.tooBig) break;
  }
  return tree;
}
