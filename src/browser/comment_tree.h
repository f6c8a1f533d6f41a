// The comment trees of a room: each chosen thread root with every message of the title file that
// comments on a message already in its tree, indented by depth and drawn with box-drawing
// connectors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One record of a title file, as the tree reads it.
struct TTreeRecord {
  std::string header;       // the message header line
  std::uint32_t number = 0; // the decimal value before its first "/"
  std::uint32_t target = 0; // the number of the message it comments on (line 2), 0 for none
};

// Every record of a title file (three lines each); nullopt when the file cannot be opened.
std::optional<std::vector<TTreeRecord>> ReadTreeRecords(const std::string& titlePath);

struct TTreeLine {
  std::string text;           // as the tree shows it; a separator is " "
  int level = 0;              // depth below the root; 0 for a root and a separator
  std::uint32_t number = 0;   // the message; 0 for a separator
  bool selected = false;      // a message of the newest batch
};

inline constexpr std::size_t kMaxTreeLines = 800;

struct TCommentTree {
  std::vector<TTreeLine> lines;
  bool tooBig = false;  // 800 lines were reached: no further line was added
};

// The tree of each root in turn, a separator line before every tree but the first; a root that no
// record carries gives nothing. Below a root every record that comments on a message already in the
// tree is placed after that message's subtree, one level deeper, in the order of the title file.
// Lines: mark ("★" for `lastRead`, else "　"), one connector per level ("├" or "└" in the line's own
// column, "│" or "　" in an ancestor's), the number ("%u") and the header after its number and sender
// ID (at most 59 bytes, cut at a character boundary). Lines whose batch number is `batch` come up
// selected.
//   root 10, 11 -> 10, 12 -> 10, 13 -> 11:  "　10 ...", "　├11 ...", "　│└13 ...", "　└12 ..."
TCommentTree BuildCommentTree(const std::vector<TTreeRecord>& records, const std::vector<std::uint32_t>& roots,
                              std::uint32_t lastRead, std::uint32_t batch);

// The header after its first two words (number and sender ID), blanks skipped, at most 59 bytes.
std::string_view TreeRemainder(std::string_view header);
