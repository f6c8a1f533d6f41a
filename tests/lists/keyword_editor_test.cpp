// The keyword editor: the forums and rooms it offers, listing, adding and refusing keywords, saving
// and clearing a forum's keywords, and the agent's switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dll/communication_settings.h"
#include "resources/message_ids.h"
#include "dll/message_text.h"
#include "lists/keyword_editor_dialog.h"
#include "resources/keyword_editor_template.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "support/driver/driver.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

using driver::TDriver;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// The column heading above a room table. It occurs twice in the captured menu below, once for each
// table.
const std::string kHeader = "番号　発言 (未読) 　最新　　会議室名";

// The helpers work on dialog_, so a test calls Open before any of them. Members are built in the
// order declared: env_ comes before store_, which takes its path from it, and s_ before com_,
// which is built on it.
class TKeywordEditorTest : public ::testing::Test {
 protected:
  TKeywordEditorTest() {
    res::AddKeywordEditorTemplates(registry_);
    drv_ = std::make_unique<TDriver>(&registry_);
    s_.logpath = store_.Root();
    const char* const forums[][2] = {
        {"FABC", "＜ＡＢＣフォーラム＞                          FABC"},
        {"HPX", "ホームパーティ　                              HPX"},
        {"PAT1", "ホームパティオ　                              PAT1"},
        {"FXYZ", "＜ＸＹＺフォーラム＞                          FXYZ"},
    };
    for (std::size_t i = 0; i < 4; ++i) {
      s_.forums[i].code = forums[i][0];
      s_.forums[i].title = forums[i][1];
    }
    // Index 4 keeps its empty title. The forum list stops there, so this entry must never show up.
    s_.forums[5].code = "FLATE";  // after the first empty title: not offered
    s_.forums[5].title = "＜ＬＡＴＥ＞  FLATE";
    // Two captures of the room list: the second one counts.
    store_.Lines("FABC.frm", {"*GO FABC", "＜ＡＢＣフォーラム＞  FABC", "FORUM>3", kHeader,
                              " 1      10 (   1)   96/01/01  古い表", "FORUM>", kHeader,
                              " 1      10 (   1)  96/01/16 はじめに", " 3      30 (   3)  96/01/16 質問",
                              "25      30 (   3)  96/01/16 番号が大きすぎる", " 0 end"});
  }
  // The dialog goes before the driver it runs under, and both go while the settings and the store
  // still exist. Left to member order, the driver would outlive s_ and com_.
  ~TKeywordEditorTest() override {
    dialog_.reset();
    drv_.reset();
  }
  TScanTitleDialog& Open() {
    dialog_ = std::make_unique<TScanTitleDialog>(nullptr, res::kKeywordEditorTemplate, com_);
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }
  void ChooseForum(int row) { drv_->ChooseItem(*dialog_, res::kKeywordForum, row); }
  void ChooseRoom(int row) { drv_->SelectRow(*dialog_, res::kKeywordRooms, row); }
  // Typing and pressing the button are one step, so a test that expects a refusal must announce
  // the box before calling this.
  void Add(const std::string& keyword) {
    drv_->Type(*dialog_, res::kKeywordEdit, keyword);
    drv_->Click(*dialog_, res::kKeywordAdd);
  }
  std::vector<std::string> Keywords() { return TDriver::Rows(*dialog_, res::kKeywordList); }
  // Reads the raw bytes, so the comparisons also cover line ends and the blank line after each
  // section.
  std::string File() { return ReadBytes(env_.Cwd() / "scanttl.dat"); }

  testsupport::TSettingsEnv env_;
  res::TTemplateRegistry registry_;
  std::unique_ptr<TDriver> drv_;
  testsupport::TStoreBuilder store_{(env_.Cwd() / "log").string()};
  TInitial s_;
  TCominit com_{s_};
  std::unique_ptr<TScanTitleDialog> dialog_;
  Message texts_;
};

