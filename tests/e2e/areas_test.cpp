// End-to-end patrols of the areas outside the forum rooms on the stand-in: the board area, a Home
// Party, a Patio and a topic forum. Each row: what the patrol file and the MOK files held, what the
// stand-in received (its content afterwards), and what the store holds, read back through the
// readers the lists use; then the transcript filed by the raw log import against the body files.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/e2e_fixture.h"
#include "lists/supplement_list_dialog.h"
#include "lists/supplement_viewer_dialog.h"
#include "lists/topic_pages.h"
#include "platform/text/cp932.h"
#include "resources/supplement_templates.h"
#include "resources/template_registry.h"
#include "service/area_content_generator.h"
#include "service/board_content.h"
#include "service/message_file.h"
#include "service/topic_content.h"
#include "settings/initial.h"
#include "store/header_lines.h"
#include "store/log_index_reader.h"
#include "store/raw_log_import.h"
#include "support/driver/driver.h"

namespace {

namespace fs = std::filesystem;

class TAreasTest : public e2e::TPatrolTest {
 protected:
  void SetUp() override {
    SetUpService(2);
    names_ = service::GenerateAreaContent(Content(), {{"MOK00001", "mokpass1", "もくたろう", true},
                                                      {"MOK00002", "mokpass2", "もくじろう", true}});
  }
  // The patrol file with the Home Party and Patio tables and the sections.
  void WriteAreas(const std::vector<std::string>& sections, std::vector<std::string> options = {"*EXPERT"}) {
    std::vector<std::string> lines = {Log().string(), "", "*HPLIST", "HPPHOTO", names_.partyOwner, names_.partyPassword,
                                      "*END", "*PATIOLIST", "PTSHOGI", names_.patioOwner, names_.patioPassword, "*END"};
    lines.insert(lines.end(), options.begin(), options.end());
    lines.push_back("*ID1");
    lines.insert(lines.end(), sections.begin(), sections.end());
    WritePatrolFile(lines);
  }
  std::vector<std::string> StoreLines(const std::string& relative) const {
    std::vector<std::string> lines;
    engine::ReadTextLines((Log() / relative).string(), lines);
    return lines;
  }
  // The messages of a body file as the store's header recogniser of the area splits them.
  std::vector<std::string> Headers(const std::string& relative, std::string_view area) const {
    std::vector<std::string> headers;
    for (const std::string& line : StoreLines(relative))
      if (IsListHeaderLine(area, line)) headers.push_back(line);
    return headers;
  }
  // Nothing that identifies a password in the records of the patrol.
  void ExpectNoSecret(const std::string& secret) {
    for (const char* record : {"scroll.txt", "phone.txt", "checkmok.log", "error.log"}) {
      const fs::path file = env_.Cwd() / record;
      if (fs::exists(file)) {
        EXPECT_EQ(Read(file).find(secret), std::string::npos) << record;
      }
    }
    for (const std::string& line : checkMok_) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }

