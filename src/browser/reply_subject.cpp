// Counting the replies a subject already carries.
#include "browser/reply_subject.h"

#include <cstdio>

#include "platform/text/cp932.h"

namespace {

// Counts are kept far below what an int holds, whatever digits a subject carries.
constexpr long kCountLimit = 99999;

// "RE" at or after `from`, never starting on the trail byte of a two-byte character.
std::size_t FindRe(std::string_view upper, std::size_t from) {
  for (std::size_t i = 0; i + 1 < upper.size();) {
    if (i >= from && upper[i] == 'R' && upper[i + 1] == 'E') return i;
    i += cp932::IsLeadByte(upper[i]) ? 2 : 1;
  }
  return std::string_view::npos;
}

// The decimal value of the leading digits (after blanks), 0 without any.
long LeadingCount(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > kCountLimit) value = kCountLimit;
  }
  return value;
}

}  // namespace

std::string MakeReplySubject(std::string_view subject, bool commentHead) {
  const std::string upper = cp932::ToUpperAscii(subject);
  const std::string plain = "RE:" + std::string(subject);
  if (FindRe(upper, 0) == std::string_view::npos) return plain;
  long count = 0;
  std::string_view rest;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t re = FindRe(upper, pos);
    if (re == std::string_view::npos) break;
    const std::size_t c = re + 2;
    const std::size_t colon = cp932::FindChar(upper, ':', c);
    if (c < upper.size() && upper[c] == '^') {
      count += LeadingCount(std::string_view(upper).substr(c + 1, colon == std::string::npos ? std::string::npos : colon - c - 1));
      pos = colon == std::string::npos ? upper.size() : colon + 1;
    } else if (c < upper.size() && upper[c] == ':') {
      count += 1;
      pos = c + 1;
    } else {
      if (colon == std::string::npos) break;
      count += LeadingCount(std::string_view(upper).substr(c, colon - c));
      pos = colon + 1;
    }
    if (count > kCountLimit) count = kCountLimit;
    rest = subject.substr(pos);
  }
  if (count <= 0) return plain;
  char head[24];
  std::snprintf(head, sizeof head, commentHead ? "RE^%ld:" : "RE%ld:", count + 1);
  return head + std::string(rest);
}