TEST_F(TKeywordEditorTest, ForumsAndPatiosWithTheRoomsOfTheirLastRoomTable) {
  s_.scantitle = true;
  Open();
  EXPECT_EQ(dialog_->Caption(), "タイトルエージェント");
  EXPECT_EQ(TDriver::Check(*dialog_, res::kKeywordAgentOn), 1);
  // HPX is missing from the list, so rows and table indexes part ways: row 1 is forums[2] and row
  // 2 is forums[3].
  EXPECT_EQ(TDriver::Rows(*dialog_, res::kKeywordForum),
            (std::vector<std::string>{s_.forums[0].title, s_.forums[2].title, s_.forums[3].title}));
  ChooseForum(0);
  // Only the second table is used: the old room name is gone, room 25 is left out as too high, and
  // the line numbered 0 gives no row. The board is added after the rooms although the table does
  // not name it.
  EXPECT_EQ(TDriver::Rows(*dialog_, res::kKeywordRooms), (std::vector<std::string>{" 1 はじめに", " 3 質問", "掲示板"}));
  // A room name one column early that would be cut inside its first character is taken whole.
  store_.Forum("FXYZ", "ＸＹＺフォーラム").Room(2, "雑談");
  ChooseForum(2);
  EXPECT_EQ(TDriver::Rows(*dialog_, res::kKeywordRooms), (std::vector<std::string>{" 2 雑談", "掲示板"}));
  // No menu file: twenty rooms and the board.
  ChooseForum(1);
  const std::vector<std::string> plain = TDriver::Rows(*dialog_, res::kKeywordRooms);
  // Twenty numbered rooms and the board make 21 rows. Room numbers start at 1 and are padded to
  // two places, so index 2 is "会議室  3".
  ASSERT_EQ(plain.size(), 21u);
  EXPECT_EQ(plain[2], "会議室  3");
  EXPECT_EQ(plain[20], "掲示板");
}

TEST_F(TKeywordEditorTest, SavingARoomsKeywordsAndThenTheWholeForums) {
  // Another forum's section is there from the start; each save below must leave it byte for byte
  // as it was.
  WriteBytes(env_.Cwd() / "scanttl.dat", "[FXYZ]\r\n*FORUM\r\nほか\r\n*END\r\n\r\n");
  Open();
  ChooseForum(0);
  EXPECT_EQ(TDriver::Check(*dialog_, res::kKeywordForumIndicator), 0);  // no section yet
  // The block is named after the room's number, not its row: row 1 holds room 3, hence *MES3 in
  // the file.
  ChooseRoom(1);  // room 3
  // ソフト is added first but is listed and saved after ウィンドウズ, so the file does not follow the order
  // of adding.
  Add("ソフト");
  Add("ウィンドウズ");
  EXPECT_EQ(TDriver::Text(*dialog_, res::kKeywordEdit), "");
  drv_->ExpectBox(texts_.GetCaption(msg::kCaptionKeywordsSaved));
  drv_->Click(*dialog_, owl::IDOK);
  EXPECT_EQ(drv_->Boxes().back().caption, "FABC");
  EXPECT_EQ(File(), "[FXYZ]\r\n*FORUM\r\nほか\r\n*END\r\n\r\n[FABC]\r\n*MES3\r\nウィンドウズ\r\nソフト\r\n*END\r\n\r\n");
  EXPECT_EQ(TDriver::Check(*dialog_, res::kKeywordForumIndicator), 1);

  // Back to the room: its keywords; the board has none.
  ChooseRoom(2);
  // Row 2 is the board, which has no block of its own. The emptied list makes sure that the
  // keywords seen next were loaded again for room 3.
  EXPECT_TRUE(Keywords().empty());
  ChooseRoom(1);
  EXPECT_EQ(Keywords(), (std::vector<std::string>{"ウィンドウズ", "ソフト"}));

  // Forum-wide: one *FORUM block replaces the room blocks.
  drv_->Click(*dialog_, res::kKeywordForumWide);
  drv_->ExpectBox(texts_.GetCaption(msg::kCaptionKeywordsSaved));
  drv_->Click(*dialog_, owl::IDOK);
  EXPECT_EQ(File(), "[FXYZ]\r\n*FORUM\r\nほか\r\n*END\r\n\r\n[FABC]\r\n*FORUM\r\nウィンドウズ\r\nソフト\r\n*END\r\n\r\n");
  // Going to another forum and back makes the editor load FABC afresh, so the checks below see
  // what was stored and not what was left on screen.
  ChooseForum(2);
  ChooseForum(0);
  EXPECT_EQ(TDriver::Check(*dialog_, res::kKeywordForumWide), 1);
  EXPECT_EQ(Keywords(), (std::vector<std::string>{"ウィンドウズ", "ソフト"}));
}

