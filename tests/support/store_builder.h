// Fixture builder for log stores: writes forums, rooms, boards, topics, libraries, patios, home
// parties, mail and the flat area logs the way a patrol leaves them, each file with a chosen DOS stamp.
//
//   testsupport::TTempDir dir;
//   testsupport::TStoreBuilder store(dir.path().string());
//   store.Forum("FABC", "ＡＢＣフォーラム").Room(1, "雑談").Room(3, "質問").Messages(1, 3).Messages(3, 2);
//   store.At(testsupport::DosStamp(1996, 1, 2, 6, 0)).Mail({{.subject = "こんにちは"}});
//
// Lines are written with CR LF as captures are. Paths returned are DOS paths (host paths work as such).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dosfs/dosfs.h"

namespace testsupport {

// Packed DOS stamp of a local date and time.
dosfs::DosDateTime DosStamp(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Log kinds whose message header shapes the builder writes.
enum class TArea { Mes, Patio, Party, Mail, Bul, Tpb, News, Clip, Bill };

// One message. Number 0 takes the next number of its file (1, 2, ...).
struct TStoreMessage {
  int number = 0;
  std::string id = "ABC01234";
  std::string handle = "ハンドル";
  std::string subject = "件名です";
  std::string body = "本文です。";  // lines separated by '\n'
  int commentOn = 0;                // MES/PATIO: number of the message this one comments on
  int batch = 0;                    // MES/PATIO: number after the "/"; 0 = the message's own number
  std::string date = "96/01/01 12:00";
};

// The header line of a message in the shape of the area (no line end).
std::string HeaderLine(TArea area, const TStoreMessage& m);
// A captured title-list line of a room or board for the message (longer than 30 bytes, number first).
std::string TitleListLine(const TStoreMessage& m);
// A library-list file line: file number in columns 0-3, file name in columns 39-50 (columns 2 and
// 41-52 once the library list window has put its two-byte mark column in front).
std::string LibraryListLine(int number, std::string_view fileName, std::string_view title = "データ");
// A row of a room list as menu pages show it after the room-list header (room number in columns
// 0-1): " 3      30 (   3) 96/01/01 name".
std::string RoomListRow(int room, std::string_view name);

class TStoreBuilder;

// One forum (or patio, or special-board forum) of the store. Every call rewrites the files it touches.
class TForumBuilder {
 public:
  // A room row on the menu page (no room files).
  TForumBuilder& Room(int room, std::string name);
  // Appends messages to the room's body file <code>.M<NN> and rows to its title list <code>.R<NN>.
  TForumBuilder& Messages(int room, std::vector<TStoreMessage> messages);
  TForumBuilder& Messages(int room, int count);
  // Raw title-list lines into <code>.R<NN> (replacing it).
  TForumBuilder& TitleList(int room, const std::vector<std::string>& lines);
  // A library row in <code>.lib (registered: "*" form) and, with files, its list <code>.L<NN>.
  TForumBuilder& Library(int library, std::string name, std::vector<std::string> fileNames = {},
                         bool registered = false);
  // <code>\<code>.ann
  TForumBuilder& Announcements(std::string_view text);
  // Writes the room list a second time into the menu (a menu holding two captures).
  TForumBuilder& CaptureTwice(bool on = true);
  // Service code written as last word of the title line (a forum whose code changed).
  TForumBuilder& ServiceCode(std::string code);

  // Special-board forums: rooms inside nested SUB folders; `folders` are the folder numbers.
  TForumBuilder& SubMessages(const std::vector<int>& folders, int room, std::vector<TStoreMessage> messages);
  TForumBuilder& SubTitleList(const std::vector<int>& folders, int room, const std::vector<std::string>& lines,
                              char kind = 'R');
  // The same with bodies of another area (a conference room inside the topic areas: TArea::Mes).
  TForumBuilder& SubMessages(const std::vector<int>& folders, int room, std::vector<TStoreMessage> messages,
                             TArea area);

  const std::string& Code() const { return code_; }
  std::string MenuPath() const;                       // <root>\<code>.frm
  std::string LibPath() const;                        // <root>\<code>.lib
  std::string Folder() const;                         // <root>\<code> (PATIO for a patio)
  std::string RoomFile(char kind, int room) const;    // <folder>\<code>.<kind><NN>

 private:
  friend class TStoreBuilder;
  enum class Kind { Forum, Patio, Topic };
  TForumBuilder(TStoreBuilder& store, Kind kind, std::string code, std::string name);
  void WriteMenu();
  void WriteLib();
  std::string SubFolder(const std::vector<int>& folders) const;

  TStoreBuilder* store_;
  Kind kind_;
  std::string code_;
  std::string name_;
  std::string serviceCode_;
  bool twice_ = false;
  std::vector<std::pair<int, std::string>> rooms_;  // menu rows (topic entries for a topic forum)
  std::vector<std::pair<int, std::string>> libs_;   // library rows, name already with "*" flag
  std::map<std::string, int> nextNumber_;           // per body file
};

class TStoreBuilder {
 public:
  // The store's root folder (logpath); created when missing.
  explicit TStoreBuilder(std::string root);

  const std::string& Root() const { return root_; }
  // root + '/' + relative DOS path.
  std::string Path(std::string_view relative) const;
  // Stamp given to every file written from now on (default 1996-01-01 12:00).
  TStoreBuilder& At(dosfs::DosDateTime stamp);
  dosfs::DosDateTime Stamp() const { return stamp_; }

  // A raw file under the root with exactly these bytes, parent folders created; returns its path.
  std::string File(std::string_view relative, std::string_view bytes);
  // Lines joined and ended with CR LF.
  std::string Lines(std::string_view relative, const std::vector<std::string>& lines);
  // Appends bytes to a file (created when missing) and stamps it.
  std::string Append(std::string_view relative, std::string_view bytes);
  // Sets the stamp of an existing file under the root.
  void Touch(std::string_view relative, dosfs::DosDateTime stamp);

  // A forum: <code>.frm with line 1, the title line "<name>  <code>", the menu line and "FORUM>",
  // then the room list as rows are added.
  TForumBuilder Forum(std::string code, std::string name);
  // A home patio: <code>.frm with the room-list header first; room files in PATIO\.
  TForumBuilder Patio(std::string code, std::string name = "パティオ");
  // A special-board forum: entries "NN.name" two a row in <code>.frm; the code joins topic.lst.
  TForumBuilder Topic(std::string code, const std::vector<std::pair<int, std::string>>& entries);
  // The board area: bbs.frm with two boards a row before "＞", bodies in bbs\bbs.M<NN>.
  TStoreBuilder& Boards(const std::vector<std::pair<int, std::string>>& boards);
  TStoreBuilder& BoardMessages(int board, std::vector<TStoreMessage> messages);

  // Home party log hp\<code>.
  TStoreBuilder& HomeParty(std::string_view code, std::vector<TStoreMessage> messages);
  // Mail log `mail`, or mailid<NN>.log of mail group NN (1-30, 99).
  TStoreBuilder& Mail(std::vector<TStoreMessage> messages);
  TStoreBuilder& MailGroup(int group, std::vector<TStoreMessage> messages);
  // Weekly news `nifnews`, clipping `clip`/`clip1..3` (folder 0 = `clip`), billing `bill`.
  TStoreBuilder& News(std::vector<TStoreMessage> messages);
  TStoreBuilder& Clip(int folder, std::vector<TStoreMessage> messages);
  TStoreBuilder& Bill(int times = 1);
  // Any flat area log as plain text: opening.log, flash, prof, sdl.log ...
  TStoreBuilder& AreaLog(std::string_view fileName, std::string_view text = "ログ\n");

  // Appends messages of an area to a body file; numbers continue per file.
  std::string WriteMessages(std::string_view relative, TArea area, std::vector<TStoreMessage> messages);

 private:
  friend class TForumBuilder;
  std::string root_;
  dosfs::DosDateTime stamp_;
  std::map<std::string, int> nextNumber_;
};

}  // namespace testsupport
