// The line readers every text file of the system goes through: ReadLine and ReadViewLine.
#include <cstdio>

#include "helpers/line_reader.h"
#include "platform/text/cp932.h"

bool ReadLine(dosfs::TFile& stream, std::string& out) {
  out.clear();
  if (!stream) return false;
  out.reserve(kReadLineMax);
  while (true) {
    // Scan what the stream has buffered; fall back to one byte at a time to refill it.
    std::string_view buffered = stream.Buffered();
    if (!buffered.empty()) {
      std::string_view window = buffered.substr(0, kReadLineMax - out.size());
      std::size_t lf = window.find('\n');
      if (lf == std::string_view::npos) {
        out.append(window);
        stream.Consume(window.size());
        if (out.size() == kReadLineMax) return true;
        continue;
      }
      out.append(window.substr(0, lf));
      stream.Consume(lf + 1);
      if (out.size() == kReadLineMax - 1) {
        out.push_back('\n');  // a line feed that is the 511th byte stays in the piece
        return true;
      }
      if (!out.empty() && out.back() == '\r') out.pop_back();
      return true;
    }
    int c = stream.GetC();
    if (c == EOF) return !out.empty();  // an unterminated last line still counts
    out.push_back(static_cast<char>(c));
    // A longer line comes in pieces; a line feed that is the 511th byte stays in the piece.
    if (out.size() == kReadLineMax) return true;
    if (c == '\n') {
      out.pop_back();
      if (!out.empty() && out.back() == '\r') out.pop_back();
      return true;
    }
  }
}

bool ReadViewLine(dosfs::TFile& stream, std::string& out) {
  constexpr std::size_t kColumns = 80;
  out.clear();
  if (!stream) return false;
  std::FILE* f = stream.Stream();
  std::size_t column = 0;
  bool leadPending = false;
  while (true) {
    int c = getc_unlocked(f);
    if (c == EOF) return !out.empty();
    if (c == '\t' && !leadPending) {
      out.append(4, ' ');
      column += 4;
    } else {
      out.push_back(static_cast<char>(c));
      ++column;
      if (leadPending) leadPending = false;
      else if (cp932::IsLeadByte(static_cast<unsigned char>(c))) leadPending = true;
    }
    if (column >= kColumns) {
      if (leadPending) {
        int trail = getc_unlocked(f);  // never split a two-byte character
        if (trail != EOF) out.push_back(static_cast<char>(trail));
      } else if (out.back() == '\r') {
        int lf = getc_unlocked(f);
        if (lf != '\n' && lf != EOF) std::ungetc(lf, f);  // only a line feed belongs to this line
        out.pop_back();
      }
      if (!out.empty() && out.back() == '\n') {
        out.pop_back();
        if (!out.empty() && out.back() == '\r') out.pop_back();
      }
      return true;
    }
    if (c == '\n') {
      out.pop_back();
      if (!out.empty() && out.back() == '\r') out.pop_back();
      return true;
    }
  }
}
