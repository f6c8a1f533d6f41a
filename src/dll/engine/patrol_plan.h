// The patrol file ttlmok. as the engine reads it: the three layouts (the generator's, the built-in
// engine's first run, the outside terminal's set-up), the Home Party and Patio lists, the options,
// one visit per forum section, the destination files and the lines it cannot carry out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TAreaLogin {
  std::string code;
  std::string owner;
  std::string password;  // never logged
};

// One "*TITLE" section: what a forum visit fetches.
struct TForumVisit {
  std::string code;
  std::vector<int> bodyRooms;  // *ARTICLE: rooms whose new bodies are read (21 = the board, *BUL)
  struct TTitleRoom {
    int room = 0;
    int rcStart = 0;  // "RC n" before the room: titles from n on; 0 = the new ones
  };
  std::vector<TTitleRoom> titleRooms;  // *MESTITLE (21 = the board)
  bool libraries = false;              // *LIBTITLE
  std::string libraryFrom, libraryTo;  // YYMMDD YYMMDD
  std::vector<int> libraryNumbers;
};

// A "*GO HP" or "*GO PATIO" section: the area, entered with its owner's ID and its password.
struct TClubVisit {
  TAreaLogin login;
  bool bodies = true;  // Patio: *DOWNALL reads the new messages, *DOWNTITLE only lists them
};

// A "*GO TOPIC" section: the topic forum and its "*MES x" / "*LIB x [from to]" lines, as the
// topic selection file <code>.dat holds them (each names a topic by its leading number).
struct TTopicVisit {
  std::string code;
  std::vector<std::string> rooms;
  std::vector<std::string> libraries;
};

struct TPatrolPlan {
  enum class TLayout {
    Course,         // logpath, endpath, then the blocks
    FirstRun,       // the first line begins with "*": *ALLFORUM / *MYFORUM and *MOKLIST only
    TerminalSetup,  // logpath, "*SETUP" with the member IDs and passwords, then the blocks
  };
  TLayout layout = TLayout::Course;
  std::string logPath;  // empty in the first-run layout
  std::string endPath;

  std::vector<TAreaLogin> homeParties;
  std::vector<TAreaLogin> patios;

  // Options.
  bool newMailOnly = false;  // *NEWMAIL
  bool expert = false;       // *EXPERT
  bool stayConnected = false;  // *LOGOUT
  bool keepMail = false;     // *MAILSAVE
  bool bulkRead = false;     // *MREAD
  bool modem = false;        // *MODEM
  bool logByDate = false;    // *LOGDATE
  bool supplements = false;  // *HOSOKU
  bool internet = false;     // *INTERNET
  bool skipMok = false;      // *SKIPMOK
  bool myArticle = false;    // *MYARTICLE
  bool clock = false;        // *RTC
  bool noIdCheck = false;    // *IDCHECKOFF
  bool libraryScan = false;  // *LIBSCAN
  bool noComment = false;    // *NOCOMMENT
  bool endCommand = false;   // *ENDCMD
  int memberId = 1;          // *ID1 / *ID2
  bool loginOnly = false;    // *LOGIN
  bool myForums = false;     // *MYFORUM
  bool allForums = false;    // *ALLFORUM
  bool boardList = false;    // *BBSLIST
  // *SCRIPTSTART / *SCRIPTEND: the outside terminal runs execute.scr before or after the patrol.
  enum class TExtraScript { None, AtStart, AtEnd };
  TExtraScript extraScript = TExtraScript::None;

  // The set-up layout's member IDs and passwords (the terminal keeps them).
  std::string setupId1, setupPassword1, setupId2, setupPassword2;

  // The fixed areas to read, in file order: "*SDL", "*NEWS", "*BILL", "*CLIP1" .. "*CLIP3".
  std::vector<std::string> fixedAreas;

  std::vector<TForumVisit> forums;
  std::vector<TClubVisit> parties;  // *GO HP
  std::vector<TClubVisit> patioVisits;  // *GO PATIO
  std::vector<TTopicVisit> topics;  // *GO TOPIC
  std::vector<std::string> destinationFiles;  // *MOKLIST
  // Lines of areas and options this engine does not carry out, worded for checkmok.log (no
  // password is ever among them).
  std::vector<std::string> notCarriedOut;
};

// Reads the lines of a patrol file (as the line reader gives them).
TPatrolPlan ReadPatrolPlan(const std::vector<std::string>& lines);

// The lines of a text file through the shared line reader; false when it cannot be opened.
bool ReadTextLines(std::string_view dosPath, std::vector<std::string>& lines);

}  // namespace engine
