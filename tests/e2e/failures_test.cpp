// Patrols that end early: a line dropped in the middle keeps every reservation not carried out and
// leaves no half message; a refused password and an unreachable service change no store file; a
// service that stops answering is given up. Each end is told in error.log.
#include <gtest/gtest.h>

#include "e2e/e2e_fixture.h"
#include "platform/text/cp932.h"
#include "store/header_lines.h"

namespace {

using e2e::TPatrolTest;

const std::vector<std::string> kCourse = {"*TITLE", "FG001", "*ARTICLE", "01", "02", "*BUL", "*MESTITLE", "01", "02",
                                          "*END", "*TITLE", "FG002", "*ARTICLE", "01", "*MESTITLE", "01", "*END",
                                          "*MOKLIST", "FG002.MOK", "*END"};
const std::vector<std::string> kReply = {"*FG002", "*MES 1", "*RE 1", "SUB:Re:", "お返事です。", "/POST"};

// Every body file holds whole messages: each ends with its empty line.
void ExpectWholeMessages(const std::map<std::string, std::string>& store) {
  for (const auto& [name, bytes] : store) {
    if (name.find(".M") == std::string::npos) continue;
    EXPECT_TRUE(bytes.ends_with("\r\n\r\n")) << name;
    EXPECT_TRUE(IsListHeaderLine(name.ends_with("M21") ? "BUL" : "MES", bytes.substr(0, bytes.find("\r\n")))) << name;
  }
}

TEST_F(TPatrolTest, ADroppedLineKeepsTheReservationsLeftAndNoHalfMessage) {
  // A whole patrol first, to find where the session reaches the second forum.
  SetUpService(30);
  WriteMok("FG002.MOK", kReply);
  WriteCourse(kCourse);
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done);
  const std::string transcript = Read(env_.Cwd() / "scroll.txt");
  const std::size_t secondForum = transcript.find("GO FG002\r\n");
  ASSERT_NE(secondForum, std::string::npos);

  // The same patrol on the same content, the line dropped inside the first forum's bodies.
  RestartService(30, {"--drop-after", std::to_string(secondForum - 3000)});
  ResetHome();
  WriteMok("mok", {"*MAIL", "SUB:先に送る", "TO:MOK00002", "本文", "/POST"});
  WriteMok("FG002.MOK", kReply);
  WriteCourse(kCourse);
  EXPECT_EQ(Patrol(), engine::TPatrolEnd::LineDropped);
  ExpectWholeMessages(Snapshot(Log() / "FG001"));
  EXPECT_EQ(Read(Mok() / "FG002.MOK"), e2e::CrLf(kReply));      // never reached: kept whole
  EXPECT_EQ(Read(Mok() / "mok"), "");                            // sent before the drop: consumed
  EXPECT_EQ(Service().MailBox("MOK00002").back().subject, "先に送る");
  EXPECT_EQ(Service().Room("FG002", 1).size(), 30u);
  EXPECT_NE(Read(env_.Cwd() / "error.log").find("回線が切れました"), std::string::npos);
}

TEST_F(TPatrolTest, AWrongPasswordStopsThePatrolAndChangesNoStoreFile) {
  SetUpService(3);
  testsupport::WriteBytes(Log() / "FG001.frm", "old page\r\n");
  WriteMok("FG001.MOK", {"*GO FG001", "*MES 1", "*#1"});
  WriteCourse({"*TITLE", "FG001", "*MESTITLE", "01", "*END", "*MOKLIST", "FG001.MOK", "*END"});
  const auto store = Snapshot(Log());
  const auto mok = Snapshot(Mok());
  EXPECT_EQ(Patrol(Config("wrongpass")), engine::TPatrolEnd::LoginRefused);
  EXPECT_EQ(Snapshot(Log()), store);
  EXPECT_EQ(Snapshot(Mok()), mok);
  const std::string error = Read(env_.Cwd() / "error.log");
  EXPECT_NE(error.find("ＩＤかパスワードを受け付けませんでした"), std::string::npos);
  EXPECT_EQ(error.find("wrongpass"), std::string::npos);
}

TEST_F(TPatrolTest, AServiceThatCannotBeReachedOrStopsAnsweringIsGivenUp) {
  SetUpService(3);
  WriteCourse({"*TITLE", "FG001", "*MESTITLE", "01", "*END"});
  engine::TPatrolCore unreachable(Config());
  EXPECT_EQ(engine::RunPatrol(unreachable, {"127.0.0.1", 1}), engine::TPatrolEnd::ConnectFailed);

  RestartService(3, {"--delay-ms", "3000"});
  engine::TPatrolConfig slow = Config();
  slow.answerTimeoutMs = 500;
  EXPECT_EQ(Patrol(slow), engine::TPatrolEnd::NoAnswer);
  EXPECT_NE(Read(env_.Cwd() / "error.log").find("応答がなくなりました"), std::string::npos);
}

}  // namespace
