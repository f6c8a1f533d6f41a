// TInitial, the one settings object: every setting of the settings file, the forum, access-title and
// course tables, the smaller tables and the run-time fields, with the load and save of the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "platform/dosfs/file.h"
#include "settings/access_list.h"
#include "settings/access_title.h"
#include "settings/forum.h"
#include "settings/slots_seen.h"
#include "settings/tables.h"

inline constexpr std::size_t kForumCount = 300;
inline constexpr std::size_t kMonthCount = 12;

// Longest values of the [MOKTUR] keys, in bytes (fixed widths less the terminating zero).
inline constexpr std::size_t kPathMax = 63;         // handles, host names, script arguments
// Directories, files and commands: host paths are longer than the old 64-byte fields, and a path cut
// short names another folder. Kept whole up to 400 bytes, so that "key=path" stays one line read.
inline constexpr std::size_t kHostPathMax = 400;
inline constexpr std::size_t kMonthNameMax = 19;    // oldlogname%d
inline constexpr std::size_t kMemberIdMax = 255;    // user_id, user_id2, previd
inline constexpr std::size_t kHelloMax = 39;        // hellomsg
inline constexpr std::size_t kShortMax = 12;        // insertchar, sharedate, setp, mailp, mailforum
inline constexpr std::size_t kTimeFieldMax = 2;     // autoroot, set1h .. set4m
inline constexpr std::size_t kIpMax = 19;           // host_ip, dest_ip
inline constexpr std::size_t kIniNameMax = 13;      // settings file name
inline constexpr std::size_t kEngineIdMax = 511;

// What the main window's set-up keeps of the WinSock start.
struct TWinsockData {
  std::uint16_t version = 0;
  std::uint16_t highVersion = 0;
  std::string description;
  std::string systemStatus;
};

class TInitial {
 public:
  // Builds the object with every default; the command line (possibly empty) becomes the engine ID,
  // and its first word, when it is a valid member ID, names the settings file "<ID>.INI".
  explicit TInitial(std::string_view commandLine = {});

  // Opens the settings file in `openMode`: `inipath`, else the settings file name found in the current
  // directory, along PATH or in the Windows directory, else a new file in the Windows directory
  // holding only [MOKTUR]. `inipath` names the file afterwards. A closed TFile when nothing could be
  // opened or created.
  dosfs::TFile Open();
  // Resets the tables and reads the whole settings file, then NewTitle. False (nothing changed)
  // when no settings file could be opened.
  bool Load();
  // Backs the settings file up to its ".bak" name and rewrites all thirteen sections (temporary file
  // renamed over the old one, mode 0600 since it holds area passwords), then NewTitle. False when
  // the file could not be written; the old file is then left as it was.
  bool Save();
  // Run-time: told the outcome of every Save (dosfs::Error::None when the file was written, else
  // why not), so that the window owning the settings can say a failed save when it happens.
  std::function<void(dosfs::Error)> onSaved;
  // 1 when `line` is one of the thirteen section headers (that section has then been read from `in`).
  std::int16_t CheckTitle(std::string_view line, dosfs::TFile& in);
  // Closes the gap of the first empty entry in the HP table and in the patio table.
  void Remove();

  // Section readers (called by CheckTitle on their header; the result is not used) and writers.
  std::int16_t ReadPath(dosfs::TFile& in);
  std::int16_t ReadForum(dosfs::TFile& in);
  std::int16_t ReadLib(dosfs::TFile& in);
  std::int16_t ReadFile(dosfs::TFile& in);
  std::int16_t ReadConf(dosfs::TFile& in);
  std::int16_t ReadMail(dosfs::TFile& in);
  std::int16_t ReadAccess(dosfs::TFile& in);
  std::int16_t ReadList(dosfs::TFile& in);
  std::int16_t ReadHP(dosfs::TFile& in);
  std::int16_t ReadPatio(dosfs::TFile& in);
  std::int16_t ReadBrowse(dosfs::TFile& in);
  std::int16_t ReadFont(dosfs::TFile& in);
  std::int16_t ReadFrmGrp(dosfs::TFile& in);
  void WritePath(dosfs::TFile& out) const;
  void WriteForum(dosfs::TFile& out) const;
  void WriteLib(dosfs::TFile& out) const;
  void WriteFile(dosfs::TFile& out) const;
  void WriteConf(dosfs::TFile& out) const;
  void WriteMail(dosfs::TFile& out) const;
  void WriteAccess(dosfs::TFile& out) const;
  void WriteList(dosfs::TFile& out) const;
  void WriteHP(dosfs::TFile& out) const;
  void WritePatio(dosfs::TFile& out) const;
  void WriteBrowse(dosfs::TFile& out) const;
  void WriteFont(dosfs::TFile& out) const;
  void WriteFrmGrp(dosfs::TFile& out) const;

