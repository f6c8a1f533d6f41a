// TPatrolCore, the one patrol of both front doors (the engine window and the outside terminal's
// stand-in): it reads the patrol file and the reservations, logs in, fetches mail, carries out the
// service-level MOK lines, visits each forum with its destination file, writes the store and the
// records, and logs out. It owns no socket and never waits: the front door hands it what came
// from the service and sends what it gives back, so it runs from a timer tick as well as from a
// loop.
#pragma once

#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dll/engine/answer_reader.h"
#include "dll/engine/area_store.h"
#include "dll/engine/patrol_plan.h"
#include "dll/engine/patrol_records.h"
#include "dll/engine/patrol_store.h"
#include "dll/engine/reservation_file.h"

namespace engine {

struct TMemberLogin {
  std::string id;
  std::string password;  // never logged or shown
};

struct TPatrolConfig {
  std::string patrolFile;       // ttlmok.
  std::string mokDirectory;     // mok. and the destination files
  std::string logPath;          // the store, when the patrol file names none (first-run layout)
  std::string downloadPath;     // "" = <log>/download
  std::string recordFolder;     // crowded.log, checkmok.log, error.log ("" = the current directory)
  std::string errorLogPath;     // "" = error.log in recordFolder
  std::string transcriptPath;   // "" = no transcript
  bool transcriptFresh = true;  // the transcript starts anew (else it is appended to)
  std::string sessionRecordPath;  // "" = no session record
  TMemberLogin members[2];      // member ID 1 and 2
  std::string address;          // "host:port", for the records
  int answerTimeoutMs = 60000;  // a patrol waits this long for an answer before it gives up
  bool updateEngineIni = true;  // lembrak.ini records the last patrol
  // The mail groups' address books in group order (group n = entry n-1): fetched mail also goes to
  // mailid<NN>.log of the first group listing its sender; with `mailOthers`, the rest to mailid99.log.
  std::vector<std::string> mailGroupFiles;
  bool mailOthers = false;
  // The front door runs execute.scr itself (the outside terminal); else *SCRIPTSTART and *SCRIPTEND
  // are reported as not carried out.
  bool runsExtraScript = false;
};

// Why a patrol ended.
enum class TPatrolEnd {
  Done,
  NoPatrolFile,    // ttlmok. cannot be read
  NoMember,        // no member ID or password for the ID the patrol file names
  ConnectFailed,   // the service cannot be reached
  LoginRefused,    // the service refused the ID or the password
  LineDropped,     // the connection ended in the middle
  NoAnswer,        // the service stopped answering
  Unexpected,      // an answer that does not read as the service's page
  StoreFailed,     // a store file could not be written (a full disk)
  Stopped,         // the member stopped the patrol
};

struct TProgress {
  std::string area;      // forum code, "MAIL", ""
  int room = 0;
  int messages = 0;      // bodies and mails fetched so far
  std::uint64_t bytes = 0;  // bytes received
};

class TPatrolCore {
 public:
  explicit TPatrolCore(TPatrolConfig config);
  ~TPatrolCore();
  TPatrolCore(const TPatrolCore&) = delete;
  TPatrolCore& operator=(const TPatrolCore&) = delete;

  // Reads the patrol file and the reservations and starts the records. False when the patrol
  // cannot start (End() tells why; nothing was sent).
  bool Prepare(std::time_t now);
  const TPatrolPlan& Plan() const { return plan_; }
  const std::string& LogPath() const { return store_->LogPath(); }

  // The connection is up (the service's greeting comes next), or it could not be made.
  void Connected(std::uint64_t nowMs);
  void ConnectFailed(const std::string& detail);
  // What came from the service.
  void Receive(std::string_view bytes, std::uint64_t nowMs);
  // The service closed the connection.
  void Closed();
  // Time passes without bytes: gives up after the answer timeout.
  void Tick(std::uint64_t nowMs);
  // The bytes to send now.
  std::string TakeOutput();
  // The member stops the patrol.
  void Stop();

  // The titles of a forum are in the store: once, the forum's code. The patrol then sends nothing
  // more until ResumeAfterTitles (the main window's title agent takes them first).
  std::optional<std::string> TakeTitlesArrived();
  void ResumeAfterTitles();
  bool WaitingForTitles() const { return waitingForTitles_; }