  service::TAreaContentNames names_;
};

TEST_F(TAreasTest, BoardsTheirTitlesClassifiedSubBoardsAndReservedBodies) {
  WriteMok("mok", {"*BULTITLE 2", "*BULTITLE 3"});
  WriteAreas({"*BBSLIST"});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << detail_;

  // The board list reads the captured menu: the three boards with their labels.
  TMesInit boards;
  boards.code = "bbs";
  boards.logBase = Log().string();
  boards.ownFolder = true;
  boards.GetBBS();
  ASSERT_EQ(boards.UsedSlots(), 1);  // board 2 has a title list; the others no files yet
  EXPECT_EQ(boards.rooms[0].number, 2);
  EXPECT_EQ(boards.rooms[0].label, " 2.サークル案内");
  TVectorListSink titles;
  ASSERT_EQ(boards.GetTitle(titles, 0, "bul"), TMesStatus::Ok);
  EXPECT_EQ(titles.rows.size(), 3u);
  // The classified board: every sub-board's messages in bbs\SUB03.
  EXPECT_EQ(Headers("bbs/SUB03/bbs.M01", "BUL").size(), 2u);
  EXPECT_EQ(Headers("bbs/SUB03/bbs.M02", "BUL").size(), 1u);
  EXPECT_EQ(StoreLines("bbs/SUB03/bbs.R01").size(), 2u);
  // Both *BULTITLE lines were carried out and left mok.
  EXPECT_EQ(Read(Mok() / "mok"), "");

  // The next patrol reads the bodies the board's title list reserved and posts onto the board;
  // nothing new is listed again.
  WriteMok("bbs.MOK", {"*GO bbs", "*BUL 2", "*#1,3", "*bbs", "*BUL 2", "SUB:会員募集", "囲碁の会です。", "/POST"});
  WriteMok("mok", {"*BULTITLE 2"});
  WriteAreas({"*MOKLIST", "bbs.MOK", "*END"});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << detail_;
  const std::vector<std::string> read = Headers("bbs/bbs.M02", "BUL");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].substr(0, 3), "  1");
  EXPECT_EQ(read[1].substr(0, 3), "  3");
  EXPECT_FALSE(fs::exists(Mok() / "bbs.MOK"));
  EXPECT_EQ(StoreLines("bbs/bbs.R02").size(), 3u);
  const std::vector<service::TRecord> board = service::TBoardContent(Content()).BoardRecords(2, 0);
  ASSERT_EQ(board.size(), 4u);
  EXPECT_EQ(board.back().subject, "会員募集");
  EXPECT_EQ(board.back().body, std::vector<std::string>{"囲碁の会です。"});
}

TEST_F(TAreasTest, HomePartyMessagesAndAWritingWithItsSubject) {
  WriteMok("HPPHOTO.MOK", {"*HP HPPHOTO", "*WRITE", "#2 Re:参加します", "晴れるといいですね。", "/POST"});
  WriteAreas({"*GO HP", "HPPHOTO", names_.partyOwner, names_.partyPassword, "*MOKLIST", "HPPHOTO.MOK", "*END"});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << detail_;

  EXPECT_EQ(Headers("hp/HPPHOTO", "PARTY").size(), 3u);
  const std::vector<service::TRecord> party =
      service::TBoardContent(Content()).ClubRecords(service::TClubKind::Party, names_.partyOwner);
  ASSERT_EQ(party.size(), 4u);
  EXPECT_EQ(party.back().subject, "Re:参加します");
  EXPECT_EQ(party.back().comment, 2);
  EXPECT_EQ(party.back().from, "MOK00001");
  EXPECT_FALSE(fs::exists(Mok() / "HPPHOTO.MOK"));
  ExpectNoSecret(names_.partyPassword);

  // Only the new messages come the next time.
  WriteAreas({"*GO HP", "HPPHOTO", names_.partyOwner, names_.partyPassword});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << detail_;
  EXPECT_EQ(Headers("hp/HPPHOTO", "PARTY").size(), 4u);
}

TEST_F(TAreasTest, PatioTitlesBodiesByDownAllAndAPost) {
  struct TRow {
    const char* mode;
    bool bodies;
  };
  for (const TRow& row : {TRow{"*DOWNTITLE", false}, TRow{"*DOWNALL", true}}) {
    SCOPED_TRACE(row.mode);
    ResetHome();
    service::GenerateAreaContent(Content(), {});  // the Patio as new
    WriteMok("PTSHOGI.MOK", {"*PATIO PTSHOGI", "*SAY", "SUB:新しい話題", "よろしく。", "/POST"});
    WriteAreas({"*GO PATIO", row.mode, "PTSHOGI", names_.patioOwner, names_.patioPassword, "*MOKLIST", "PTSHOGI.MOK",
                "*END"});
    ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << detail_;

    // The room list of a home patio: its menu file and PATIO\PTSHOGI.R01.
    TMesInit patio;
    patio.code = "PTSHOGI";
    patio.logBase = Log().string();
    patio.GetMes();
    ASSERT_EQ(patio.UsedSlots(), 1);
    EXPECT_EQ(patio.rooms[0].number, 1);
    TVectorListSink titles;
    ASSERT_EQ(patio.GetTitle(titles, 0, "rtn"), TMesStatus::Ok);
    EXPECT_EQ(titles.rows.size(), 3u);
    EXPECT_EQ(Headers("PATIO/PTSHOGI.M01", "PATIO").size(), row.bodies ? 3u : 0u);
    const auto records = service::TBoardContent(Content()).ClubRecords(service::TClubKind::Patio, names_.patioOwner);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records.back().subject, "新しい話題");
    EXPECT_FALSE(fs::exists(Mok() / "PTSHOGI.MOK"));
    ExpectNoSecret(names_.patioPassword);
  }
}