  // One data line of [ACCESS] ("CODE=256 10 7 0 0 1 0 3 YES YES") applied to the record of its code;
  // a code not in the forum table, or one `seen` already took a line for, is skipped. Shared by
  // ReadAccess and ResumeAccess.
  void ApplyAccessLine(std::string_view line, settings::TSlotsSeen& seen);

  // ---------------------------------------------------------------------------------------------
  // The forum table (forum_table.cpp). Its rebuild from the log store and the change checks are
  // the store's (store/forum_table_upkeep.h).
  // Rebuilds the access-title list from the forum, HP and patio tables.
  void NewTitle();
  // Re-reads [FORUMFILE] and [ACCESS] of the settings file for the forums in the table.
  void Resume();
  void ResumeFile(dosfs::TFile& in);
  void ResumeAccess(dosfs::TFile& in);
  // Slot of the forum with this code, else the next free slot (300 when the table is full).
  std::int16_t ScanForum(std::string_view code) const;
  // Number of used slots (index of the first empty code, at most 300).
  std::int16_t MaxForum() const;
  // Day number: (seconds since 1970 + 32400) / 86400 + 31822 (whole days in Japan time).
  static std::uint32_t DayNumber(std::time_t t);
  // ---------------------------------------------------------------------------------------------

  // The data members. A member spelt like a settings key (`logpath`, `lzh_del`) is stored under that
  // key in [MOKTUR]; the tables are the other sections. "run-time" marks state that is never stored.
  // "engine" marks an option of the built-in engine: stored and edited, but the navigator itself does
  // not act on it. "*WORD" names the patrol-file line a flag writes.

  // ---- forum, access-title and course tables ----
  std::array<TForum, kForumCount> forums;  // [FORUM], [LIBRARY], [FORUMFILE], [ACCESS]; first empty code ends it
  std::array<TAccessTitle, kForumCount> accessTitles;  // run-time: main list of patrol and setup mode (NewTitle)
  TAccessList accessList;  // [ACCESSLIST]: the five courses

  // ---- paths and program names ----
  std::string mokpath;  // MOK directory: mok., ttlmok., the terminal scripts, the destination files <name>.MOK
  std::string logpath;  // root of the log store; the forum-table rebuild and the change checks look only here
  std::string curLogPath;  // run-time: log directory being viewed (logpath or a month folder); reading logpath sets it
  std::array<std::string, kMonthCount> oldlogpath;  // oldlogpath1..12: month folders of the last year, newest first
  std::array<std::string, kMonthCount> oldlogname;  // oldlogname1..12: labels of the month menu items, "%d月"
  std::string oldlogcommon;  // parent folder of the month folders (<year>_<MM>)
  std::string inipath;   // this settings file as Open found or created it; written, never read back
  std::string viewpath;  // outside text viewer (the default "notepad.exe" runs the member's pager)
  std::string editpath;  // outside text editor (the default "notepad.exe" runs the member's editor)
  std::string termpath;  // the outside terminal program SARFUNDO; its folder holds the terminal's own files
  std::string downpath;  // download folder (engine)
  std::string endpath;   // command run after a patrol (endcmd) or at the shutdown time (endlink)
  std::string copypath;  // clipping file to which the message reader appends
  std::string mergepath;  // source folder of the log merge dialog
  std::string bookmark;   // bookmark file
  std::string workpath;   // folder of the log browser's reader and work files; "" = the current directory
  std::string script;      // outside terminal's argument for a low-speed line (a quoted host entry name)
  std::string midscript;   // the same for a mid-speed line
  std::string highscript;  // the same for a high-speed line and TCP/IP
  std::string lzh_fil;     // engine

