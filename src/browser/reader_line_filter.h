// The reader's line filter: hides the service's prompts and room-list lines, and collects the
// recipients of a broadcast mail ({LIST:...} lines) into the reader's own recipient file.
#pragma once

#include <string>
#include <string_view>

struct TReaderLineFilter {
  std::string area;           // area code of the log on display
  bool mailList = false;      // the `maillist` setting
  std::string recipientPath;  // this reader's recipient file (the broadcast list of its message)

  // 1 when the line is hidden, 0 when it is shown.
  //   "{LIST:ABC01234}" with mailList on: "ABC01234" is appended to recipientPath, hidden (shown
  //   when the file cannot be opened and no other rule hides it);
  //   "MES"/"INE": "CCS(N)>", "CCS(P)>", "MRE ROOM:" lines, the room list's head line
  //   ("－会議室" at 0-7 with "発言数" at 45-50) and its rows ('-' at 0, blanks at 1 and 10, '(' at
  //   14, ')' at 17, ':' at 18, at least 40 bytes) are hidden;
  //   "MAIL": "MAIL>" lines are hidden.
  int FilterReaderLine(std::string_view line) const;
};
