// The outside terminal's stand-in, started as moktur starts it (its path and a host entry name): it
// reads SARFUNDO.INI, checks the host's script and runs the same patrol as the built-in engine.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e/e2e_fixture.h"
#include "platform/text/cp932.h"

namespace {

using e2e::TPatrolTest;

class TOutsideTerminalTest : public TPatrolTest {
 protected:
  // The program in a folder of its own, as a member installs it, the scripts in the MOK folder and
  // SARFUNDO.INI in the current directory.
  void SetUpTerminal(const std::string& host, const std::string& dialNo) {
    std::filesystem::create_directories(Folder());
    std::filesystem::copy_file(MOKTUR_TERMINAL_PROGRAM, Folder() / "sarfundo");
    std::filesystem::copy_file(std::string(MOKTUR_DATA_DIR) + "/moktur.scr", Mok() / "MOKTUR.SCR");
    testsupport::WriteBytes(env_.Cwd() / "SARFUNDO.INI",
                            e2e::CrLf({"[SarFundo]", "ScriptPath=" + Mok().string(), "LogPath=" + Log().string(), "",
                                       "[HostList]", host + "=1", "", "[" + host + "]", "Baudrate=19200",
                                       "DialNo=" + dialNo, "ScriptFile=MOKTUR.SCR", ""}));
  }
  std::filesystem::path Folder() const { return env_.Root() / "sarfundo"; }
  // Runs it with the host entry and returns its exit status.
  int Run(const std::string& host) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      const std::string program = (Folder() / "sarfundo").string();
      ::execl(program.c_str(), program.c_str(), host.c_str(), static_cast<char*>(nullptr));
      std::_Exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(TOutsideTerminalTest, RunsTheSetUpPatrolThenACoursePatrolFromItsIni) {
  SetUpService(4);
  SetUpTerminal("MOKTURHIGH", "127.0.0.1:" + std::to_string(service_->Port()));
  // The first patrol after the INI was completed brings the member's IDs and passwords.
  WritePatrolFile({Log().string(), "*SETUP", "*ID1 MOK00001", "*PASSWORD mokpass1", "*ID2 MOK00002",
                   "*PASSWORD mokpass2", "*END", "*HPLIST", "*END", "*PATIOLIST", "*END", "*EXPERT", "*ID1"});
  ASSERT_EQ(Run("MOKTURHIGH"), 0) << Read(Folder() / "error.log");
  EXPECT_FALSE(Store("mail").empty());
  struct stat st{};
  ASSERT_EQ(::stat((Folder() / "VARIABLE.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(Read(Folder() / "scroll.txt").find("mokpass1"), std::string::npos);

  // A course patrol: the IDs come from the terminal's own file now.
  WriteCourse({"*TITLE", "FG001", "*ARTICLE", "01", "*MESTITLE", "01", "*END"});
  ASSERT_EQ(Run("MOKTURHIGH"), 0) << Read(Folder() / "error.log");
  EXPECT_NE(Store("FG001/FG001.M01").find("00004/00004"), std::string::npos);
  EXPECT_NE(Store("logout1.log").find("ログオフ日時"), std::string::npos);
}

TEST_F(TOutsideTerminalTest, RefusesAScriptOfAnotherVersionAndAnUnknownHost) {
  SetUpService(2);
  SetUpTerminal("MOKTUR", "127.0.0.1:" + std::to_string(service_->Port()));
  WriteCourse({"*TITLE", "FG001", "*MESTITLE", "01", "*END"});
  EXPECT_NE(Run("MOKTURMID"), 0);  // no such host section
  testsupport::WriteBytes(Mok() / "MOKTUR.SCR", "; an old script" + std::string(55, ' ') + "3.32\r\npatrol ttlmok.\r\n");
  EXPECT_NE(Run("MOKTUR"), 0);
  EXPECT_FALSE(std::filesystem::exists(Log() / "FG001.frm"));
}

TEST_F(TOutsideTerminalTest, RunsTheExtraScriptReportsWhatItCannotDoAndSplitsMail) {
  SetUpService(2);
  SetUpTerminal("MOKTUR", "127.0.0.1:" + std::to_string(service_->Port()));
  testsupport::WriteBytes(Folder() / "VARIABLE.TXT", e2e::CrLf({"ID1=MOK00001", "PASSWORD1=mokpass1"}));
  // The member's subroutine: a second patrol file, a message, and a command this terminal lacks.
  WritePatrolFile({Log().string(), "", "*HPLIST", "*END", "*PATIOLIST", "*END", "*ID1", "*SCRIPTEND", "*TITLE", "FG001",
                   "*MESTITLE", "01", "*END"});
  testsupport::WriteBytes(Mok() / "second", e2e::CrLf({Log().string(), "", "*ID1", "*TITLE", "FG002", "*MESTITLE",
                                                        "01", "*END"}));
  testsupport::WriteBytes(Mok() / "execute.scr",
                          e2e::CrLf({"start:", "send \"HELLO\"", "EXECSUB:", "patrol second",
                                     "timeoutmessage \"おわりました\",3", "send \"BYE\"", "return", "patrol never"}));
  // The terminal splits mail by the address books of the store, too.
  testsupport::WriteBytes(Log() / "mailid2.def",
                          e2e::CrLf({"!@#", "もくたろう", "", "FALSE", "FALSE", "FALSE", "のぞみ               AUT00001"}));
  ASSERT_EQ(Run("MOKTUR"), 0) << Read(Folder() / "error.log");
  EXPECT_NE(Store("mailid02.log").find("AUT00001"), std::string::npos);
  EXPECT_FALSE(Store("FG001/FG001.R01").empty());
  EXPECT_FALSE(Store("FG002/FG002.R01").empty()) << "the subroutine's patrol ran";
  const std::string log = Read(env_.Cwd() / "checkmok.log");
  EXPECT_NE(log.find("execute.scr: おわりました"), std::string::npos) << cp932::ToUtf8(log);
  EXPECT_NE(log.find("send \"BYE\""), std::string::npos);
  EXPECT_EQ(log.find("HELLO"), std::string::npos) << "only the subroutine runs";
  EXPECT_EQ(log.find("*SCRIPTEND"), std::string::npos) << "the terminal ran it";
}

}  // namespace
