// Small text routines on list and settings lines: key=value, numbers, sender IDs, substring tests.
#include "helpers/text_routines.h"

#include <algorithm>

#include "platform/text/cp932.h"

std::string_view GetIniKey(std::string_view line) { return line.substr(0, line.find('=')); }

std::string_view GetIniValue(std::string_view line) {
  std::size_t eq = line.find('=');
  return eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
}

std::uint16_t ReadLeadingNumber(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  std::uint32_t value = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
    value = (value * 10 + static_cast<std::uint32_t>(line[i] - '0')) & 0xFFFFu;  // 16 bits, as stored
  return static_cast<std::uint16_t>(value);
}

namespace {

std::string_view WordAt(std::string_view line, std::size_t pos) {
  if (pos >= line.size()) return {};
  std::string_view rest = line.substr(pos);
  return rest.substr(0, rest.find(' '));
}

std::size_t SkipBlanks(std::string_view line, std::size_t pos) {
  while (pos < line.size() && line[pos] == ' ') ++pos;
  return pos;
}

std::size_t SkipWord(std::string_view line, std::size_t pos) {
  while (pos < line.size() && line[pos] != ' ') ++pos;
  return pos;
}

}  // namespace

std::string ExtractSenderId(std::string_view line, std::string_view area) {
  if (area == "BUL") return std::string(WordAt(line, 6));  // board lines: the ID starts at byte 6
  if (area == "MAIL") {
    if (line.size() <= 22) return {};
    return std::string(WordAt(line.substr(0, 30), 22));  // bytes 22-29
  }
  if (area == "PARTY") {
    std::size_t close = line.find(']');
    if (close == std::string_view::npos) return {};
    return std::string(WordAt(line, SkipBlanks(line, close + 1)));
  }
  // Conference rooms (title lines "1234 ABCD1234 96/05/12 ..." and header lines "00012/00034 ABCD1234 ...")
  // and every other area: the second word of the line.
  std::size_t pos = SkipBlanks(line, 0);
  pos = SkipBlanks(line, SkipWord(line, pos));
  return std::string(WordAt(line, pos));
}

bool ContainsText(std::string_view pattern, std::string_view text) {
  if (pattern.empty() || text.empty() || text.size() < pattern.size()) return false;
  return text.find(pattern) != std::string_view::npos;
}

bool BeginsWithText(std::string_view prefix, std::string_view text) {
  return text.starts_with(prefix);
}

bool MatchKeyword(std::string_view keywordLine, std::string_view title) {
  // A keyword matches where it occurs in the title on a character boundary: a one-byte keyword
  // must not match the trail byte of a two-byte character.
  if (keywordLine.empty() || title.size() < keywordLine.size()) return false;
  for (std::size_t i = 0; i + keywordLine.size() <= title.size();) {
    if (title.compare(i, keywordLine.size(), keywordLine) == 0) return true;
    i += (cp932::IsLeadByte(title[i]) && i + 1 < title.size()) ? 2 : 1;
  }
  return false;
}

std::string ExtractFileName(std::string_view line) {
  for (std::string_view ext : {".LZH", ".ZIP", ".ARC", ".ISH"}) {
    std::size_t at = line.rfind(ext);
    if (at == std::string_view::npos) continue;
    std::size_t end = at + ext.size();       // one past the last letter of the extension
    std::size_t start = end > 12 ? end - 12 : 0;  // at most twelve characters
    // The name begins after the last colon or blank (ASCII or full-width) before the extension.
    for (std::size_t i = 0; i < at;) {
      std::size_t len = (cp932::IsLeadByte(line[i]) && i + 1 < line.size()) ? 2 : 1;
      std::string_view ch = line.substr(i, len);
      if (ch == ":" || ch == " " || ch == "：" || ch == "　") start = std::max(start, i + len);
      i += len;
    }
    if (cp932::IsTrailByteAt(line, start)) ++start;  // never begin inside a two-byte character
    return std::string(line.substr(start, end - start));
  }
  return {};
}

std::vector<TTextLine> SplitLinesWithEnds(std::string_view bytes) {
  std::vector<TTextLine> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::size_t cut = end == std::string_view::npos ? bytes.size() : end + 1;
    const std::string_view whole = bytes.substr(0, cut);
    std::string_view text = whole;
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    lines.push_back({text, whole});
    bytes.remove_prefix(cut);
  }
  return lines;
}