  // True once the patrol has ended; the front door closes the connection then.
  bool Finished() const { return finished_; }
  // Finishes the records (consumes the reservation files, error.log, the transcript, lembrak.ini);
  // called once, after Finished() or when the front door gives up.
  void Wrap(std::time_t now);
  TPatrolEnd End() const { return end_; }
  // What went wrong, for error.log and the window ("" when the patrol ended well).
  const std::string& Detail() const { return detail_; }
  const TProgress& Progress() const { return progress_; }
  // *ENDCMD with an endpath: the command to run once the patrol has ended well.
  std::string EndCommand() const;
  TPatrolRecords& Records() { return records_; }
  // A forum the patrol could not enter because the service divided it: the main window is asked to
  // register the new forums.
  bool DividedForum() const { return dividedForum_; }
  // The password the service now holds after a *CHGP of this patrol's member ("" when none changed).
  const std::string& ChangedPassword() const { return changedPassword_; }

 private:
  struct TStep {
    std::vector<std::string> lines;
    bool secret = false;       // the line is a password: the service does not echo it
    bool barrier = false;      // nothing after it is sent before its answer is in
    bool endsAtClose = false;  // the logout
    bool areaEntry = false;    // answered at an area's way-in prompt (TSentStep::areaEntry)
    std::function<void(const TAnswer&)> done;
  };
  // One forum visit: the section of the patrol file and the forum's destination file.
  struct TForumJob {
    std::string code;
    TForumVisit visit;
    TReservationFile* file = nullptr;  // null without reservations
    std::optional<std::size_t> quit;   // a *QUIT block: the visit ends with the withdrawal
    bool titles = false;               // title lists were written
    // A topic forum: the topics of its "*GO TOPIC" section (or of a *TOPIC unit: `topicPaths`, and
    // the unit's block in mok.); without either, the selection file <code>.dat decides.
    bool topicSection = false;
    std::vector<std::string> topicSelection;
    std::vector<std::vector<int>> topicPaths;
    std::optional<std::size_t> topicUnit;
    std::string titleLine;  // the forum's title line, which ends every page before its prompt
  };

  // Steps and the flow (patrol_core.cpp).
  void Queue(TStep step);
  // Inserts the steps before those queued (used by answer handlers for their follow-ups).
  void Then(std::vector<TStep> steps);
  void Pump();
  void HandleAnswers();
  void Fail(TPatrolEnd end, const std::string& detail);
  void Finish();
  void Note(const std::string& line) { records_.CheckMok(line); }

  // The patrol's parts (patrol_core.cpp).
  void LogIn();
  void CheckLogin(const TAnswer& answer);
  void Mail();
  void ServiceLevel();
  // `afterFailure`: the patrol failed on its own side and leaves the service properly.
  void LogOut(bool afterFailure);
  void PlanJobs();
  bool Expect(const TAnswer& answer, std::string_view prompt, const char* what);
  std::string MokFilePath() const;

  // The service's notices at login and the fixed areas (patrol_fixed_areas.cpp).
  void LoginNotices(const TAnswer& answer);
  void FixedAreas();
  // Reads one fixed area ("*NEWS" ...); `read` runs once it is in the store.
  void ReadFixedArea(const std::string& word, std::function<void()> read = {});
  void ForumList(bool all);
  // Service-level requests (patrol_service_requests.cpp): the steps of the request at block `i` of
  // mok.; `i` moves to its last line. False when this engine has no way to carry it out.
  bool ServiceRequest(std::size_t& i);
  // A request word: `lines` go out at the top level; `ok` tells from the answer whether it worked.
  void TopRequest(std::vector<std::size_t> blocks, std::vector<std::string> lines, std::string head,
                  std::function<bool(const TAnswer&)> ok);
  void ChangePassword(std::size_t block);

  // Forums (patrol_forum.cpp).
  void VisitForum(std::shared_ptr<TForumJob> job);
  void EnterForum(std::shared_ptr<TForumJob> job, const TAnswer& answer);
  void ReadRoom(std::shared_ptr<TForumJob> job, int room, int rc);
  void TakeTitles(std::shared_ptr<TForumJob> job, int room, const TAnswer& answer);
  void ReadLibraries(std::shared_ptr<TForumJob> job);
  void LeaveForum(std::shared_ptr<TForumJob> job);
  // "RD <numbers>" in the room the session is in; the bodies go to the room's body file, then
  // `after` runs.
  TStep ReadBodies(const std::string& code, int room, const std::vector<int>& numbers,
                   std::function<void()> after = {});
  TStep FetchSupplement(const std::string& code, int library, int number, const std::string& name,
                        std::function<void()> after);
  TStep BackToForum();
  // A barrier step into room `room` (21: the board); when the service lets the session in, `steps`
  // follow, then the way back to the forum; otherwise `refused` notes why.
  void InRoom(const std::string& code, int room, std::vector<TStep> steps, const std::string& head);