TEST_F(TAreasTest, AreaRefusalsKeepTheReservationsAndWriteNothing) {
  // A wrong Patio password, a Home Party of an owner the service does not know, a bad area name.
  WriteMok("PTSHOGI.MOK", {"*PATIO PTSHOGI", "*SAY", "SUB:x", "y", "/POST"});
  WriteAreas({"*GO PATIO", "*DOWNALL", "PTSHOGI", names_.patioOwner, "wrongpw", "*GO HP", "HPNONE", "ZZZ99999",
              "hppass1", "*GO HP", "../HP", names_.partyOwner, names_.partyPassword, "*MOKLIST", "PTSHOGI.MOK", "*END"});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << detail_;
  EXPECT_FALSE(fs::exists(Log() / "PATIO"));
  EXPECT_FALSE(fs::exists(Log() / "hp"));
  EXPECT_FALSE(fs::exists(Log().parent_path() / "HP"));
  EXPECT_TRUE(fs::exists(Mok() / "PTSHOGI.MOK"));
  std::string notes;
  for (const std::string& line : checkMok_) notes += cp932::ToUtf8(line) + "\n";
  EXPECT_NE(notes.find("PTSHOGI"), std::string::npos) << notes;
  EXPECT_NE(notes.find("HPNONE"), std::string::npos) << notes;
  EXPECT_NE(notes.find("../HP"), std::string::npos) << notes;
  ExpectNoSecret("wrongpw");
  EXPECT_EQ(service::TBoardContent(Content()).ClubRecords(service::TClubKind::Patio, names_.patioOwner).size(), 3u);
}

TEST_F(TAreasTest, ALineDroppedInsideAPatioKeepsItsReservationAndNoHalfMessage) {
  const std::vector<std::string> post = {"*PATIO PTSHOGI", "*SAY", "SUB:x", "y", "/POST"};
  const std::vector<std::string> sections = {"*GO PATIO", "*DOWNALL", "PTSHOGI", names_.patioOwner, names_.patioPassword,
                                             "*MOKLIST", "PTSHOGI.MOK", "*END"};
  WriteMok("PTSHOGI.MOK", post);
  WriteAreas(sections);
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << detail_;
  const std::string transcript = Read(env_.Cwd() / "scroll.txt");
  const std::size_t bodies = transcript.find("PATIO(P)>RD ");
  ASSERT_NE(bodies, std::string::npos);

  // The same patrol again, the line dropped inside the second message.
  RestartService(2, {"--drop-after", std::to_string(bodies + 200)});
  names_ = service::GenerateAreaContent(Content(), {{"MOK00001", "mokpass1", "もくたろう", true}});
  ResetHome();
  WriteMok("PTSHOGI.MOK", post);
  WriteAreas(sections);
  EXPECT_EQ(Patrol(), engine::TPatrolEnd::LineDropped);
  EXPECT_FALSE(fs::exists(Log() / "PATIO" / "PTSHOGI.M01"));  // the reading never ended: nothing of it
  EXPECT_EQ(StoreLines("PATIO/PTSHOGI.R01").size(), 3u);
  EXPECT_EQ(Read(Mok() / "PTSHOGI.MOK"), e2e::CrLf(post));
  EXPECT_EQ(service::TBoardContent(Content()).ClubRecords(service::TClubKind::Patio, names_.patioOwner).size(), 3u);
}

