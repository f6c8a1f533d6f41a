// The monthly log archive: header lines and message months by kind, the twelve month entries, and
// whole runs over a small store: messages split into their months, nothing archived twice, and a
// full disk or a taken name leaving every log where it was.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "settings/initial.h"
#include "store/month_archive.h"
#include "support/sjis_file.h"

namespace {

using archive::TArchiveForm;
using archive::TArchiveRequest;
using archive::TArchiveStatus;
using archive::TLogKind;
using archive::TYearMonth;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace fs = std::filesystem;

// A forum message: header (ID in 12-19) and the date line with its first '/' at column 9.
std::string MesMessage(int number, const std::string& date, const std::string& body) {
  char head[64];
  // The blanks after the handle bring the line past 40 bytes, the least length at which it counts
  // as a forum header.
  std::snprintf(head, sizeof head, "%05d/%05d ABC01234 ハンドル         件名%d", number, number, number);
  // Seven blanks and a two-digit year put the first slash at column 9 (7 + 2). The empty line at
  // the end belongs to the message and is archived with it.
  return std::string(head) + "\r\n       " + date + " 12:00\r\n" + body + "\r\n\r\n";
}
// A Home Party message: "  1  [96/03/01 12:00]  ID subject".
std::string PartyMessage(int number, const std::string& date) {
  char head[64];
  // A number of three places, two blanks and the bracket take columns 0 to 5, so the date starts
  // at 6 and its first slash is at 8.
  std::snprintf(head, sizeof head, "%3d  [%s 12:00]  ABC01234 件名", number, date.c_str());
  return std::string(head) + "\r\n本文\r\n\r\n";
}
// A mail header with its date at 40-47: " 1  handle(17) ID(8)          96/03/01 12:00".
std::string MailMessage(int number, const std::string& date) {
  char head[80];
  // The columns add up to 2 + 2 + 17 + 1 + 8 + 10 = 40, where the date starts. With the time the
  // header is 54 bytes long.
  std::snprintf(head, sizeof head, "%2d  %-17s %-8s          %s 12:00", number, "handle", "ABC01234", date.c_str());
  return std::string(head) + "\r\nSubject:  件名\r\n本文\r\n\r\n";
}

// A line is first judged as a header for its kind, and a month is asked for only when it is one.
// Forum headers need the following line for their date, while party and mail headers carry their
// own.
TEST(TArchiveLines, HeaderLinesAndMonthsByKind) {
  const std::string mes = "00012/00012 ABC01234 ハンドル         件名です";
  const std::string party = "  1  [96/03/01 12:00]  ABC01234 件名";
  // Cuts the message after its 54 header bytes, just before the line end, as the functions under
  // test get single lines without one.
  const std::string mail = MailMessage(1, "00/02/29").substr(0, 54);
  struct TCase {
    std::string header, next;
    TLogKind kind;
    bool isHeader;
    // An empty value means a header whose month cannot be read, which is different from a line
    // that is no header at all.
    std::optional<TYearMonth> month;
  } cases[] = {
      {mes, "       96/03/05 12:00", TLogKind::Mes, true, TYearMonth{1996, 3}},         // date on the next line
      {mes, "       00/01/05 12:00", TLogKind::Mes, true, TYearMonth{2000, 1}},         // year 00 is 2000
      {mes, "       70/12/31 12:00", TLogKind::Mes, true, TYearMonth{1970, 12}},        // 70 is still 19YY
      {mes, "       96/03/05", TLogKind::Mes, true, std::nullopt},                      // 16 bytes: no date
      {mes, "       96/13/05 12:00", TLogKind::Mes, true, std::nullopt},                // no month 13
      {mes.substr(0, 39), "", TLogKind::Mes, false, std::nullopt},                      // shorter than 40
      {party, "", TLogKind::Party, true, TYearMonth{1996, 3}},                          // its own date at 8
      {mail, "", TLogKind::Mail, true, TYearMonth{2000, 2}},                            // its own date at 42
      {"---/ 96/03/01 ABC01234 something long", "", TLogKind::Mail, true, std::nullopt},  // mark form
      {party, "", TLogKind::Mes, false, std::nullopt},                                  // kinds do not mix
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.header + " / " + c.next);
    EXPECT_EQ(archive::IsLogHeaderLine(c.header, c.kind), c.isHeader);
    if (c.isHeader) {
      EXPECT_EQ(archive::MessageMonth(c.header, c.next, c.kind), c.month);
    }
  }
}

