// The reader's line actions on a single selected line: a run of "%" lines is offered for the MOK
// file (its fetch instructions only), and a "{\...}" link opens the link follower.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A link as the link follower takes it; each field at most 12 characters.
struct TLinkRecord {
  std::string forumCode;  // checked: 1-8 letters, digits or '_'
  std::string topicPath;  // "2,3", or empty outside a topic
  std::string areaText;   // area word, blank, room number: "MES 7", "BUL 3"
  std::string numbers;    // "123" or "12,15"
};

// What the reader does for the line actions: its list, its message boxes, the link follower.
class TLineActionHost {
 public:
  virtual ~TLineActionHost() = default;
  virtual void DeselectLine(int index) = 0;
  // Shows the lines that would be added to the MOK file and asks prompt text 35 (caption 3,
  // MB_YESNO | MB_ICONQUESTION); true on IDYES.
  virtual bool ConfirmMokLines(const std::vector<std::string>& lines) = 0;
  // Opens TLinkDialog with the reader as parent (template by size class) and registers it.
  virtual void OpenLinkFollower(const TLinkRecord& link) = 0;
};

enum class TLineAction {
  None,             // not exactly one line selected, or a line without an action
  MokAdded,         // the confirmed lines were appended to the MOK file
  MokDeclined,      // the member answered No
  MokFailed,        // the MOK file could not be opened or written (error text 1, caption 1)
  NoInstructions,   // the "%" run holds no fetch instruction with a valid forum code
  LinkOpened,
  LinkIncomplete,   // the link lacks its closing parts: nothing happens
  LinkRefused,      // a field of the link is not valid (forum code, room, numbers)
};

// Runs the action of the single selected line of `lines` (the reader's list). A "%" run offers
// the fetch blocks among its lines (without their "%", as mok::FetchBlockLines finds them) and
// appends the confirmed ones to the MOK file of mokDirectory (the `mokpath` setting) in text mode.
TLineAction RunLineAction(const std::vector<std::string>& lines, const std::vector<int>& selection,
                          std::string_view mokDirectory, TLineActionHost& host);

enum class TLinkParse { Ok, Incomplete, Refused };
// Cuts the link that starts at the first "{\" of text:
//   "{\FABC\MES 7\123}" -> FABC, "", "MES 7", "123"
//   "{\FABC\TPC 2,3\MES 4\12}" -> FABC, "2,3", "MES 4", "12"
TLinkParse ParseLink(std::string_view text, TLinkRecord& link);
