// A course patrol end to end: the forum page, title lists and bodies of rooms and the board,
// libraries, mail and the logout record land in the store, and the store's readers list them; the
// same patrol in the service's novice mode (with "more>" pages) writes the same bodies.
#include <gtest/gtest.h>

#include <algorithm>

#include "browser/title_file.h"
#include "e2e/e2e_fixture.h"
#include "platform/text/cp932.h"
#include "store/log_index_reader.h"
#include "store/list_sink.h"

namespace {

using e2e::TPatrolTest;

const std::vector<std::string> kForumSection = {"*TITLE", "FG001", "*ARTICLE", "01", "*BUL", "*MESTITLE", "01",
                                                "02", "*BUL", "*LIBTITLE", "960101", "960101", "01", "*END"};

int Indexed(const std::filesystem::path& body, const std::filesystem::path& title) {
  TMessageIndex index;
  const TTitleBuild build = BuildTitleFile({"MES", body.string(), title.string(), true}, index);
  return build.status == TTitleStatus::Ok ? index.count : -1;
}

TEST_F(TPatrolTest, CoursePatrolFillsTheStoreThatTheReadersList) {
  SetUpService(4);
  WriteCourse(kForumSection);
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << cp932::ToUtf8(detail_);

  // The room list reader labels the rooms from the captured entry page.
  TMesInit mes;
  mes.code = "FG001";
  mes.logBase = Log().string();
  mes.ownFolder = true;
  mes.GetMes();
  ASSERT_EQ(mes.UsedSlots(), 3);  // rooms 1, 2 and the board
  EXPECT_EQ(mes.rooms[0].label.substr(0, 2), " 1");
  EXPECT_EQ(mes.rooms[2].number, 21);
  TVectorListSink titles;
  EXPECT_EQ(mes.GetTitle(titles, 1, "rtn"), TMesStatus::Ok);
  EXPECT_EQ(titles.rows.size(), 4u);  // room 2: titles only

  // Bodies of room 1 and the board, indexed by the title file build; room 2 got no bodies.
  EXPECT_EQ(Indexed(Log() / "FG001" / "FG001.M01", Log() / "FG001" / "FG001.T01"), 4);
  TMessageIndex board;
  EXPECT_EQ(BuildTitleFile({"BUL", (Log() / "FG001" / "FG001.M21").string(), (Log() / "b.tmp").string(), false}, board)
                .status,
            TTitleStatus::Ok);
  EXPECT_EQ(board.count, 2);
  EXPECT_FALSE(std::filesystem::exists(Log() / "FG001" / "FG001.M02"));

  // The library list and its files, the mail log, the logout record.
  TMesInit lib;
  lib.code = "FG001";
  lib.logBase = Log().string();
  lib.ownFolder = true;
  EXPECT_EQ(lib.GetLib(), TMesStatus::Ok);
  EXPECT_EQ(lib.UsedSlots(), 1);
  TVectorListSink files;
  lib.GetTitle(files, 0, "lib");
  EXPECT_EQ(files.rows.size(), 2u);
  TMessageIndex mail;
  BuildTitleFile({"MAIL", (Log() / "mail").string(), (Log() / "mail.ttl").string(), true}, mail);
  EXPECT_EQ(mail.count, 2);
  EXPECT_NE(Store("logout1.log").find("MOK00001 ログオフ日時"), std::string::npos);
  EXPECT_TRUE(checkMok_.empty()) << cp932::ToUtf8(checkMok_.front());

  // A second patrol finds nothing new: no title or body is stored twice, the library list adds none.
  const std::string bodies = Store("FG001/FG001.M01");
  const std::string libraryFiles = Store("FG001/FG001.L01");
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done);
  EXPECT_EQ(Store("FG001/FG001.M01"), bodies);
  EXPECT_EQ(Store("FG001/FG001.L01"), libraryFiles);
}

TEST_F(TPatrolTest, NovicePagesAreAnsweredAndLeaveTheSameBodies) {
  SetUpService(9);
  testsupport::WriteBytes(Content() / "service.ini", "[service]\r\npage_lines=5\r\n");
  WriteCourse({"*TITLE", "FG001", "*ARTICLE", "01", "*MESTITLE", "01", "*END"}, {"*MREAD"});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << cp932::ToUtf8(detail_);
  const std::string novice = Store("FG001/FG001.M01");
  EXPECT_EQ(novice.find("more>"), std::string::npos);
  EXPECT_NE(Read(env_.Cwd() / "scroll.txt").find("more>\r\n"), std::string::npos);
  EXPECT_EQ(Indexed(Log() / "FG001" / "FG001.M01", Log() / "FG001" / "FG001.T01"), 9);
}

}  // namespace