TEST_F(TAreasTest, TopicForumPagesFiveLevelsDeepAndItsSelection) {
  // The first visit by an ordinary section: the forum is found to be a topic forum.
  WriteAreas({"*TITLE", "FTTOPIC", "*MESTITLE", "01", "*END"});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << detail_;
  EXPECT_EQ(StoreLines("topic.lst"), std::vector<std::string>{"FTTOPIC"});
  const std::vector<std::string> dat = StoreLines("FTTOPIC.dat");
  ASSERT_EQ(dat.size(), 7u);
  EXPECT_EQ(dat[0], "[MAIN]");
  EXPECT_EQ(dat[2], "02.会議室");

  // The topics of the forum, as the navigator's room reader lists them.
  TMesInit forum;
  forum.code = "FTTOPIC";
  forum.logBase = Log().string();
  forum.ownFolder = true;
  forum.GetTopic();
  EXPECT_EQ(forum.UsedSlots(), 6);
  EXPECT_EQ(forum.rooms[1].label, "02.会議室");

  // Each page as the navigator parses it.
  const lists::TPagePrompts prompts = lists::PagePromptsFromTexts();
  struct TPage {
    std::vector<int> path;
    int kind;
    std::size_t entries;
  };
  for (const TPage& p : {TPage{{1}, lists::kPageMenu, 2}, TPage{{1, 1}, lists::kPageNews, 0},
                         TPage{{1, 2}, lists::kPageTopicBoard, 0}, TPage{{2}, lists::kPageRooms, 2},
                         TPage{{3}, lists::kPageLibraries, 1}, TPage{{6}, lists::kPageBoard, 0},
                         TPage{{5, 1, 1, 1}, lists::kPageRooms, 1}}) {
    Layer stack;
    for (int n : p.path) stack.Push(static_cast<std::int16_t>(n));
    const std::string file = lists::TopicPagePath(Log().string(), "FTTOPIC", stack, false);
    SCOPED_TRACE(file);
    const std::optional<lists::TTopicPage> page = lists::ReadTopicPage(file, prompts, false);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->kind, p.kind);
    if (!lists::IsLeafPage(p.kind)) {
      EXPECT_EQ(page->entries.size(), p.entries);
    }
  }
  // Room titles in the SUB folders, five levels down; a library's files; a text page.
  EXPECT_EQ(StoreLines("FTTOPIC/SUB02/FTTOPIC.R01").size(), 3u);
  EXPECT_EQ(StoreLines("FTTOPIC/SUB05/SUB01/SUB01/SUB01/FTTOPIC.R01").size(), 2u);
  EXPECT_EQ(StoreLines("FTTOPIC/SUB03/FTTOPIC.L01").size(), 1u);
  EXPECT_EQ(StoreLines("FTTOPIC/FTTOPIC.R04").at(0), "このフォーラムのご案内について書きます。");

  // The next patrol: the section of the selection, a body reservation of a topic room and a
  // *TOPIC unit of mok.
  const auto before = Snapshot(Log() / "FTTOPIC" / "SUB01");
  WriteMok("FTTOPIC.MOK", {"*GO FTTOPIC", "*TPC 2", "*MES 1", "*#1,3", "*GO FTTOPIC", "*TPC 3", "*LIB 1",
                           "*DOWN PROT:BPL", "1", "TOOL.LZH", "*FTTOPIC", "*TPC 5,1,1,1", "*MES 1", "*RE 2",
                           "SUB:Re:お店の話", "行ってみます。", "/POST"});
  WriteMok("mok", {"*TOPIC", "FTTOPIC", "6", "*END"});
  WriteAreas({"*GO TOPIC", "*FTTOPIC", "*MES 02.会議室", "*END", "*MOKLIST", "FTTOPIC.MOK", "*END"});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << detail_;
  EXPECT_EQ(Headers("FTTOPIC/SUB02/FTTOPIC.M01", "MES").size(), 2u) << cp932::ToUtf8(Store("FTTOPIC/SUB02/FTTOPIC.M01"));
  EXPECT_EQ(Snapshot(Log() / "FTTOPIC" / "SUB01"), before);  // topic 1 was not selected
  EXPECT_EQ(Read(Log() / "download" / "TOOL.LZH"), "tool bytes");
  const std::vector<service::TRecord> room = service::TTopicContent(Content()).Records("FTTOPIC", {5, 1, 1, 1, 1});
  ASSERT_EQ(room.size(), 3u);
  EXPECT_EQ(room.back().subject, "Re:お店の話");
  EXPECT_EQ(room.back().comment, 2);
  EXPECT_FALSE(fs::exists(Mok() / "FTTOPIC.MOK"));
  EXPECT_EQ(Read(Mok() / "mok"), "");
}