// Entry 0 is the current month and each later one lies a month further back, so entry 3 crosses
// into December 1995 and entry 11 ends at April. The key after the ampersand is one character, so
// month 12 is written as C.
TEST(TArchiveLines, TwelveMonthEntriesBackFromToday) {
  TInitial s;
  s.oldlogcommon = "/arc";
  archive::SetMonthEntries(s, TYearMonth{1996, 3});
  EXPECT_EQ(s.oldlogname[0], "&3:3月");
  EXPECT_EQ(s.oldlogpath[0], "/arc/1996_03");
  EXPECT_EQ(s.oldlogname[3], "&C:12月");
  EXPECT_EQ(s.oldlogpath[3], "/arc/1995_12");
  EXPECT_EQ(s.oldlogname[11], "&4:4月");
  EXPECT_EQ(s.oldlogpath[11], "/arc/1995_04");
}

// A small store with logs in February and March 1996 and an archive folder that does not exist
// yet. Tests change settings or files first, call Run(), then compare bytes in both trees.
class TMonthArchive : public ::testing::Test {
 protected:
  TMonthArchive() {
    s_.logpath = (dir_.path() / "log").string();
    s_.oldlogcommon = (dir_.path() / "old").string();
    Forum(0, "FABC", "＜ＡＢＣフォーラム＞");
    Forum(1, "hp01", "ホームパーティ　                              hp01");
    Forum(2, "hp02", "ホームパーティ　                              hp02");
    WriteBytes(Log("FABC.frm"), "menu\r\n");
    // One body file with a message from each month, so that a run has to split it and cannot just
    // copy it.
    WriteBytes(Log("FABC/FABC.M01"), MesMessage(1, "96/02/10", "二月") + MesMessage(2, "96/03/01", "三月"));
    WriteBytes(Log("FABC/FABC.R01"), "   1 title line one\r\n   2 title line two\r\n");
    WriteBytes(Log("FABC/FABC.T01"), "title file\n");
    WriteBytes(Log("hp/hp01"), PartyMessage(1, "96/03/02"));
    WriteBytes(Log("hp/hp02"), PartyMessage(1, "96/02/20"));
    // This log also spans two months. The start-up form keeps it whole and the run-now form splits
    // it, so the same data tells the two forms apart.
    WriteBytes(Log("mail"), MailMessage(1, "96/02/01") + MailMessage(2, "96/03/03"));
  }
  void Forum(std::size_t slot, std::string code, std::string title) {
    s_.forums[slot].code = std::move(code);
    s_.forums[slot].title = std::move(title);
  }
  fs::path Log(const std::string& rel) const { return dir_.path() / "log" / rel; }
  fs::path Old(const std::string& rel) const { return dir_.path() / "old" / rel; }
  archive::TArchiveResult Run(TArchiveForm form = TArchiveForm::StartUp) {
    TArchiveRequest r;
    r.form = form;
    // The run-now form reads from curLogPath, which the constructor leaves unset; a test using
    // that form has to assign it before calling Run().
    r.source = form == TArchiveForm::StartUp ? s_.logpath : s_.curLogPath;
    // Today is fixed at March 1996, so the expected folder names do not depend on the clock.
    r.today = TYearMonth{1996, 3};
    r.progress = [this](std::string_view name) { progress_.emplace_back(name); };
    // Reports a lack of space for files whose base name starts with noRoomFor_, and room for all
    // others. No real disk has to be filled.
    r.hasFreeSpace = [this](std::string_view file, std::string_view) { return !fs::path(std::string(file)).filename().string().starts_with(noRoomFor_); };
    return archive::ArchiveLogsByMonth(s_, r);
  }
  // Every file under the store with its bytes, to show that a failure changed nothing.
  std::vector<std::pair<std::string, std::string>> Snapshot(const fs::path& root) const {
    std::vector<std::pair<std::string, std::string>> files;
    // The archive folder may not have been created, and iterating over a missing directory would
    // throw.
    if (!fs::exists(root)) return files;
    for (const auto& e : fs::recursive_directory_iterator(root))
      files.emplace_back(fs::relative(e.path(), root).string(), e.is_regular_file() ? ReadBytes(e.path()) : "<dir>");
    // Directory iteration has no defined order; without sorting, two equal trees could compare as
    // different.
    std::sort(files.begin(), files.end());
    return files;
  }

  testsupport::TTempDir dir_;
  TInitial s_;
  std::vector<std::string> progress_;
  // The default has to be a prefix that no log name has, so that there is room for each file
  // unless a test names one.
  std::string noRoomFor_ = "\x01";
};

