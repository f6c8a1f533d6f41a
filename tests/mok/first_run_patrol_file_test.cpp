// The first patrol's ttlmok. in both forms: the built-in engine's one-shot fetches, the outside
// terminal's logins and options, and the private whole-file write.
#include "mok/first_run_patrol_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "settings/initial.h"
#include "support/sjis_file.h"

namespace {

// The two flags act independently, and all four combinations are checked: each adds its own line,
// with *ALLFORUM ahead of *MYFORUM. The text ends its lines with a line feed alone, because Commit
// writes the CR LF.
TEST(FirstPatrolFile, TheEngineFormHoldsOnlyTheFetchesAskedFor) {
  EXPECT_EQ(EngineFirstPatrolText(false, false), "");
  EXPECT_EQ(EngineFirstPatrolText(true, false), "*ALLFORUM\n");
  EXPECT_EQ(EngineFirstPatrolText(false, true), "*MYFORUM\n");
  EXPECT_EQ(EngineFirstPatrolText(true, true), "*ALLFORUM\n*MYFORUM\n");
}

TEST(FirstPatrolFile, TheTerminalFormCarriesTheLoginsTheAreasAndTheOptions) {
  TInitial s;
  s.logpath = "C:\\MOKTUR\\LOG";
  s.endpath = "end.bat";  // never written: *SETUP follows the log folder
  s.user_id = "ABC01234";
  // The defaults: newmail, expert, mread and hosoku on, mail deleted.
  EXPECT_EQ(*TerminalFirstPatrolText(s, {"pw1", ""}, false, false),
            "C:\\MOKTUR\\LOG\n*SETUP\n*ID1 ABC01234\n*PASSWORD pw1\n*ID2 \n*PASSWORD \n*END\n"
            "*HPLIST\n*END\n*PATIOLIST\n*END\n*NEWMAIL\n*EXPERT\n*MREAD\n*HOSOKU\n*ID1\n");

  s.user_id2 = "XYZ98765";
  s.hp[0] = TAreaEntry{"hp01", "OWN00001", "hpw"};
  s.patio[0] = TAreaEntry{"pat1", "OWN00002", "ppw"};
  // The on-defaults are now turned off and other options on, so a fixed text could not pass both
  // checks. A false maildel shows up as *MAILSAVE.
  s.newmail = s.expert = s.mread = s.hosoku = false;
  s.logout = s.modem = s.logsel = true;
  s.maildel = false;
  s.highspeed = 3;  // TCP/IP: *INTERNET
  s.skipmok = s.myarticle = s.nocomment = true;  // options the first patrol does not carry
  s.idcheck = false;
  s.idsel = 1;
  EXPECT_EQ(*TerminalFirstPatrolText(s, {"pw1", "pw2"}, true, true),
            "C:\\MOKTUR\\LOG\n*SETUP\n*ID1 ABC01234\n*PASSWORD pw1\n*ID2 XYZ98765\n*PASSWORD pw2\n*END\n"
            "*HPLIST\nhp01\nOWN00001\nhpw\n*END\n*PATIOLIST\npat1\nOWN00002\nppw\n*END\n"
            "*LOGOUT\n*MAILSAVE\n*MODEM\n*LOGDATE\n*INTERNET\n*ID2\n*ALLFORUM\n*MYFORUM\n");
}

TEST(FirstPatrolFile, AMemberIdThatIsNoIdIsNeverWritten) {
  TInitial s;
  for (const char* bad : {"ABC", "ABC01234\n*QUIT FX", "*END", "ABCDEFGHI"}) {
    s.user_id = bad;
    EXPECT_FALSE(TerminalFirstPatrolText(s, {}, false, false)) << bad;
    s.user_id = "ABC01234";
    // The first ID must be valid here, so that the refusal can come only from the second.
    s.user_id2 = bad;
    EXPECT_FALSE(TerminalFirstPatrolText(s, {}, false, false)) << bad;
    // An empty second ID is accepted; without this reset the next round's first check could fail
    // because of the old value.
    s.user_id2.clear();
  }
}

TEST(FirstPatrolFile, IsWrittenWholeAndPrivately) {
  testsupport::TTempDir dir;
  // An earlier patrol file is in place, so the test also shows that its content is replaced and
  // not appended to.
  testsupport::WriteBytes(dir.path() / "ttlmok", "*TITLE\r\nFOLD\r\n*END\r\n");
  {
    TFirstPatrolFile file(dir.path().string());
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(testsupport::ReadBytes(dir.path() / "ttlmok"), "*TITLE\r\nFOLD\r\n*END\r\n");  // until Commit
    EXPECT_TRUE(file.Commit("x\n*PASSWORD pw\n"));
  }
  EXPECT_EQ(testsupport::ReadBytes(dir.path() / "ttlmok"), "x\r\n*PASSWORD pw\r\n");
  struct stat st {};
  ASSERT_EQ(stat((dir.path() / "ttlmok").c_str(), &st), 0);
  // The mask drops the file type bits. The file holds passwords, so group and others get no
  // access, even though a file of that name existed before.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(TFirstPatrolFile((dir.path() / "missing").string()).IsOpen());
}

}  // namespace