TEST_F(TAreasTest, TopicLibrarySupplementsGoToTheHosokuFolderAndBadBlocksStay) {
  const std::vector<std::string> fetched = {"*GO FTTOPIC", "*TPC 3", "*LIB 1", "*HOSOKU", "1", "TOOL.LZH"};
  // Refused before anything is sent (path, number, name), and one the service does not have.
  const std::vector<std::vector<std::string>> kept = {
      {"*GO FTTOPIC", "*TPC 3,x", "*LIB 1", "*HOSOKU", "1", "TOOL.LZH"},
      {"*GO FTTOPIC", "*TPC 3", "*LIB 1", "*HOSOKU", "0", "TOOL.LZH"},
      {"*GO FTTOPIC", "*TPC 3", "*LIB 1", "*HOSOKU", "1", "../TOOL.LZH"},
      {"*GO FTTOPIC", "*TPC 3", "*LIB 1", "*HOSOKU", "9", "NONE.LZH"},
  };
  std::vector<std::string> mok = fetched;
  std::vector<std::string> left;
  for (const auto& block : kept) {
    mok.insert(mok.end(), block.begin(), block.end());
    left.insert(left.end(), block.begin(), block.end());
  }
  WriteMok("FTTOPIC.MOK", mok);
  WriteAreas({"*GO TOPIC", "*FTTOPIC", "*MES 02.会議室", "*END", "*MOKLIST", "FTTOPIC.MOK", "*END"});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << detail_;

  EXPECT_EQ(Read(Mok() / "FTTOPIC.MOK"), e2e::CrLf(left));
  for (const char* reason : {"特設掲示板の番号", "ファイル番号", "ファイル名", "ファイル 9 はありません"}) {
    EXPECT_EQ(std::count_if(checkMok_.begin(), checkMok_.end(),
                            [reason](const std::string& l) { return l.find(reason) != std::string::npos; }),
              1)
        << cp932::ToUtf8(reason);
  }
  // The service was asked for the two well-formed ones only.
  const std::string session = Read(env_.Cwd() / "scroll.txt");
  EXPECT_NE(session.find("TOPIC 3.1 HOSOKU 1"), std::string::npos);
  EXPECT_NE(session.find("TOPIC 3.1 HOSOKU 9"), std::string::npos);
  EXPECT_EQ(session.find("HOSOKU 0"), std::string::npos);

  // The description under the library's own number, without the forum's title line; the forum's
  // library folder LIB01 is another library's.
  const std::string text = Read(Log() / "hosoku" / cp932::ToUtf8("TOOL.ﾎｿｸ"));
  EXPECT_TRUE(text.starts_with("FTTOPIC\r\nLIB 1\r\n補足説明  LIB 3.1  No.1\r\n")) << cp932::ToUtf8(text);
  EXPECT_TRUE(text.ends_with("便利なツールです。\r\n")) << cp932::ToUtf8(text);
  EXPECT_FALSE(fs::exists(Log() / "FTTOPIC" / "LIB01"));

  // Read back as the supplement list and its viewer read it.
  TInitial settings;
  settings.logpath = Log().string();
  settings.mokpath = Mok().string();
  driver::TDriver drv(&res::ProgramResources());
  THosokuDialog list(nullptr, "DIALOG_37", settings);
  ASSERT_TRUE(list.Create());
  drv.RunUntilIdle();
  EXPECT_EQ(driver::TDriver::Rows(list, res::kHosokuFiles), std::vector<std::string>{"TOOL.ﾎｿｸ"});
  TLibBroDialog viewer(nullptr, "DIALOG_39", settings, "TOOL.ﾎｿｸ", TLibBroDialog::kHosokuFolder);
  ASSERT_TRUE(viewer.Create());
  drv.RunUntilIdle();
  const std::vector<std::string> rows = driver::TDriver::Rows(viewer, res::kLibBroLines);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], "FTTOPIC");
  EXPECT_EQ(rows[1], "LIB 1");
  EXPECT_TRUE(rows[5] == "便利なツールです。") << cp932::ToUtf8(rows[5]);
  EXPECT_TRUE(driver::TDriver::Enabled(viewer, res::kLibBroReserve));
}