  // ---- [BROWSE] templates (lines joined by CR LF) ----
  std::array<std::string, kTemplateCount> headerTemplate;  // put above a post, reply or mail when `header` is on
  std::array<std::string, kTemplateCount> footerTemplate;  // put below it

  std::string insertchar;  // prefix of each quoted line of a reply or mail ("｜")
  std::string engineId;    // run-time: name of the engine's per-ID file <ID>.TUR; the whole command line at start
  std::array<std::string, kForumGroupCount> forumGroups;  // [FORUMGROUP] names; group g is entry g-1

  // ---- flags, in writing order ----
  bool listflag = false;     // the browse list shows the newest-title list (true) or the forum list (false)
  bool viewer = false;       // rooms open as their logs (true) or as title lists; /VIEW, /NOVIEW
  bool libraryView = false;  // run-time: the browse list shows the library list
  bool lzh_del = true;       // engine
  bool enableauto = false;   // patrol of course 1 at start-up when the time lies between autoopen and autoclose
  bool newmail = true;       // *NEWMAIL: fetch unread mail only
  bool expert = true;        // *EXPERT: patrol in the service's expert mode
  bool iconic = false;       // the outside terminal starts minimized; /ICON, /NOICON
  bool login = false;        // *LOGIN: log in only; /LOGIN
  bool logout = false;       // *LOGOUT: stay connected after the patrol; /LOGOUT
  bool maildel = true;       // false writes *MAILSAVE: fetched mail stays on the service
  bool mread = true;         // *MREAD: message bodies read in bulk
  bool modem = false;        // *MODEM: the line is hung up with the modem's "+++" escape
  bool logsel = false;       // *LOGDATE: logs split by date
  bool hosoku = true;        // *HOSOKU: fetch the libraries' supplementary descriptions
  bool myForumFetch = false;  // run-time: the next patrol file gets *MYFORUM (the joined forums) once
  bool bbsListFetch = false;  // run-time: the next immediate-patrol file gets *BBSLIST once
  bool getlib = false;       // an immediate patrol also fetches library lists; /LIB, /NOLIB
  bool browser = true;       // logs open in the built-in log browser (true) or in the outside viewer viewpath
  bool terminal = false;     // true = the built-in engine LEMBRAK patrols, false = SARFUNDO; /LEMBRAK, /SARFUNDO
  bool header = false;       // posts, replies and mail get the header and footer templates
  bool titlelmt = false;     // fetch at most `limit` titles per room
  bool articlelmt = false;   // bulk-read at most `artlimit` bodies per room (engine)
  bool internet = false;     // *INTERNET: connect over the internet, without the FENICS steps; /INET, /FENICS
  bool checkmok = true;      // course patrols first show the patrol-list check dialog
  bool skipmok = false;      // the MOK file is not split before a patrol, *SKIPMOK is written; /MOKOFF, /MOKON
  bool scriptflag = false;   // the patrol file runs the outside script block
  bool scriptend = false;    // that block is *SCRIPTEND (true) or *SCRIPTSTART (false)
  bool service = false;      // the next patrol file gets *ALLFORUM (the service's list of all forums) once
  bool myarticle = false;    // *MYARTICLE
  bool rtcflag = false;      // *RTC
  bool freerun = false;      // the per-forum daily patrol limit is ignored
  bool idcheck = true;       // false writes *IDCHECKOFF: no login check
  bool libscan = false;      // *LIBSCAN; first library lists searched from libtemp instead of libstart
  bool newlib = false;       // the library list shows only forums with a new library list
  bool libscanall = false;   // engine
  bool disclose = false;     // the member's information is disclosed (user page of the settings notebook)
  bool timeroff = true;      // the 10-second timer is off; a timer that cannot start sets it
  bool timermchk = false;    // mail-check patrols (course 5) every `mailp` hours
  bool timerauto = false;    // timed patrols of course `autoroot`
  bool timerfix = false;     // timed patrols at set1-set3 (true) or every `setp` hours (false)
  bool timermok = false;     // timed patrols split the MOK file too (false: they run as with skipmok)
  bool endcmd = false;       // *ENDCMD: endpath runs after the patrol; with endlink also at the shutdown time
  bool nocomment = false;    // *NOCOMMENT: the service's comment function is not used
  bool oldlogdel = false;    // the monthly archiving deletes the sources
  bool oldlogapp = false;    // the monthly archiving appends to the month folder instead of copying
  bool mergelogdel = false;  // engine
  bool autoshut = false;     // shut down after the start-up patrol (engine)
  bool timeshut = false;     // the shutdown action runs at set4h:set4m
  bool shareauto = false;    // mail-check patrols add *CHECKSHARE blocks
  bool maillist = false;     // the mail dialogs offer mailing lists ({LIST:} lines)
  bool sendmoney = true;     // engine
  bool monitor = true;       // the communication monitor is always shown (engine)
  bool chkhide = true;       // the outside terminal's INI file is checked at start-up
  bool overwrite = false;    // the engine's GLOBAL.LOG is always overwritten (engine)
  bool mesalways = true;     // rooms are patrolled every time, without per-room periods
  bool dividedForumRequest = false;  // run-time: set by the engine; the timer opens the divided-forum dialog
  bool timestamp = false;    // the engine's GLOBAL.LOG is split by date too (engine)
  bool endlink = false;      // at the shutdown time: true runs endpath (with endcmd), false ends the session
  bool checkrate = false;    // engine
  bool delnull = true;       // NUL masked in B-Plus transfers (engine)
  bool mokfirst = false;     // engine
  bool cutmail = false;      // engine
  bool cutmailetc = false;   // engine
  bool comment = false;      // engine (the comment function itself is `nocomment`)
  bool closeend = false;     // at the shutdown time the program closes (before endlink is looked at)
  bool autoRun = false;      // run-time: the patrol was started by the timer or at start-up (read by the engine)
  bool rasFlag = false;      // run-time: set by the engine; the caption then shows " RAS"
  bool dlm_on = false;       // engine ("SET DLM ON")
  bool autodivide = false;   // monthly archiving on: offered at start-up, menu 342 opens its dialog
  bool dividerun = false;    // the monthly archiving runs at start-up when it is due
  bool setnote = false;      // small-screen dialog variants; start-up sets it from the desktop width
  bool animation = false;    // true = no patrol animation
  bool commenthead = false;  // reply subjects "RE^%d:%s" instead of "RE%d:%s"
  bool scantitle = false;    // the title agent is on
  bool browsekeep = false;   // the list buttons and ID switches leave `viewer` alone
  bool inishare = false;     // switching member IDs keeps this settings file
  bool bplusresume = false;  // engine