  // The areas outside the forum rooms (patrol_board.cpp, patrol_club.cpp, patrol_topic.cpp).
  TStep Step(std::vector<std::string> lines, std::function<void(const TAnswer&)> done);
  TStep EntryStep(std::vector<std::string> lines, std::function<void(const TAnswer&)> done);
  void PlanAreaJobs();
  // A destination file that an area visit carries out (the board area, a Home Party, a Patio).
  bool ClaimedByArea(const std::string& code) const;
  // A service-level block that an area visit carries out (*BULTITLE, a *TOPIC unit).
  bool ClaimedAtServiceLevel(std::size_t block) const;
  void BoardMenu();
  void BoardTitles(int board, std::size_t block);
  void BoardBodies(TReservationFile* file, std::size_t block, int board, const std::vector<int>& numbers);
  // "BBS", the board's number and the sub-board's (0: none); `inside` at the board's prompt, then out.
  void IntoBoard(int board, int sub, std::function<std::vector<TStep>()> inside, const std::string& head);
  void VisitClub(const TClubVisit& visit, bool party);
  void ClubInside(const TClubVisit& visit, bool party, TReservationFile* file);
  void TopicForum(std::shared_ptr<TForumJob> job, const std::vector<std::string>& page);
  void WalkTopic(std::shared_ptr<TForumJob> job, std::vector<int> path, bool room);
  bool TopicBlock(std::shared_ptr<TForumJob> job, std::size_t block);
  TReservationFile* DestinationOf(const std::string& code);

  // Reservations (patrol_blocks.cpp): the steps of one block of a destination file, or false when
  // this engine cannot carry it out (it is noted and stays).
  bool ForumBlock(std::shared_ptr<TForumJob> job, std::size_t block);
  bool MailBlock(TReservationFile& file, std::size_t block);
  // A library upload of the member's (patrol_library_upload.cpp).
  bool UploadToLibrary(std::shared_ptr<TForumJob> job, std::size_t block);
  void SaveDownload(const std::string& code, const std::string& reserved, const TAnswer& answer,
                    const std::function<void()>& done);
  void ConsumeFile(TReservationFile& file);

  TPatrolConfig config_;
  TPatrolPlan plan_;
  std::unique_ptr<TPatrolStore> store_;
  std::unique_ptr<TAreaStore> areas_;
  TPatrolRecords records_;
  TAnswerReader reader_;
  std::deque<TStep> queue_;
  std::deque<TStep> inFlight_;
  std::deque<std::function<void()>> jobs_;
  std::vector<TStep> following_;  // follow-ups collected while an answer is handled
  bool handling_ = false;
  bool failing_ = false;  // the patrol has failed: no new steps, only the logout
  std::string output_;
  bool pipelined_ = false;  // expert mode: several steps in flight

  TReservationFile serviceMok_;
  std::vector<std::unique_ptr<TReservationFile>> destinations_;  // every file of *MOKLIST that was read
  std::vector<TReservationFile*> mailFiles_;  // destination files that hold only mail

  std::time_t startedAt_ = 0;
  std::uint64_t lastActivityMs_ = 0;
  bool connected_ = false;
  bool loggedIn_ = false;
  bool finished_ = false;
  bool wrapped_ = false;
  bool waitingForTitles_ = false;
  std::optional<std::string> titlesArrived_;
  bool dividedForum_ = false;
  std::string changedPassword_;
  TPatrolEnd end_ = TPatrolEnd::Done;
  std::string detail_;
  TProgress progress_;
};

// A forum shortcut block "*CODE", "*LIB n", ...: a library upload.
bool IsLibraryUpload(const std::vector<std::string>& lines);

// The text of a patrol's end for error.log and the engine window (CP932).
std::string PatrolEndText(TPatrolEnd end);

}  // namespace engine