TEST_F(TKeywordEditorTest, WhatIsRefused) {
  Open();
  struct TCase {
    const char* behaviour;
    std::function<void()> act;
    std::string box;
  };
  // One dialog serves all the cases, so their order matters. The first four run with no forum
  // chosen, which shows that a keyword is checked without one. The last case chooses a forum and
  // must stay last.
  const TCase cases[] = {
      {"saving before a forum is chosen", [&] { drv_->Click(*dialog_, owl::IDOK); },
       texts_.GetError(msg::kErrorForumNotGiven)},
      {"an empty keyword", [&] { Add(""); }, texts_.GetText(msg::kTextEnterKeyword)},
      {"a keyword that would end the block", [&] { Add("*END"); }, texts_.GetError(msg::kErrorKeywordUnstorable)},
      {"a keyword that would open a section", [&] { Add("[FXYZ]"); }, texts_.GetError(msg::kErrorKeywordUnstorable)},
      {"saving without a room and not forum-wide",
       [&] {
         ChooseForum(0);
         drv_->Click(*dialog_, owl::IDOK);
       },
       texts_.GetCaption(msg::kCaptionChooseRoom)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    drv_->ExpectBox(c.box);
    c.act();
    // The list must be empty after each case, so no refused keyword may slip in and carry over to
    // the next.
    EXPECT_TRUE(Keywords().empty());
  }
  // A refused save must not leave even an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(env_.Cwd() / "scanttl.dat"));
}

TEST_F(TKeywordEditorTest, ClearingDropsOnlyTheChosenForumsSection) {
  WriteBytes(env_.Cwd() / "scanttl.dat",
             "[FABC]\r\n*MES3\r\nソフト\r\n*END\r\n\r\n[FXYZ]\r\n*FORUM\r\nほか\r\n*END\r\n\r\n");
  Open();
  ChooseForum(0);
  EXPECT_EQ(TDriver::Check(*dialog_, res::kKeywordForumIndicator), 1);
  drv_->ExpectBox(texts_.GetCaption(msg::kCaptionKeywordsCleared));
  // Clearing rewrites the file at once, without 実行 or OK. The section goes together with its
  // closing blank line, so the file then begins with [FXYZ].
  drv_->Click(*dialog_, res::kKeywordClear);
  EXPECT_EQ(File(), "[FXYZ]\r\n*FORUM\r\nほか\r\n*END\r\n\r\n");
  EXPECT_EQ(TDriver::Check(*dialog_, res::kKeywordForumIndicator), 0);
}

TEST_F(TKeywordEditorTest, TheAgentsSwitchIsTakenWhenTheEditorCloses) {
  Open();
  drv_->Click(*dialog_, res::kKeywordAgentOn);
  // The click changes only the check box; the setting keeps its old value as long as the editor is
  // open.
  EXPECT_FALSE(s_.scantitle);
  // Even leaving by cancel takes over the switch, so this close must not be treated as one that
  // discards it.
  drv_->Command(*dialog_, owl::IDCANCEL);
  EXPECT_TRUE(s_.scantitle);
  EXPECT_FALSE(dialog_->IsWindow());
}

}  // namespace