  // ---- numbers ----
  std::int16_t highspeed = 0;  // line: 0 low, 1 mid, 2 high speed, 3 TCP/IP; "TRUE" reads as 2; /LOW ... /TCPIP
  std::int16_t lzh_ptn = 0;    // engine
  std::int16_t mainmode = 0;   // main window mode: 0 browse, 1 patrol, 2 setup
  std::uint32_t newsdate = 0;  // day number of the last weekly-news fetch
  std::int16_t autoopen = 0;   // start-up patrol window, minutes since midnight: from
  std::int16_t autoclose = 0;  // ... to
  std::int16_t libstart = 3905;  // DOS date from which first library lists are searched (3905 = 1987-10-01)
  std::int16_t libtemp = 3905;   // the same, used instead when libscan is on
  std::int16_t headersel = 0;    // engine
  std::int16_t idsel = 0;        // member ID in use: 0 user_id, 1 user_id2
  std::int16_t limit = 100;      // titles per room when titlelmt is on
  std::int16_t artlimit = 50;    // bulk-read bodies per room when articlelmt is on
  std::int16_t sethandle = 0;    // handle in use: 0, 1, 2 = user_name, user_name2, user_name3
  std::int16_t browserCount = 0;  // run-time: numbers the log browsers' reader files
  std::int16_t dialogSize = 12;   // run-time: dialog size class 10, 12 or 14 (from font1_point)
  std::int16_t oldlogsel = 0;     // engine
  std::int16_t share1 = 0;        // member IDs for *CHECKSHARE (0 = none)
  std::int16_t share2 = 0;
  std::int16_t share3 = 0;
  std::int16_t icon_no = 1;        // main window icon 1-20; /SELICON<n>
  std::int16_t divide_period = 10;  // day of the month from which the monthly archiving is due
  std::int16_t setupResult = 0;  // run-time: first-run pages: 1 custom or next, 2 quick/back/cancelled, 3 abort
  std::int16_t min_mes = 10;     // registration from a log takes rooms with at most this many unread messages
  std::uint32_t prev_divide = 0;  // year*100+month of the last monthly archiving
  std::int16_t window_left = 0;   // main window rectangle, saved on close
  std::int16_t window_top = 0;
  std::int16_t window_right = 648;
  std::int16_t window_bottom = 473;
  std::int16_t icon_x = 0;  // position of the minimized main window
  std::int16_t icon_y = 0;

