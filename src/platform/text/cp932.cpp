// Shift-JIS byte-string helpers and the iconv conversion to and from UTF-8.
#include "platform/text/cp932.h"

#include <cerrno>
#include <iconv.h>

namespace cp932 {
namespace {

// Owns one iconv descriptor.
class TIconv {
 public:
  TIconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~TIconv() {
    if (ok()) iconv_close(cd_);
  }
  // A copy would close the same descriptor a second time.
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;
  // iconv_open reports failure as -1 cast to the handle type, not as null. The destructor and
  // every user of the class go by this test.
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Length of the character that starts at i: 2 for a lead byte with a byte after it, else 1.
std::size_t CharLength(std::string_view s, std::size_t i) {
  return (IsLeadByte(s[i]) && i + 1 < s.size()) ? 2 : 1;
}

enum class Stop { Done, Invalid, Incomplete, Failed };

// Converts as much of in as possible, appending to out; leaves `in` at the point where it stopped.
Stop Convert(const TIconv& cv, std::string_view& in, std::string& out) {
  char buffer[4096];
  while (true) {
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    std::size_t r = iconv(cv.get(), in.empty() ? nullptr : &src, &srcLeft, &dst, &dstLeft);
    // Saved at once, because the append below may allocate and change errno.
    int err = errno;
    // Even a failed call may have converted something first, so its output is kept before the
    // error is looked at.
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    // srcLeft counts the bytes not yet consumed. Dropping the others lets the next pass, or the
    // caller, go on exactly at the stop.
    in.remove_prefix(in.size() - srcLeft);
    if (r != static_cast<std::size_t>(-1)) {
      if (in.empty()) return Stop::Done;
      continue;
    }
    // The buffer is merely full. Its bytes are already in out, so the next pass reuses it for the
    // rest.
    if (err == E2BIG) continue;
    if (err == EILSEQ) return Stop::Invalid;
    if (err == EINVAL) return Stop::Incomplete;
    return Stop::Failed;
  }
}

}  // namespace

// The byte's own value can't decide this, since trail bytes share values with letters and lead
// bytes. The walk either lands on i, where a character starts, or steps over it: in 83 5C with i =
// 1 it goes from 0 to 2, so byte 1 is a trail byte.
bool IsTrailByteAt(std::string_view s, std::size_t i) {
  if (i >= s.size()) return false;
  std::size_t pos = 0;
  while (pos < i) pos += CharLength(s, pos);
  return pos > i;
}

// Walks whole characters and stops before the one that would pass n. For the bytes 83 5C 41, n = 1
// gives 0 and n = 2 gives 2.
std::size_t SafeCutLength(std::string_view s, std::size_t n) {
  if (n >= s.size()) return s.size();
  std::size_t pos = 0;
  while (pos < n) {
    std::size_t len = CharLength(s, pos);
    if (pos + len > n) break;
    pos += len;
  }
  return pos;
}

std::string_view SafeCut(std::string_view s, std::size_t n) { return s.substr(0, SafeCutLength(s, n)); }

std::size_t FindChar(std::string_view s, char c, std::size_t pos) {
  // Starts at 0 even for a later pos, because pos may lie inside a two-byte character and a walk
  // begun there would pair the bytes wrongly.
  for (std::size_t i = 0; i < s.size(); i += CharLength(s, i))
    if (i >= pos && s[i] == c && CharLength(s, i) == 1) return i;
  return std::string_view::npos;
}

// Walks forward and keeps the latest match, as character boundaries can't be told reliably from
// the end backwards.
std::size_t FindLastChar(std::string_view s, char c) {
  std::size_t found = std::string_view::npos;
  for (std::size_t i = 0; i < s.size(); i += CharLength(s, i))
    if (s[i] == c && CharLength(s, i) == 1) found = i;
  return found;
}

namespace {
template <typename F>
std::string MapAscii(std::string_view s, F f) {
  std::string out(s);
  for (std::size_t i = 0; i < out.size();) {
    // Measured before the byte is changed. f must not turn a single byte into a lead byte, or the
    // text would pair differently afterwards; Upper and Lower touch only ASCII letters.
    std::size_t len = CharLength(out, i);
    if (len == 1) out[i] = f(out[i]);
    i += len;
  }
  return out;
}
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string ToUpperAscii(std::string_view s) { return MapAscii(s, Upper); }
std::string ToLowerAscii(std::string_view s) { return MapAscii(s, Lower); }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size();) {
    // Measuring a alone is enough: everything before i has matched, so b has its boundaries at the
    // same places.
    std::size_t len = CharLength(a, i);
    if (len == 2) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
    } else if (Upper(a[i]) != Upper(b[i])) {
      return false;
    }
    i += len;
  }
  return true;
}

std::size_t DisplayWidth(std::string_view s) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t len = CharLength(s, i);
    width += len;  // two bytes, two cells
    i += len;
  }
  return width;
}

std::string ToUtf8(std::string_view sjis) {
  if (IsAscii(sjis)) return std::string(sjis);
  std::string out;
  // A guess at two bytes becoming three. Half-width katakana grow from one byte to three, so the
  // string may still have to grow.
  out.reserve(sjis.size() * 3 / 2);
  TIconv cv("UTF-8", "CP932");
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
  if (!cv.ok()) {
    // Without a converter the text is taken byte by byte, so a trail byte in the ASCII range shows
    // as itself: 83 5C becomes U+FFFD and a backslash.
    for (char c : sjis) {
      if (static_cast<unsigned char>(c) < 0x80) out += c;
      else out += kReplacement;
    }
    return out;
  }
  std::string_view rest = sjis;
  while (!rest.empty()) {
    Stop stop = Convert(cv, rest, out);
    if (stop == Stop::Done) break;
    out += kReplacement;
    if (stop != Stop::Invalid) break;  // incomplete character at the end, or a hard failure
    // Skips just the one byte, since the next may start a valid character.
    rest.remove_prefix(1);
    // Null arguments put the descriptor back in its initial state before the conversion resumes.
    iconv(cv.get(), nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

std::optional<std::string> FromUtf8(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  TIconv cv("CP932", "UTF-8");
  if (!cv.ok()) return std::nullopt;
  std::string out;
  out.reserve(utf8.size());
  std::string_view rest = utf8;
  // One bad or unmappable character discards the whole result, unlike ToUtf8, which marks it and
  // goes on.
  if (Convert(cv, rest, out) != Stop::Done) return std::nullopt;
  return out;
}

bool IsValid(std::string_view s) {
  if (IsAscii(s)) return true;
  TIconv cv("UTF-8", "CP932");
  if (!cv.ok()) return false;
  // The converted text is thrown away; only whether the conversion reached the end matters.
  std::string sink;
  std::string_view rest = s;
  return Convert(cv, rest, sink) == Stop::Done;
}

}  // namespace cp932
