// TInitial, the one settings object: every setting of the settings file, the forum, access-title and
// course tables, the smaller tables and the run-time fields, with the load and save of the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/dosfs/file.h"
#include "settings/access_list.h"
#include "settings/access_title.h"
#include "settings/forum.h"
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
  // a code not in the forum table is skipped. Shared by ReadAccess and ResumeAccess.
  void ApplyAccessLine(std::string_view line);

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

  // ---- forum, access-title and course tables ----
  std::array<TForum, kForumCount> forums;
  std::array<TAccessTitle, kForumCount> accessTitles;
  TAccessList accessList;

  // ---- paths and program names ----
  std::string mokpath;
  std::string logpath;
  std::string curLogPath;  // log directory being viewed (no key); reading `logpath` sets it too
  std::array<std::string, kMonthCount> oldlogpath;  // oldlogpath1..12, newest first
  std::array<std::string, kMonthCount> oldlogname;  // oldlogname1..12, "%d月"
  std::string oldlogcommon;
  std::string inipath;
  std::string viewpath;
  std::string editpath;
  std::string termpath;
  std::string downpath;
  std::string endpath;
  std::string copypath;
  std::string mergepath;
  std::string bookmark;
  std::string workpath;
  std::string script;
  std::string midscript;
  std::string highscript;
  std::string lzh_fil;

  // ---- [BROWSE] templates (lines joined by CR LF) ----
  std::array<std::string, kTemplateCount> headerTemplate;
  std::array<std::string, kTemplateCount> footerTemplate;

  std::string insertchar;
  std::string engineId;  // name of the engine's per-ID set (no key); the whole command line at start
  std::array<std::string, kForumGroupCount> forumGroups;  // [FORUMGROUP]; group g is entry g-1

  // ---- flags (keys in writing order; run-time flags without key marked) ----
  bool listflag = false;
  bool viewer = false;
  bool libraryView = false;  // run-time: the browse list shows the library list
  bool lzh_del = true;
  bool enableauto = false;
  bool newmail = true;
  bool expert = true;
  bool iconic = false;
  bool login = false;
  bool logout = false;
  bool maildel = true;
  bool mread = true;
  bool modem = false;
  bool logsel = false;
  bool hosoku = true;
  bool myForumFetch = false;  // run-time: the next patrol file gets *MYFORUM once
  bool bbsListFetch = false;  // run-time: the next immediate-patrol file gets *BBSLIST once
  bool getlib = false;
  bool browser = true;
  bool terminal = false;
  bool header = false;
  bool titlelmt = false;
  bool articlelmt = false;
  bool internet = false;
  bool checkmok = true;
  bool skipmok = false;
  bool scriptflag = false;
  bool scriptend = false;
  bool service = false;
  bool myarticle = false;
  bool rtcflag = false;
  bool freerun = false;
  bool idcheck = true;
  bool libscan = false;
  bool newlib = false;
  bool libscanall = false;
  bool disclose = false;
  bool timeroff = true;
  bool timermchk = false;
  bool timerauto = false;
  bool timerfix = false;
  bool timermok = false;
  bool endcmd = false;
  bool nocomment = false;
  bool oldlogdel = false;
  bool oldlogapp = false;
  bool mergelogdel = false;
  bool autoshut = false;
  bool timeshut = false;
  bool shareauto = false;
  bool maillist = false;
  bool sendmoney = true;
  bool monitor = true;
  bool chkhide = true;
  bool overwrite = false;
  bool mesalways = true;
  bool dividedForumRequest = false;  // run-time: set by the engine; the timer opens its dialog
  bool timestamp = false;
  bool endlink = false;
  bool checkrate = false;
  bool delnull = true;
  bool mokfirst = false;
  bool cutmail = false;
  bool cutmailetc = false;
  bool comment = false;
  bool closeend = false;
  bool autoRun = false;   // run-time: the patrol was started by the timer or at start-up
  bool rasFlag = false;   // run-time: set by the engine; the caption then shows " RAS"
  bool dlm_on = false;
  bool autodivide = false;
  bool dividerun = false;
  bool setnote = false;
  bool animation = false;
  bool commenthead = false;
  bool scantitle = false;
  bool browsekeep = false;
  bool inishare = false;
  bool bplusresume = false;

  // ---- numbers ----
  std::int16_t highspeed = 0;  // 0 low, 1 mid, 2 high, 3 TCP/IP
  std::int16_t lzh_ptn = 0;
  std::int16_t mainmode = 0;   // 0 browse, 1 patrol, 2 setup
  std::uint32_t newsdate = 0;  // day number of the last weekly-news fetch
  std::int16_t autoopen = 0;   // minutes of the day
  std::int16_t autoclose = 0;
  std::int16_t libstart = 3905;  // DOS date (1987-10-01)
  std::int16_t libtemp = 3905;
  std::int16_t headersel = 0;
  std::int16_t idsel = 0;
  std::int16_t limit = 100;
  std::int16_t artlimit = 50;
  std::int16_t sethandle = 0;
  std::int16_t browserCount = 0;  // run-time: numbers the log browsers' reader files
  std::int16_t dialogSize = 12;   // run-time: dialog size class 10, 12 or 14 (from font1_point)
  std::int16_t oldlogsel = 0;
  std::int16_t share1 = 0;
  std::int16_t share2 = 0;
  std::int16_t share3 = 0;
  std::int16_t icon_no = 1;
  std::int16_t divide_period = 10;
  std::int16_t setupResult = 0;  // run-time: 1 custom or next, 2 quick/back/cancelled, 3 abort
  std::int16_t min_mes = 10;
  std::uint32_t prev_divide = 0;  // year*100+month of the last monthly archiving
  std::int16_t window_left = 0;
  std::int16_t window_top = 0;
  std::int16_t window_right = 648;
  std::int16_t window_bottom = 473;
  std::int16_t icon_x = 0;
  std::int16_t icon_y = 0;

  // ---- window, font and colours ----
  std::uintptr_t mainWindowHandle = 0;  // run-time, stored by the main window's set-up
  std::uintptr_t classIcon = 0;         // run-time
  TLogFont dialogFont;
  TColorRef font1_color = MakeRgb(0, 0, 0);
  TColorRef bg_color = MakeRgb(176, 179, 176);

  // ---- the settings file ----
  std::string iniName;          // "<ID>.INI" or "MOKTUR.INI": the name Open searches or creates
  std::string openMode = "rt";  // "rt" for loading, "wt" for saving

  // ---- member strings ----
  std::string user_name;
  std::string user_name2;
  std::string user_name3;
  std::string user_id;
  std::string user_id2;
  std::string autoroot;
  std::string set1h, set1m, set2h, set2m, set3h, set3m, set4h, set4m;
  std::string sharedate;
  std::string setp;
  std::string mailp;
  std::string mailforum;
  std::string previd;
  std::string hellomsg;

  // ---- tables ----
  std::array<TAreaEntry, kAreaCount> hp;
  std::array<TAreaEntry, kAreaCount> patio;
  std::array<TUnreadPosition, kUnreadCount> unread;
  std::array<TMailGroup, kMailGroupCount> mailGroups;

  // ---- WinSock (run-time) ----
  bool winsockReady = false;
  std::string host_ip;
  std::string dest_ip;
  std::string host_name;
  std::string dest_name;
  TWinsockData winsockData;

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
