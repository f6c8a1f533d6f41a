// TAutoSetup, the library's log registrar: fed a captured session log line by line, it registers the
// forums it finds in the settings' forum table, with their conference rooms and libraries.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

class TCominit;
class TInitial;

// What a session capture looks like to the registrar (the service's dialect). A forum page is every
// line between one prompt and the "FORUM>" prompt that ends it; the line right before "FORUM>" is the
// forum's title line, whose last word is the code:
//   TOP>GO FABC                                        <- the prompt that opened the page
//   ＡＢＣフォーラム                         FABC     <- title line
//    1.お知らせ   2.掲示板   3.電子会議              <- the entry page's mark
//   番号　発言 (未読) 　最新　　会議室名               <- room list: number 0-1, unread 12-15
//    1      12 (   3) 96/05/07 雑談
//   ＡＢＣフォーラム                         FABC     <- title line again
//   FORUM>LIB                                          <- ends the page (the member's next command)
// A library list page ("番号　総数　登録済　最新　　ライブラリ名", the number in the first four bytes)
// ends the same way. "more>" lines are paging and are dropped.
class TAutoSetup {
 public:
  // `com.ini` is the settings object the forums go into. `skipRooms`, `skipLibraries`: register no
  // rooms / no libraries. The last argument is kept for the library's call shape and unused.
  TAutoSetup(TCominit& com, bool skipRooms, bool skipLibraries, int reserved = 0);
  // Ends the registration: the access titles are rebuilt from the forum table.
  ~TAutoSetup();
  TAutoSetup(const TAutoSetup&) = delete;
  TAutoSetup& operator=(const TAutoSetup&) = delete;

  // Takes one line of the capture (without its line end).
  void CheckLine(std::string_view line);

  // The forum codes registered (in the order met) and the codes refused: not a forum code, or one
  // that would read as another instruction in the MOK file. A code is never a folder or slot before
  // it passed the check.
  const std::vector<std::string>& Registered() const { return registered_; }
  const std::vector<std::string>& Refused() const { return refused_; }
  // True when a forum was met that the full forum table could not take.
  bool TableFull() const { return tableFull_; }

 private:
  void ForumPage(std::string_view titleLine);
  // The slot of the code, registering the forum when new; -1 when it cannot be registered.
  int Register(const std::string& code, std::string_view titleLine);
  void TakeRooms(int slot);
  void TakeLibraries(int slot);
  // Writes <logpath>/<code>.frm or .lib from the page when there is none (a placeholder menu file
  // is replaced by the real entry page).
  void KeepPage(const std::string& path, bool replacePlaceholder) const;

  TInitial& settings_;
  bool skipRooms_;
  bool skipLibraries_;
  std::string pageHead_;            // the prompt line that opened the page
  std::vector<std::string> page_;   // the lines since that prompt
  std::vector<std::string> registered_;
  std::vector<std::string> refused_;
  std::set<std::string> seenRefused_;
  bool tableFull_ = false;
};
