// The stand-in's content: a folder of plain text files that a person can read and edit.
//
//   service.ini                 [service] name, page_lines; [limits] sessions, line_bytes, idle_seconds;
//                               [faults] drop_after_bytes, delay_ms, crowded (forum codes)
//   accounts.ini                one section per member ID: password=, handle=, expert=TRUE|FALSE
//   forums/<CODE>/forum.ini     [forum] name=, sysop=; [rooms] n=name (1-20); [libraries] n=name
//   forums/<CODE>/members.txt   "<ID> <handle>" per joined member
//   forums/<CODE>/unread.txt    "<ID> <room> <number>": the newest title each member has listed
//   forums/<CODE>/roomNN.txt    messages of room NN (21: the forum board), records of message_file.h
//   forums/<CODE>/libNN.txt     files of library NN (name:, subject: the title, body: the description)
//   forums/<CODE>/libNN/<name>  the file's bytes
//   mail/<ID>.txt               the member's mail box
//
// Every code, number and ID that comes from a session is checked before it names a file.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "service/message_file.h"

namespace service {

struct TAccount {
  std::string id;
  std::string password;
  std::string handle;
  bool expert = false;
};

struct TForumInfo {
  std::string code;
  std::string name;
  std::string sysop;                      // member ID that sysop mail goes to
  std::map<int, std::string> rooms;       // 1-20
  std::map<int, std::string> libraries;   // 1-99
};

// How the stand-in misbehaves on purpose (tests of the engine's failure paths).
struct TFaults {
  long dropAfterBytes = 0;        // close a session once it has sent this many bytes (0: never)
  int delayMs = 0;                // answer each input line this much later
  std::set<std::string> crowded;  // forums that refuse entry as crowded
};

struct TServiceSettings {
  std::string name = "moktur-service  練習用ネットワーク";
  int pageLines = 20;             // "more>" after this many lines for novice members (0: never)
  int maxSessions = 8;
  std::size_t maxLineBytes = 2048;
  int idleSeconds = 300;
  TFaults faults;
};

// What a file held when it was read, kept while its size and time stay (the stand-in's own writes
// drop it at once).
template <class T>
struct TCachedFile {
  std::filesystem::file_time_type time;
  std::uintmax_t size = 0;
  T value;
};

class TContent {
 public:
  explicit TContent(std::filesystem::path root);
  const std::filesystem::path& Root() const { return root_; }

  // service.ini, read anew at each call so that a test can change the faults between sessions.
  TServiceSettings Settings() const;

  std::optional<TAccount> Account(std::string_view id) const;
  std::optional<TForumInfo> Forum(std::string_view code) const;

  // Messages of a room (1-20) or the board (21), cancelled ones included, in file order. The
  // reference stays good until the room is read again or written.
  const std::vector<TRecord>& Room(const std::string& code, int room) const;
  // Stores a new message: number = the room's largest + 1, date = now. Returns it, or nullopt when it
  // could not be written.
  std::optional<TRecord> Post(const std::string& code, int room, TRecord message);
  enum class TCancel { Done, NotFound, NotOwn, Failed };
  TCancel Cancel(const std::string& code, int room, int number, const std::string& id);

  // The member's handle in the forum; nullopt when not joined.
  std::optional<std::string> MemberHandle(const std::string& code, const std::string& id) const;
  bool Join(const std::string& code, const std::string& id, const std::string& handle);
  bool Withdraw(const std::string& code, const std::string& id);

  // The newest number the member has listed in the room's titles (0: none yet).
  int Unread(const std::string& code, const std::string& id, int room) const;
  bool SetUnread(const std::string& code, const std::string& id, int room, int number);

  std::vector<TRecord> Library(const std::string& code, int library) const;
  // The bytes of a library file, nullopt when it is missing or its name is no bare name.
  std::optional<std::string> LibraryFile(const std::string& code, int library, const std::string& name) const;

  std::vector<TRecord> MailBox(const std::string& id) const;
  bool WriteMailBox(const std::string& id, const std::vector<TRecord>& mails);
  // Appends a mail to the member's box, numbered after its largest.
  bool Deliver(const std::string& id, TRecord mail);

  std::filesystem::path ForumFolder(const std::string& code) const;
  std::filesystem::path RoomFile(const std::string& code, int room) const;

 private:
  using TIdLines = std::vector<std::pair<std::string, std::string>>;
  const std::vector<TRecord>& CachedRecords(const std::filesystem::path& file) const;
  const TIdLines& CachedIdLines(const std::filesystem::path& file) const;
  void Forget(const std::filesystem::path& file);

  std::filesystem::path root_;
  mutable std::map<std::string, TCachedFile<std::vector<TRecord>>> records_;
  mutable std::map<std::string, TCachedFile<TIdLines>> idLines_;
  const std::vector<TRecord> noRecords_;  // the room of a bad code or number
};

// "YY/MM/DD HH:MM" of now, local time.
std::string NowStamp();
// ASCII letters upper-cased (codes and command words).
std::string Upper(std::string_view text);
// A file name without folder part, drive or "..".
bool IsBareName(std::string_view name);

}  // namespace service
