// Reservations carried out end to end: a reply and a new post that come back in the next patrol,
// bodies by number, a download that never replaces a file, a supplementary description, mail with
// a long body, a cancellation of one's own message and of another's, sysop mail, a handle change;
// the destination files are consumed, and what this engine cannot do stays and is noted.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/e2e_fixture.h"
#include "platform/text/cp932.h"
#include "service/content_folder.h"

namespace {

using e2e::TPatrolTest;

bool Noted(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST_F(TPatrolTest, AReplyIsPostedAndComesBackInTheNextPatrol) {
  SetUpService(3);
  WriteCourse({"*TITLE", "FG001", "*ARTICLE", "01", "*MESTITLE", "01", "*END"});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done);
  // The member replies to message 2 and posts on the board; the split routes both to FG001.MOK.
  WriteMok("FG001.MOK", {"*FG001", "*MES 1", "*RE 2", "SUB:Re:お返事", "お返事です。", "", "/POST",
                         "*FG001", "*BUL 21", "SUB:掲示板へ", "お知らせします。", "/POST"});
  WriteCourse({"*TITLE", "FG001", "*ARTICLE", "01", "*MESTITLE", "01", "*END", "*MOKLIST", "FG001.MOK", "*END"});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << cp932::ToUtf8(detail_);
  EXPECT_FALSE(std::filesystem::exists(Mok() / "FG001.MOK"));  // every block carried out
  const std::vector<service::TRecord> room = Service().Room("FG001", 1);
  ASSERT_EQ(room.size(), 4u);
  EXPECT_EQ(room.back().comment, 2);
  EXPECT_EQ(room.back().from, "MOK00001");
  EXPECT_EQ(Service().Room("FG001", 21).back().subject, "掲示板へ");
  // The same patrol fetched the new message back (titles are read after the reservations).
  const std::string bodies = Store("FG001/FG001.M01");
  EXPECT_NE(bodies.find("Re:お返事"), std::string::npos);
  EXPECT_NE(bodies.find("00002へのコメント"), std::string::npos);
}

TEST_F(TPatrolTest, DownloadsSupplementsAndBodiesByNumber) {
  SetUpService(5);
  const std::vector<service::TRecord> files = Service().Library("FG002", 1);
  ASSERT_EQ(files.size(), 2u);
  // A file of the first name is there already: it stays, the download takes another name.
  testsupport::WriteBytes(Log() / "download" / files[0].name, "old");
  WriteMok("FG002.MOK", {"*GO FG002", "*LIB 1", "*DOWN PROT:BPL", "1", files[0].name,
                         "*GO FG002", "*LIB 1", "*HOSOKU", "2", files[1].name,
                         "*GO FG002", "*MES 2", "*#2,4", "*GO FG002", "*LIB 1", "*DOWN PROT:BPL", "9", "NONE.LZH"});
  WriteCourse({"*MOKLIST", "FG002.MOK", "*END"});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << cp932::ToUtf8(detail_);
  EXPECT_EQ(Read(Log() / "download" / files[0].name), "old");
  const std::string stem = files[0].name.substr(0, files[0].name.find('.'));
  EXPECT_EQ(Read(Log() / "download" / (stem + "_1.LZH")),
            *Service().LibraryFile("FG002", 1, files[0].name));
  EXPECT_TRUE(Noted(checkMok_, stem + "_1.LZH"));
  // Shift-JIS names are kept in UTF-8 on disk.
  const std::string extension = cp932::ToUtf8(".ﾎｿｸ");
  const std::string supplement = Read(Log() / "hosoku" / (files[1].name.substr(0, files[1].name.find('.')) + extension));
  EXPECT_TRUE(supplement.starts_with("FG002\r\nLIB 1\r\n補足説明  LIB 1  No.2\r\n")) << cp932::ToUtf8(supplement);
  // The forum's title line that comes before its prompt is not kept with the description.
  EXPECT_FALSE(supplement.ends_with(" FG002\r\n")) << cp932::ToUtf8(supplement);
  EXPECT_EQ(Read(Log() / "FG002" / "LIB01" / ("2" + extension)), supplement);
  const std::string bodies = Store("FG002/FG002.M02");
  EXPECT_NE(bodies.find("00002/00005"), std::string::npos);
  EXPECT_NE(bodies.find("00004/00005"), std::string::npos);
  EXPECT_EQ(bodies.find("00001/00005"), std::string::npos);
  // The missing file is the one block left.
  EXPECT_EQ(Read(Mok() / "FG002.MOK"), e2e::CrLf({"*GO FG002", "*LIB 1", "*DOWN PROT:BPL", "9", "NONE.LZH"}));
}

TEST_F(TPatrolTest, MailCancellationsSysopMailAndHandleChange) {
  SetUpService(3);
  // A message of the member's own in room 1 of FG001, to be cancelled beside another's.
  service::TContent content = Service();
  service::TRecord own;
  own.from = "MOK00001";
  own.handle = "もくたろう";
  own.subject = "取り消す発言";
  own.body = {"消します"};
  const int ownNumber = content.Post("FG001", 1, own)->number;
  std::vector<std::string> longMail = {"*MAIL", "*MEXP", "SUB:長いメール", "TO:MOK00002"};
  for (int i = 0; i < 310; ++i) longMail.push_back("行" + std::to_string(i));
  longMail.push_back("/POST");
  longMail.insert(longMail.end(), {"*NEWFORUM FG002 もくさん", "*PROF MOK00002"});
  WriteMok("mok", longMail);
  WriteMok("FG001.MOK", {"*DELTITLE", "FG001", "MES 1", "修正します", std::to_string(ownNumber), "1", "*END",
                         "*SYSOP", "FG001", "SUB:お願い", "よろしく", "/POST", "*CHGHANDLE", "FG001", "新ハンドル",
                         "*GO FG001", "*TPC 2,3", "*MES 4", "*#1"});
  WriteCourse({"*MOKLIST", "FG001.MOK", "*END"});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << cp932::ToUtf8(detail_);

  const std::vector<service::TRecord> inbox = content.MailBox("MOK00002");
  EXPECT_EQ(inbox.back().subject, "長いメール");
  EXPECT_EQ(inbox.back().body.size(), 310u);
  EXPECT_EQ(content.MailBox("AUT00001").back().subject, "お願い");
  const std::vector<service::TRecord> room = content.Room("FG001", 1);
  EXPECT_TRUE(room.back().cancelled);
  EXPECT_FALSE(room.front().cancelled);  // another member's message stays
  EXPECT_TRUE(Noted(checkMok_, "他の会員の発言なので取り消せません"));
  EXPECT_EQ(content.MemberHandle("FG001", "MOK00001"), "新ハンドル");
  EXPECT_EQ(content.MemberHandle("FG002", "MOK00001"), "もくさん");
  // Carried out: gone (the profile request too: its page is in the store). Not served yet (topics):
  // kept and noted.
  EXPECT_EQ(Read(Mok() / "mok"), "");
  EXPECT_NE(Store("prof").find("MOK00002"), std::string::npos);
  EXPECT_EQ(Read(Mok() / "FG001.MOK"), e2e::CrLf({"*GO FG001", "*TPC 2,3", "*MES 4", "*#1"}));
  EXPECT_TRUE(Noted(checkMok_, "*GO FG001 (FG001)"));
}

TEST_F(TPatrolTest, ACrowdedForumIsRetriedAndKeepsItsReservations) {
  SetUpService(3, {"--crowded", "FG001"});
  WriteMok("FG001.MOK", {"*GO FG001", "*MES 1", "*#1"});
  WriteCourse({"*TITLE", "FG001", "*MESTITLE", "01", "*END", "*TITLE", "FG002", "*MESTITLE", "01", "*END",
               "*MOKLIST", "FG001.MOK", "*END"});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done);
  EXPECT_EQ(Read(env_.Cwd() / "crowded.log"), "FG001\r\n");
  EXPECT_EQ(Read(Mok() / "FG001.MOK"), e2e::CrLf({"*GO FG001", "*MES 1", "*#1"}));
  EXPECT_FALSE(std::filesystem::exists(Log() / "FG001.frm"));
  EXPECT_FALSE(Store("FG002/FG002.R01").empty());
}