// With oldlogdel set, forum logs are deleted after archiving, while the mail and home party logs
// are emptied but stay as files. Title lists and title files have no month of their own and go
// whole to the current one.
TEST_F(TMonthArchive, MessagesGoToTheirMonthsAndTheSourcesAreRemovedAfterwards) {
  s_.oldlogdel = true;
  // February's folder already holds a message: the archive appends to it.
  WriteBytes(Old("1996_02/FABC/FABC.M01"), MesMessage(9, "96/02/01", "前から"));

  const archive::TArchiveResult r = Run();
  ASSERT_EQ(r.status, TArchiveStatus::Done);
  EXPECT_TRUE(r.problems.empty());
  EXPECT_EQ(ReadBytes(Old("1996_02/FABC/FABC.M01")), MesMessage(9, "96/02/01", "前から") + MesMessage(1, "96/02/10", "二月"));
  EXPECT_EQ(ReadBytes(Old("1996_03/FABC/FABC.M01")), MesMessage(2, "96/03/01", "三月"));
  EXPECT_EQ(ReadBytes(Old("1996_03/FABC/FABC.R01")), "   1 title line one\r\n   2 title line two\r\n");
  EXPECT_EQ(ReadBytes(Old("1996_03/FABC/FABC.T01")), "title file\n");
  EXPECT_EQ(ReadBytes(Old("1996_03/FABC.frm")), "menu\r\n");
  EXPECT_EQ(ReadBytes(Old("1996_03/hp/hp01")), PartyMessage(1, "96/03/02"));
  EXPECT_EQ(ReadBytes(Old("1996_02/hp/hp02")), PartyMessage(1, "96/02/20"));
  // The start-up form copies the mail log whole into the current month.
  EXPECT_EQ(ReadBytes(Old("1996_03/mail")), MailMessage(1, "96/02/01") + MailMessage(2, "96/03/03"));

  EXPECT_FALSE(fs::exists(Log("FABC/FABC.M01")));
  EXPECT_FALSE(fs::exists(Log("FABC/FABC.R01")));
  EXPECT_FALSE(fs::exists(Log("FABC/FABC.T01")));
  EXPECT_EQ(ReadBytes(Log("FABC.frm")), "menu\r\n");  // the forum stays registered
  // Asserted before the size is read, because file_size throws for a missing file.
  ASSERT_TRUE(fs::exists(Log("mail")));
  EXPECT_EQ(fs::file_size(Log("mail")), 0u);
  ASSERT_TRUE(fs::exists(Log("hp/hp01")));
  EXPECT_EQ(fs::file_size(Log("hp/hp01")), 0u);
  // A run also refreshes the twelve month entries, so the folders it has just filled can be
  // reached from the settings.
  EXPECT_EQ(s_.oldlogname[0], "&3:3月");
  EXPECT_EQ(s_.oldlogpath[1], Old("1996_02").string());
}

// Nothing is deleted between the runs, so the second one meets the same messages again and has to
// recognise them in the month files. The mail log has two known messages and a third; only the
// third may be added.
TEST_F(TMonthArchive, RunningTwiceArchivesNothingTwice) {
  ASSERT_EQ(Run().status, TArchiveStatus::Done);
  // The mail log grew since: only the new message follows what is archived.
  WriteBytes(Log("mail"), MailMessage(1, "96/02/01") + MailMessage(2, "96/03/03") + MailMessage(3, "96/03/04"));
  ASSERT_EQ(Run().status, TArchiveStatus::Done);

  EXPECT_EQ(ReadBytes(Old("1996_03/FABC/FABC.M01")), MesMessage(2, "96/03/01", "三月"));
  EXPECT_EQ(ReadBytes(Old("1996_03/hp/hp01")), PartyMessage(1, "96/03/02"));
  EXPECT_EQ(ReadBytes(Old("1996_02/hp/hp02")), PartyMessage(1, "96/02/20"));
  EXPECT_EQ(ReadBytes(Old("1996_03/FABC/FABC.R01")), "   1 title line one\r\n   2 title line two\r\n");
  EXPECT_EQ(ReadBytes(Old("1996_03/mail")),
            MailMessage(1, "96/02/01") + MailMessage(2, "96/03/03") + MailMessage(3, "96/03/04"));
  // Without oldlogdel the sources stay.
  EXPECT_TRUE(fs::exists(Log("FABC/FABC.M01")));
}

TEST_F(TMonthArchive, TheCurrentMonthFolderAsSourceMovesNothing) {
  // Source and target are now the same folder. Appending a log to itself would double it, so the
  // run has to stop before it touches a file, even though the February message in it belongs
  // elsewhere.
  s_.logpath = Old("1996_03").string();
  WriteBytes(Old("1996_03/FABC/FABC.M01"), MesMessage(1, "96/02/10", "x"));
  const auto before = Snapshot(Old(""));
  EXPECT_EQ(Run().status, TArchiveStatus::SameDirectory);
  EXPECT_EQ(Snapshot(Old("")), before);
}

