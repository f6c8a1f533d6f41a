// The raw log import: a session captured by any terminal program is read line by line, the areas the
// member visited are recognised from the service's prompts and menu lines, and the captured messages
// are appended to the body files of the log store that a patrol fills.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dosfs/file.h"

class TInitial;

namespace rawlog {

// Where in the service the captured lines come from.
enum TLogArea : int {
  kMail = 0,
  kForumRoom = 1,
  kServiceBoard = 2,
  kHomeParty = 3,
  kPatio = 4,
  kForumBoard = 5,
  kBilling = 6,
  kClipping = 7,
  kWeeklyNews = 8,
  kNetnews = 9,
};

// 1 when the line is a message header in the shape of the area's logs (mail "MAIL", rooms and
// netnews "MES", boards "BUL", home parties "PARTY", patios "PATIO", billing "BILL", clipping "CLIP",
// weekly news "TPB" or "NEWS"), else 0.
int ClassifyLogLine(std::string_view line, int area);

// The state machine of one import; feed it the log's lines in order, then Finish. Files are opened
// under the settings' logpath for appending in text mode; no folder is ever created.
class TRawLogImporter {
 public:
  explicit TRawLogImporter(const TInitial& settings);
  ~TRawLogImporter() { Finish(); }
  TRawLogImporter(const TRawLogImporter&) = delete;
  TRawLogImporter& operator=(const TRawLogImporter&) = delete;

  void Line(std::string_view line);
  // Closes the output; the counts stay readable.
  void Finish();

  int LinesWritten() const { return linesWritten_; }
  int FilesOpened() const { return filesOpened_; }
  bool WriteFailed() const { return writeFailed_; }

 private:
  enum class TPending { None, BoardNumber, SubBoardNumber, ClipFolder, NetnewsLevel };

  void Step(std::string_view line);
  void StateMenu(std::string_view line);
  void StateEntered(std::string_view line);
  void StateTwo(std::string_view line);
  void StateThree(std::string_view line);
  void StateFour(std::string_view line);
  void Tail(std::string_view line);

  // The entry of an area (menu steps 1-4); true when the line started one.
  bool EnterArea(std::string_view line);
  // Room lines of a forum (menu step 5); true when the line named a room or the board.
  bool RoomLine(std::string_view line, bool closeOutput);
  // "＞" lines: the number from byte 2 on, or, for a line that is only "＞", the next line's.
  bool NumberLine(std::string_view line, TPending pending, int& target);
  void TakePending(std::string_view line);

  void CloseOutput();
  // Opens the path for appending and makes it the output, then returns to the menu state; a failed
  // open (or an empty path) forgets the output path, so nothing lands in another area's file.
  void Open(const std::string& path);
  std::string RoomPath(int room) const;
  std::string NetnewsPath() const;
  void Write(std::string_view line);

  const TInitial& settings_;
  int state_ = 0;
  int area_ = kMail;
  int number_ = 0;
  int savedBoard_ = 0;
  std::string forumCode_;  // empty while the last forum title gave no valid code
  std::array<int, 5> levels_{};
  std::size_t levelCount_ = 0;
  std::string previous_;
  std::string outputPath_;
  dosfs::TFile output_;
  TPending pending_ = TPending::None;
  int linesWritten_ = 0;
  int filesOpened_ = 0;
  bool writeFailed_ = false;
};

enum class TRawLogStatus { Done, CannotOpenLog };

struct TRawLogResult {
  TRawLogStatus status = TRawLogStatus::Done;
  int linesWritten = 0;
  int filesOpened = 0;
  bool writeFailed = false;  // a line could not be written into a store file
};

// Imports the captured log at dosPath (read with the shared line reader) into the store.
TRawLogResult ImportRawLog(std::string_view dosPath, const TInitial& settings);

}  // namespace rawlog
