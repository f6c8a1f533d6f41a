// Expanding the "%" codes of the header and footer templates.
#include "browser/answer_templates.h"

#include <cstdio>

#include "platform/text/cp932.h"

namespace {

// Appends `piece` while the text has room; false once it is full (the piece then cut at a
// character boundary).
bool Append(std::string& out, std::string_view piece) {
  // Cannot wrap below zero, because this function never lets the text grow past the limit.
  const std::size_t room = kTemplateTextMax - out.size();
  if (piece.size() <= room) {
    out.append(piece);
    // A piece that fits exactly also returns false, so the caller stops at 511 bytes.
    return out.size() < kTemplateTextMax;
  }
  out.append(cp932::SafeCut(piece, room));
  return false;
}

std::string CodeText(char code, const TTemplateValues& v) {
  char text[32];
  switch (code) {
    case 'D':
      // tm_year counts from 1900 and tm_mon from 0: 96, 4 and 7 give "1996/05/07".
      std::snprintf(text, sizeof text, "%d/%02d/%02d", v.now.tm_year + 1900, v.now.tm_mon + 1, v.now.tm_mday);
      return text;
    case 'T':
      std::snprintf(text, sizeof text, "%02d:%02d", v.now.tm_hour, v.now.tm_min);
      return text;
    case 'F': return v.forumCode;
    case 'H': return v.handle;
    case 'I': return v.id;
    case 'M':
      std::snprintf(text, sizeof text, "MES %d", v.roomNumber);
      return text;
    case 'N': return v.number;
    default: return {};
  }
}

}  // namespace

std::string ExpandTemplate(std::string_view tpl, const TTemplateValues& values) {
  std::string out;
  for (std::size_t i = 0; i < tpl.size();) {
    const char c = tpl[i];
    if (c == '\r') {
      ++i;
      continue;
    }
    if (c == '%') {
      if (i + 1 >= tpl.size()) break;
      // A code without text appends nothing, and expansion goes on.
      if (!Append(out, CodeText(tpl[i + 1], values))) break;
      i += cp932::IsLeadByte(tpl[i + 1]) && i + 2 < tpl.size() ? 3 : 2;  // "%" before a two-byte character drops it whole
      continue;
    }
    // Both bytes of a character go in together, so the cut at the limit can drop it whole. A lead
    // byte that ends the template is passed on alone.
    const std::size_t length = cp932::IsLeadByte(c) && i + 1 < tpl.size() ? 2 : 1;
    if (!Append(out, tpl.substr(i, length))) break;
    i += length;
  }
  return out;
}

std::string ExpandHeaderTemplate(std::string_view tpl, TTemplateValues values) { return ExpandTemplate(tpl, values); }

std::string ExpandFooterTemplate(std::string_view tpl, TTemplateValues values, std::string_view ownHandle,
                                 std::string_view ownId) {
  // `values` is the function's own copy, so the caller's set still holds the sender's handle and
  // ID for the header.
  values.handle = std::string(ownHandle);
  values.id = std::string(ownId);
  return ExpandTemplate(tpl, values);
}