  // ---- window, font and colours ----
  std::uintptr_t mainWindowHandle = 0;  // run-time, stored by the main window's set-up
  std::uintptr_t classIcon = 0;         // run-time: the main window's icon, stored by its set-up
  TLogFont dialogFont;                  // [FONT]: the font of every dialog
  TColorRef font1_color = MakeRgb(0, 0, 0);     // [FONT]: text colour
  TColorRef bg_color = MakeRgb(176, 179, 176);  // [FONT]: background colour of the windows

  // ---- the settings file ----
  std::string iniName;          // run-time: "<ID>.INI" or "MOKTUR.INI", the name Open searches or creates
  std::string openMode = "rt";  // run-time: "rt" for loading, "wt" for saving

  // ---- member strings ----
  std::string user_name;   // the member's three handles; sethandle chooses one
  std::string user_name2;
  std::string user_name3;
  std::string user_id;   // personal member ID (*ID1)
  std::string user_id2;  // business member ID (*ID2)
  std::string autoroot;  // course "1"-"4" of timed patrols
  std::string set1h, set1m, set2h, set2m, set3h, set3m;  // fixed patrol times, "HH" and "MM"
  std::string set4h, set4m;                              // shutdown time, "HH" and "MM"
  std::string sharedate;  // month and day ("%02d%02d") of the last *CHECKSHARE
  std::string setp;       // timed-patrol interval in hours ("2.0"; 0.4-24.0)
  std::string mailp;      // mail-check interval in hours, the same form
  std::string mailforum;  // forum through which mail is sent: *MAIL blocks go to <mokpath>/<mailforum>.MOK
  std::string previd;     // ID set last chosen in the ID selector ("" = the standard set); start-up switches to it
  std::string hellomsg;   // default mail subject

  // ---- tables ----
  std::array<TAreaEntry, kAreaCount> hp;              // [HP]: Home Party areas
  std::array<TAreaEntry, kAreaCount> patio;           // [PATIO]: home patios
  std::array<TUnreadPosition, kUnreadCount> unread;   // [CONFFILE]: last read message of each body file
  std::array<TMailGroup, kMailGroupCount> mailGroups;  // [MAILGROUP]: address groups; group g is entry g-1

  // ---- TCP/IP ----
  bool winsockReady = false;  // run-time: the main window's set-up found TCP/IP (WinSock 1.1)
  std::string host_ip;    // engine (TCP/IP)
  std::string dest_ip;    // engine (TCP/IP)
  std::string host_name;  // engine (TCP/IP)
  std::string dest_name;  // engine (TCP/IP): the service's host
  TWinsockData winsockData;  // run-time: what the TCP/IP start reported

 private:
  // Empties the tables that Load fills from the file (the [MOKTUR] keys, templates and font stay).
  void ResetTables();
  // Writes all thirteen sections.
  void WriteAll(dosfs::TFile& out) const;
  // Creates `path` holding only [MOKTUR]; false when it cannot be written.
  bool CreateWithMokturSection(const std::string& path) const;
};

// The settings file's backup name: the path with its last three characters replaced by "bak".
std::string BackupName(std::string_view iniPath);