TEST_F(TPatrolTest, LinesOfAreasNotServedYetAreNotedNeverDropped) {
  SetUpService(2);
  WriteMok("HPONE.MOK", {"*HP HPONE", "*WRITE", "こんにちは", "/POST"});
  WritePatrolFile({Log().string(), "", "*HPLIST", "HPONE", "OWN00001", "hppass12", "*END", "*PATIOLIST", "*END",
                   "*EXPERT", "*LOGDATE", "*ID1", "*SCRIPTSTART", "*ALLFORUM", "*SDL", "*NEWS", "*BILL",
                   "*GO HP", "HPONE", "OWN00001", "hppass12", "*GO TOPIC", "*FTOPIC", "[MAIN]", "*END", "*WHAT",
                   "*MOKLIST", "HPONE.MOK", "*END"});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done);
  // A Home Party the service does not have: its reservation kept, noted, and no forum of its name
  // is asked for.
  EXPECT_EQ(Read(Mok() / "HPONE.MOK"), e2e::CrLf({"*HP HPONE", "*WRITE", "こんにちは", "/POST"}));
  EXPECT_TRUE(Noted(checkMok_, "*GO HP HPONE"));
  EXPECT_EQ(Read(env_.Cwd() / "scroll.txt").find("GO HPONE"), std::string::npos);
  for (const char* word : {"*LOGDATE", "*SCRIPTSTART", "*GO HP HPONE", "*GO TOPIC FTOPIC", "*WHAT"})
    EXPECT_TRUE(Noted(checkMok_, word)) << word;
  const std::string log = Read(env_.Cwd() / "checkmok.log");
  EXPECT_EQ(log.find("hppass12"), std::string::npos);
  EXPECT_EQ(Read(env_.Cwd() / "scroll.txt").find("mokpass1"), std::string::npos);
}

}  // namespace
