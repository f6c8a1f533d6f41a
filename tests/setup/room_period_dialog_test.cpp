// The room periods dialog: rooms start from the forum's schedule, a room's period is kept when the
// next one is chosen, 記録 writes the whole file through a rename with the last fetch days as the
// file holds them now, rooms outside 1-21 and typed intervals are checked.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <string>
#include <vector>

#include "platform/owl/controls.h"
#include "resources/room_period_template.h"
#include "setup/room_period_dialog.h"
#include "setup/setup_fixture.h"
#include "support/store_builder.h"

namespace {

using driver::TDriver;
using testsupport::ReadBytes;

struct TRoomPeriodTest : testsupport::TSetupPageTest {
  testsupport::TStoreBuilder store{settings.logpath};

  TRoomPeriodTest() {
    store.Forum("FABC", "ＡＢＣフォーラム").Room(1, "雑談").Room(2, "質問").Room(5, "報告")
        .Messages(1, 1).Messages(2, 1).Messages(5, 1).Messages(21, 1);
    settings.forums[0].code = "FABC";
    settings.forums[0].schedule = 256 + 3;  // every 3 days
    settings.accessTitles[0] = {"ＡＢＣフォーラム", "FABC", 0};
  }
  std::string PeriodFile() const { return ReadBytes(env.Cwd() / "log" / "FABC" / "FABC.ini"); }
  // Runs the dialog; `act` works it and closes it.
  void Run(const std::function<void(owl::TDialog&)>& act) {
    drv.ExpectModal(owl::TTemplateRef(67), act);
    TSetMesDialog dialog(&parent, 67, settings, 0);
    dialog.Execute();
  }
  // The row of room `room` (rows carry their room).
  static int Row(owl::TDialog& d, int room) {
    owl::TListBox rooms(&d, res::kRoomPeriodRooms);
    for (int r = 0; r < rooms.GetCount(); ++r)
      if (rooms.GetItemData(r) == room) return r;
    ADD_FAILURE() << "no row for room " << room;
    return 0;
  }
};

TEST_F(TRoomPeriodTest, WithoutAPeriodFileEveryRoomFollowsTheForumsSchedule) {
  Run([&](owl::TDialog& d) {
    EXPECT_EQ(d.Caption(), "会議室巡回指定");
    EXPECT_EQ(TDriver::Rows(d, res::kRoomPeriodRooms).size(), 4u);  // rooms 1, 2, 5 and the board
    for (int room : {1, 5, 21}) {
      drv.SelectRow(d, res::kRoomPeriodRooms, Row(d, room));
      EXPECT_EQ(TDriver::Check(d, res::kRoomPeriodInterval), 1) << room;
      EXPECT_EQ(TDriver::Text(d, res::kRoomPeriodDays), "3") << room;
      EXPECT_EQ(TDriver::Control(d, res::kRoomPeriodScroll).position, 3) << room;
    }
    drv.Click(d, owl::IDCANCEL);
  });
  EXPECT_EQ(PeriodFile(), "");  // 終了 writes nothing
}

TEST_F(TRoomPeriodTest, ARoomsPeriodIsKeptWhenTheNextIsChosenAndRecordedWithFreshFetchDays) {
  store.File("FABC/FABC.ini", "[PERIOD]\r\n5=3 41000 0 FALSE\r\n\r\n");
  settings.mesalways = true;
  Run([&](owl::TDialog& d) {
    drv.SelectRow(d, res::kRoomPeriodRooms, Row(d, 2));
    drv.Click(d, res::kRoomPeriodWeekdays);
    drv.Click(d, 107);  // 月
    drv.Click(d, 110);  // 木
    drv.SelectRow(d, res::kRoomPeriodRooms, Row(d, 5));
    drv.Type(d, res::kRoomPeriodDays, "300");  // typed past the scroll range
    drv.Click(d, res::kRoomPeriodAlways);
    // A patrol file written while the dialog is open stamps room 5.
    store.File("FABC/FABC.ini", "[PERIOD]\r\n5=3 42000 0 FALSE\r\n\r\n");
    drv.ExpectBox("巡回期間を保存しました");
    drv.Click(d, owl::IDOK);
    EXPECT_TRUE(d.IsWindow());
    drv.Click(d, owl::IDCANCEL);
  });
  EXPECT_FALSE(settings.mesalways);
  std::string expected = "[PERIOD]\r\n1=3 0 0 FALSE\r\n2=3 0 18 TRUE\r\n3=3 0 0 FALSE\r\n4=3 0 0 FALSE\r\n"
                         "5=30 42000 18 FALSE\r\n";  // an interval room keeps the boxes it was shown with
  for (int room = 6; room <= 21; ++room) expected += std::to_string(room) + "=3 0 0 FALSE\r\n";
  EXPECT_EQ(PeriodFile(), expected + "\r\n");
}

TEST_F(TRoomPeriodTest, RecordWithoutARoomStoresOnlyTheSwitch) {
  settings.mesalways = false;
  Run([&](owl::TDialog& d) {
    drv.Click(d, res::kRoomPeriodAlways);
    drv.Click(d, owl::IDOK);
    drv.Click(d, owl::IDCANCEL);
  });
  EXPECT_TRUE(settings.mesalways);
  EXPECT_FALSE(std::filesystem::exists(env.Cwd() / "log" / "FABC" / "FABC.ini"));
}

// A body file numbered 25 is listed as an old room, but no entry of the 21 stands for it.
TEST_F(TRoomPeriodTest, ARoomPast21IsNeverCurrent) {
  store.File("FABC/FABC.M25", "");
  Run([&](owl::TDialog& d) {
    auto& dialog = static_cast<TSetMesDialog&>(d);
    drv.SelectRow(d, res::kRoomPeriodRooms, Row(d, 25));
    EXPECT_EQ(dialog.CurrentRoom(), 0);
    drv.SelectRow(d, res::kRoomPeriodRooms, Row(d, 21));
    EXPECT_EQ(dialog.CurrentRoom(), 21);  // the board, whose row has no number in front
    drv.Click(d, owl::IDCANCEL);
  });
}

// A file size limit fails the write: the member is told and the old file stays whole.
TEST_F(TRoomPeriodTest, AFailedWriteIsReportedAndTheOldFileStays) {
  store.File("FABC/FABC.ini", "[PERIOD]\r\n1=5 41000 0 FALSE\r\n\r\n");
  Run([&](owl::TDialog& d) {
    drv.SelectRow(d, res::kRoomPeriodRooms, Row(d, 1));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    limit.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &limit);
    drv.ExpectBox("巡回期間ファイルを作成できません");
    drv.Click(d, owl::IDOK);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    drv.Click(d, owl::IDCANCEL);
  });
  EXPECT_EQ(PeriodFile(), "[PERIOD]\r\n1=5 41000 0 FALSE\r\n\r\n");
}

}  // namespace
