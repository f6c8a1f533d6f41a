// Message, the library's text table: error texts, captions and texts (questions, notices and the
// page lines that captured pages are compared with), all CP932.
#pragma once

#include <string>

class Message {
 public:
  // The text of that number; a number without a text gives a short line naming the number, so a
  // missing entry never shows an empty box.
  std::string GetError(int n) const;
  std::string GetCaption(int n) const;
  std::string GetText(int n) const;

  // Numbers the library itself uses.
  enum : int {
    kErrorWindowListFull = 200,  // error text: the owner's window list has no free entry
  };
  // Whether the table has an entry (tests and callers that offer a fallback).
  static bool HasError(int n);
  static bool HasCaption(int n);
  static bool HasText(int n);
};