// Deletion is switched on, so a run that removed sources before all copies were written would lose
// logs here. Both failures must leave the store byte for byte as it was.
TEST_F(TMonthArchive, AFullDiskOrATakenNameLeavesEveryLogInPlace) {
  s_.oldlogdel = true;
  const auto store = Snapshot(Log(""));

  // A file size limit below the body file: the month file cannot be written.
  {
    struct sigaction ignore {};
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. When the
    // signal is ignored, the write fails with an error that the archive can report.
    ignore.sa_handler = SIG_IGN;
    struct sigaction old {};
    sigaction(SIGXFSZ, &ignore, &old);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Copied from the saved limits so that the hard limit stays unchanged; once lowered, an
    // ordinary process could not raise it again.
    rlimit small = saved;
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    const archive::TArchiveResult r = Run();
    // The limit and the signal action are put back before the first check, so that they do not
    // affect the test output or the files written below.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &old, nullptr);
    EXPECT_EQ(r.status, TArchiveStatus::Failed);
    ASSERT_FALSE(r.problems.empty());
    EXPECT_EQ(r.problems[0].what, archive::TArchiveProblem::What::CannotWrite);
  }
  EXPECT_EQ(Snapshot(Log("")), store);
  EXPECT_TRUE(Snapshot(Old("")).empty()) << "no month folder or work file is left";

  // A file where February's folder belongs.
  WriteBytes(Old("1996_02"), "not a folder");
  const archive::TArchiveResult r = Run();
  EXPECT_EQ(r.status, TArchiveStatus::Failed);
  ASSERT_FALSE(r.problems.empty());
  EXPECT_EQ(r.problems[0].what, archive::TArchiveProblem::What::NameTaken);
  EXPECT_EQ(Snapshot(Log("")), store);
  // The March folder is missing as well: a name taken in one month stops the whole run, and
  // nothing stays from the month that could have been written.
  EXPECT_EQ(Snapshot(Old("")), (std::vector<std::pair<std::string, std::string>>{{"1996_02", "not a folder"}}));
}

// Unlike a failed write, a lack of space found beforehand skips that one log and the run still
// ends as Done. The skipped log is reported with its full path and leaves nothing in the archive.
TEST_F(TMonthArchive, RunNowSplitsMailByMonthAndSkipsWhatHasNoRoom) {
  s_.curLogPath = s_.logpath;
  noRoomFor_ = "hp02";
  const archive::TArchiveResult r = Run(TArchiveForm::RunNow);
  ASSERT_EQ(r.status, TArchiveStatus::Done);
  EXPECT_EQ(ReadBytes(Old("1996_02/mail")), MailMessage(1, "96/02/01"));
  EXPECT_EQ(ReadBytes(Old("1996_03/mail")), MailMessage(2, "96/03/03"));
  EXPECT_EQ(r.skippedForSpace, std::vector<std::string>{dir_ / "log/hp/hp02"});
  EXPECT_FALSE(fs::exists(Old("1996_02/hp/hp02")));
  // The skipped hp02 is in the list, so progress is reported before or regardless of the space
  // check. Forum files come first, then home parties, then mail; the menu file is not announced.
  EXPECT_EQ(progress_, (std::vector<std::string>{"FABC.R01", "FABC.M01", "FABC.T01", "hp01", "hp02", "mail"}));
}

// The message reaches its month, but the text before it has no date and is not copied. Deleting
// the source would lose that text, so the log stays despite oldlogdel and is listed in
// keptWithText.
TEST_F(TMonthArchive, ABodyWithTextBeforeItsFirstMessageIsKept) {
  s_.oldlogdel = true;
  WriteBytes(Log("FABC/FABC.M02"), "captured noise\r\n" + MesMessage(1, "96/03/01", "x"));
  const archive::TArchiveResult r = Run();
  ASSERT_EQ(r.status, TArchiveStatus::Done);
  EXPECT_EQ(ReadBytes(Old("1996_03/FABC/FABC.M02")), MesMessage(1, "96/03/01", "x"));
  EXPECT_TRUE(fs::exists(Log("FABC/FABC.M02")));
  EXPECT_EQ(r.keptWithText.size(), 1u);
}

// Without an archive folder there is no target to build month paths from, so the run ends with its
// own status and leaves the store unchanged.
TEST_F(TMonthArchive, NoArchiveFolderDoesNothing) {
  s_.oldlogcommon.clear();
  const auto store = Snapshot(Log(""));
  EXPECT_EQ(Run().status, TArchiveStatus::NoArchiveFolder);
  EXPECT_EQ(Snapshot(Log("")), store);
}

}  // namespace