TEST_F(TAreasTest, TopicSectionWithABadCodeOrPathIsNotedAndNothingIsWritten) {
  WriteMok("mok", {"*TOPIC", "FTTOPIC", "7.x", "*END"});
  WriteAreas({"*GO TOPIC", "*../FT", "*MES 01", "*END"});
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << detail_;
  EXPECT_FALSE(fs::exists(Log() / "topic.lst"));
  EXPECT_EQ(Read(Mok() / "mok"), e2e::CrLf({"*TOPIC", "FTTOPIC", "7.x", "*END"}));
  EXPECT_EQ(checkMok_.size(), 2u);
}

TEST_F(TAreasTest, AnImportedTranscriptGivesTheAreaBodiesThePatrolWrote) {
  WriteMok("mok", {"*BULTITLE 3"});
  WriteMok("bbs.MOK", {"*GO bbs", "*BUL 2", "*#1,2"});
  WriteAreas({"*GO HP", "HPPHOTO", names_.partyOwner, names_.partyPassword, "*GO PATIO", "*DOWNALL", "PTSHOGI",
              names_.patioOwner, names_.patioPassword, "*MOKLIST", "bbs.MOK", "*END"},
             {});  // a novice session: "more>" pages on the way
  ASSERT_EQ(Patrol(), engine::TPatrolEnd::Done) << detail_;

  const fs::path imported = env_.Cwd() / "imported";
  for (const char* folder : {"bbs/SUB03", "hp", "PATIO"}) fs::create_directories(imported / folder);
  TInitial settings;
  settings.logpath = imported.string();
  settings.hp[0] = {"HPPHOTO", names_.partyOwner, names_.partyPassword};
  settings.patio[0] = {"PTSHOGI", names_.patioOwner, names_.patioPassword};
  const rawlog::TRawLogResult result = rawlog::ImportRawLog((env_.Cwd() / "scroll.txt").string(), settings);
  ASSERT_EQ(result.status, rawlog::TRawLogStatus::Done);

  std::map<std::string, std::string> patrolled;
  for (const auto& [name, bytes] : Snapshot(Log()))
    if (name == "mail" || name.find(".M") != std::string::npos || name.starts_with("hp/")) patrolled[name] = bytes;
  // mail, bbs.M02, SUB03 bbs.M01 and .M02, hp/HPPHOTO, PATIO/PTSHOGI.M01
  ASSERT_EQ(patrolled.size(), 6u);
  const std::map<std::string, std::string> filed = Snapshot(imported);
  EXPECT_EQ(filed.size(), patrolled.size()) << [&filed] {
    std::string names;
    for (const auto& [name, bytes] : filed) names += name + " ";
    return names;
  }();
  for (const auto& [name, bytes] : patrolled) {
    ASSERT_TRUE(filed.count(name)) << name;
    EXPECT_EQ(filed.at(name), bytes) << name << "\n" << cp932::ToUtf8(filed.at(name));
  }
}

}  // namespace
