// Message, the library's text table: error texts, captions and texts (questions, notices and the
// page lines that captured pages are compared with), all CP932.
#pragma once

#include <string>

#include "resources/message_ids.h"

class Message {
 public:
  // The text of that number (names in dll/message_ids.h); a number without a text gives a short line naming the number, so a
  // missing entry never shows an empty box.
  std::string GetError(int n) const;
  std::string GetCaption(int n) const;
  std::string GetText(int n) const;

  // Whether the table has an entry (tests and callers that offer a fallback).
  static bool HasError(int n);
  static bool HasCaption(int n);
  static bool HasText(int n);
};
