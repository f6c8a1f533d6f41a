// The unread position dialog: forums and patios offered (home parties not), the rooms of the one
// chosen, the block it reserves, and what it refuses before anything is appended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/unread_gift_templates.h"
#include "settings/forum_table.h"
#include "setup/setup_fixture.h"
#include "setup/unread_position_dialog.h"
#include "support/store_builder.h"

namespace {

using driver::TDriver;

// Opens the unread position dialog over a small forum table filled by hand and compares what it
// lists, refuses or reserves in the MOK file. The constructor makes the rooms in the log folder
// and the table entries in the settings separately, so FOTHER has an entry but no room built for
// it. Run works the dialog through a callback, and MokText then gives the reserved text. The home
// party HP1 is left out of the list, so the rows are FABC 0, PAT1 1, FOTHER 2 and FSAME 3, one
// less than the table slot from PAT1 on.
struct TUnreadDialogTest : testsupport::TSetupPageTest {
  testsupport::TStoreBuilder store{settings.logpath};

  TUnreadDialogTest() {
    store.Forum("FABC", "ＡＢＣ").Room(1, "雑談").Room(3, "質問").Messages(1, 1).Messages(3, 1);
    store.Forum("FSAME", "同じ").Room(7, "七番").Messages(7, 1);
    store.Patio("PAT1").Room(2, "部屋").Messages(2, 1);
    const std::pair<const char*, std::string> forums[] = {
        {"FABC", "＜ＡＢＣ＞"},
        {"HP1", upkeep::HeadTitle(upkeep::kHomePartyHead, "HP1")},
        {"PAT1", upkeep::HeadTitle(upkeep::kPatioHead, "PAT1")},
        {"FOTHER", "＜同じ＞"},
        {"FSAME", "＜同じ＞"},  // one title for two forums: the row tells them apart
    };
    for (std::size_t i = 0; i < std::size(forums); ++i) {
      settings.forums[i].code = forums[i].first;
      settings.forums[i].title = forums[i].second;
    }
  }
  // The expected dialog is registered before Execute, because act runs while Execute is still busy
  // with it. Act has to close the dialog by OK or Cancel, and the template number must agree in
  // both places.
  void Run(const std::function<void(owl::TDialog&)>& act) {
    drv.ExpectModal(owl::TTemplateRef(65), act);
    TSetMidokuDialog dialog(&parent, 65, settings);
    dialog.Execute();
  }
};

TEST_F(TUnreadDialogTest, ForumsAndPatiosAreOfferedWithTheirRooms) {
  Run([&](owl::TDialog& d) {
    EXPECT_EQ(d.Caption(), "未読位置変更");
    const std::vector<std::string> forums = TDriver::Rows(d, res::kUnreadForum);
    ASSERT_EQ(forums.size(), 4u);  // no home party
    EXPECT_EQ(forums[1], upkeep::HeadTitle(upkeep::kPatioHead, "PAT1"));
    drv.ChooseItem(d, res::kUnreadForum, 1);
    ASSERT_EQ(TDriver::Rows(d, res::kUnreadRoom).size(), 1u);
    EXPECT_EQ(TDriver::Rows(d, res::kUnreadRoom)[0].substr(0, 2), " 2");
    drv.ChooseItem(d, res::kUnreadForum, 0);
    EXPECT_EQ(TDriver::Rows(d, res::kUnreadRoom).size(), 2u);
    drv.Click(d, owl::IDCANCEL);
  });
  EXPECT_EQ(MokText(), "");
}

TEST_F(TUnreadDialogTest, TheChosenRoomGetsANumberOrTheNewest) {
  struct TCase {
    int forum;
    int room;
    const char* number;
    bool newest;
    const char* block;
  } cases[] = {
      {0, 1, "123", false, "*GO FABC\r\n*MOV 3\r\n*RC 123\r\n"},
      {0, 0, "", true, "*GO FABC\r\n*MOV 1\r\n*RC MAX\r\n"},
      {0, 0, "55", true, "*GO FABC\r\n*MOV 1\r\n*RC MAX\r\n"},  // 最新 wins over a typed number
      {3, 0, "9", false, "*GO FSAME\r\n*MOV 7\r\n*RC 9\r\n"},  // the row's forum, not the first of its title
  };
  for (const TCase& c : cases) {
    // The comparison below is with the whole text, so a block left by the case before would make
    // this one fail.
    std::filesystem::remove(env.Cwd() / "mok" / "mok");
    Run([&](owl::TDialog& d) {
      drv.ChooseItem(d, res::kUnreadForum, c.forum);
      drv.ChooseItem(d, res::kUnreadRoom, c.room);
      drv.Type(d, res::kUnreadNumber, c.number);
      if (c.newest) drv.Click(d, res::kUnreadNewest);
      drv.ExpectBox("MOKファイルに予約しました");
      drv.Click(d, owl::IDOK);
      EXPECT_FALSE(d.IsWindow());
    });
    EXPECT_EQ(MokText(), c.block);
  }
}

TEST_F(TUnreadDialogTest, IncompleteOrUnsafeInputIsRefusedAndNothingAppended) {
  struct TCase {
    int forum;  // -1: none chosen
    int room;
    const char* number;
    const char* error;
  } cases[] = {
      {-1, -1, "1", "フォーラムを入れてください"},
      {0, -1, "1", "会議室を入れてください"},
      {0, 0, "", "記事番号を入れるか"},
      {0, 0, "12a", "記事番号を入れるか"},  // only a number may follow *RC
      {0, 0, "1\n*QUIT", "記事番号を入れるか"},
  };
  // One dialog serves all the cases and keeps its choices between them, so their order matters:
  // the case without a forum has to come first, since nothing here takes a choice back.
  Run([&](owl::TDialog& d) {
    for (const TCase& c : cases) {
      if (c.forum >= 0) drv.ChooseItem(d, res::kUnreadForum, c.forum);
      if (c.room >= 0) drv.ChooseItem(d, res::kUnreadRoom, c.room);
      drv.Type(d, res::kUnreadNumber, c.number);
      drv.ExpectBox(c.error);
      drv.Click(d, owl::IDOK);
      EXPECT_TRUE(d.IsWindow()) << c.number;
    }
    drv.Click(d, owl::IDCANCEL);
  });
  EXPECT_EQ(MokText(), "");
}

}  // namespace
