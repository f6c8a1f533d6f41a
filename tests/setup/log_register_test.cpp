// The registration from a log in the settings notebook and at the end of the set-up: the threshold,
// missing files, refused codes, and the rebuild of every forum's rooms from the store (also on an
// empty and on an unreachable log folder).
#include <gtest/gtest.h>

#include <functional>

#include "dll/request_codes.h"
#include "platform/owl/controls.h"
#include "resources/forum_registration_templates.h"
#include "setup/auto_setup_dialog.h"
#include "setup/setup_fixture.h"
#include "support/store_builder.h"

namespace {

using namespace res;
using testsupport::ReadBytes;
using testsupport::WriteBytes;
using Request = std::pair<owl::WPARAM, owl::LPARAM>;

// These tests cover registering forums from a recorded session log, and rebuilding the forum table
// from the log store. The fixture supplies a main list with one old row, and Run opens the
// notebook's page, lets the test act, closes it if it is still open and delivers what was posted
// to the parent. The checks then compare the settings in memory, the saved settings file, the main
// list and the parent's requests, since a successful rebuild must change all of them and a refused
// one none.
constexpr int kMainList = 500;
constexpr const char* kRebuildQuestion = "会議室設定内容が変更されますが宜しいですか？";

struct TLogRegisterTest : testsupport::TSetupPageTest {
  Message texts;
  TLogRegisterTest() {
    std::filesystem::create_directories(env.Cwd() / "log");
    owl::TControlState list;
    list.id = kMainList;
    list.kind = owl::TControlKind::ListBox;
    // The control has to exist in the parent before mainList, which only refers to it by ID, can
    // take a row.
    parent.AddControl(list);
    // A marker: it vanishes when the rebuild refills the list and stays when nothing was done.
    mainList.AddString("old row");
  }
  // Runs the notebook's page; returns its end code.
  int Run(const std::function<void(owl::TDialog&)>& act) {
    drv.ExpectModal(owl::TTemplateRef(kAutoSetupTemplate), [&](owl::TDialog& d) {
      act(d);
      // A test may leave the page open; without this Cancel the modal loop would not end. Cancel
      // also stores the typed threshold, so a test that needs the value from before must check it
      // inside `act`.
      if (d.IsWindow()) drv.Click(d, owl::IDCANCEL);
    });
    TAutoSetupDialog dialog(&parent, kAutoSetupTemplate, com, &mainList);
    const int code = dialog.Execute();
    drv.RunUntilIdle();
    return code;
  }
  std::string Log(std::string_view name, std::string_view bytes) {
    WriteBytes(env.Cwd() / name, bytes);
    return (env.Cwd() / name).string();
  }
  owl::TListBox mainList{&parent, kMainList};
};

TEST_F(TLogRegisterTest, CancelKeepsTheTypedThresholdHeldToRange) {
  // Text that is no number and a negative number both become 0. Each pass opens the page anew and
  // first expects the value stored by the pass before, so the second one starts by showing "5".
  for (const auto& [typed, stored] : {std::pair{"5", 5}, std::pair{"abc", 0}, std::pair{"-1", 0}, std::pair{"999", 999}}) {
    Run([&](owl::TDialog& d) {
      EXPECT_EQ(Text(d, kAutoSetupThreshold), std::to_string(settings.min_mes));
      owl::TEdit(&d, kAutoSetupThreshold).SetText(typed);
      drv.Click(d, owl::IDCANCEL);
    });
    EXPECT_EQ(settings.min_mes, stored) << typed;
  }
}

TEST_F(TLogRegisterTest, WithoutAReadableLogTheDialogStaysOpenAndNothingIsTaken) {
  // The boxes are expected in this order: the first OK finds no file name, the second a name that
  // cannot be opened.
  drv.ExpectBox(texts.GetText(msg::kTextGiveLogFile));
  drv.ExpectBox(texts.GetError(msg::kErrorCannotOpenFile));
  Run([&](owl::TDialog& d) {
    owl::TEdit(&d, kAutoSetupThreshold).SetText("3");
    drv.Click(d, owl::IDOK);
    drv.Type(d, kAutoSetupPath, (env.Cwd() / "missing.log").string());
    drv.Click(d, owl::IDOK);
    EXPECT_TRUE(d.IsWindow());
    // Must be checked before Run cancels the page, because that Cancel would store the 3.
    EXPECT_EQ(settings.min_mes, 10);  // taken only once a log is read
  });
  EXPECT_FALSE(std::filesystem::exists(env.Cwd() / "MOKTUR.INI"));
}

TEST_F(TLogRegisterTest, ALogWithoutForumPagesRegistersNothingYetSavesTheSettings) {
  const std::string log = Log("plain.log", "TOP>MAIL\r\n新しいメールはありません\r\nMAIL>E\r\nTOP>LOGOUT\r\n");
  EXPECT_EQ(Run([&](owl::TDialog& d) {
              drv.Type(d, kAutoSetupPath, log);
              drv.Click(d, owl::IDOK);
            }),
            owl::IDOK);
  EXPECT_EQ(settings.MaxForum(), 0);
  EXPECT_NE(SettingsText().find("[MOKTUR]"), std::string::npos);
}

TEST_F(TLogRegisterTest, CodesThatCannotBeRegisteredAreNamedInOneMessage) {
  const std::string log =
      Log("bad.log",
          "TOP>GO GOABC\r\n名前                          GOABC\r\n 1.お知らせ   2.掲示板   3.電子会議\r\n"
          "名前                          GOABC\r\nFORUM>E\r\n"
          "TOP>GO X\r\n名前                          ..\\X\r\n 1.お知らせ   2.掲示板   3.電子会議\r\n"
          "名前                          ..\\X\r\nFORUM>E\r\n");
  // Both bad codes are gathered into a single box, one to a line, in the order of the log.
  drv.ExpectBox(texts.GetText(msg::kTextCodesRefused) + "\nGOABC\n..\\X");
  Run([&](owl::TDialog& d) {
    drv.Type(d, kAutoSetupPath, log);
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(settings.MaxForum(), 0);
  // A refused code must not leave a folder in the store either.
  EXPECT_FALSE(std::filesystem::exists(env.Cwd() / "log" / "GOABC"));
}

TEST_F(TLogRegisterTest, TheRebuildRegistersTheRoomsAndLibrariesThatHaveLogs) {
  testsupport::TStoreBuilder store(settings.logpath);
  // Three rooms are in the menu but only 1 and 3 have messages, and only library 2 has entries, so
  // the masks below tell rooms with logs from rooms that are merely listed.
  store.Forum("FABC", "＜ＡＢＣフォーラム＞").Room(1, "雑談").Room(2, "質問").Room(3, "連絡").Messages(1, 2).Messages(3, 1)
      .Library(2, "ツール", {"A.LZH"});
  settings.forums[0].code = "FOLD";  // no menu file: the rebuild drops it
  // Set so that the rebuild can be seen to clear it; the browse mode request checked at the end
  // goes with that.
  settings.viewer = true;
  drv.ExpectBox(kRebuildQuestion, owl::IDYES);
  Run([&](owl::TDialog& d) {
    drv.Click(d, kAutoSetupSearch);
    EXPECT_TRUE(d.IsWindow());  // the page stays open
  });
  ASSERT_EQ(settings.MaxForum(), 1);
  const TForum& f = settings.forums[0];
  EXPECT_EQ(f.code, "FABC");
  // Room n is bit n - 1: rooms 1 and 3 give bits 0 and 2, 0b101. Library 2 gives bit 1, 0b10.
  EXPECT_EQ(RoomMask(f.titleRooms), 0b101u);  // rooms 1 and 3 have logs, room 2 none
  EXPECT_EQ(RoomMask(f.libRooms), 0b10u);
  EXPECT_EQ(f.listPosition, 0);
  EXPECT_EQ(drv.Rows(parent, kMainList), std::vector<std::string>{f.title});
  EXPECT_FALSE(settings.viewer);
  EXPECT_EQ(settings.unread[0].fileName, "FABC.M01");  // the body files are stamped read
  EXPECT_EQ(settings.unread[1].fileName, "FABC.M03");
  // The 5 and the 2 in this line equal the two masks above, 0b101 and 0b10, in decimal.
  EXPECT_NE(ReadBytes(settings.inipath).find("FABC=256 10 7 0 0 5 2 0"), std::string::npos);  // saved
  EXPECT_EQ(parent.requests, (std::vector<Request>{{request::UM_BROWSE_MODE, 0}}));
}

TEST_F(TLogRegisterTest, TheRebuildOnAnEmptyLogFolderEmptiesListAndTable) {
  settings.forums[0].code = "FOLD";
  drv.ExpectBox(kRebuildQuestion, owl::IDYES);
  // The constructor created the log folder, so it is readable and merely empty. That counts as a
  // valid result and clears the table, unlike a folder that cannot be reached.
  Run([&](owl::TDialog& d) { drv.Click(d, kAutoSetupSearch); });
  EXPECT_EQ(settings.MaxForum(), 0);
  EXPECT_TRUE(drv.Rows(parent, kMainList).empty());
}

TEST_F(TLogRegisterTest, NoToTheRebuildAndAnUnreachableLogFolderChangeNothing) {
  settings.forums[0].code = "FOLD";
  drv.ExpectBox(kRebuildQuestion, owl::IDNO);
  drv.ExpectBox(kRebuildQuestion, owl::IDYES);
  drv.ExpectBox(texts.GetError(msg::kErrorLogFolderUnreadable));
  Run([&](owl::TDialog& d) {
    drv.Click(d, kAutoSetupSearch);
    // Points to a folder that was never created. The first click is answered No, so only this
    // second one gets as far as reading the store.
    settings.logpath = (env.Cwd() / "unplugged").string();
    drv.Click(d, kAutoSetupSearch);
  });
  // An unreadable folder must not be taken for an empty one, or the whole forum table would be
  // lost.
  EXPECT_EQ(settings.forums[0].code, "FOLD");
  EXPECT_EQ(drv.Rows(parent, kMainList), std::vector<std::string>{"old row"});
  EXPECT_FALSE(std::filesystem::exists(env.Cwd() / "MOKTUR.INI"));
  EXPECT_TRUE(parent.requests.empty());
}

TEST_F(TLogRegisterTest, TheSetUpsLastStepRegistersAndAsksForThePatrolMode) {
  const std::string log = Log("session.log",
                              "TOP>GO FABC\r\n＜ＡＢＣ＞                              FABC\r\n"
                              " 1.お知らせ   2.掲示板   3.電子会議\r\n＜ＡＢＣ＞                              FABC\r\n"
                              "FORUM>E\r\n");
  drv.ExpectModal(owl::TTemplateRef(kSetForumLogTemplate), [&](owl::TDialog& d) {
    EXPECT_EQ(d.Caption(), "フォーラム自動登録");
    EXPECT_EQ(Text(d, kSetForumLogPrompt), "ログファイルを指定して下さい");
    owl::TEdit(&d, kSetForumLogPath).SetText("typed");
    // The answer has to be queued before the click that opens the file dialog; nullopt stands for
    // a cancelled choice.
    drv.AnswerFileDialog(std::nullopt);
    drv.Click(d, kSetForumLogBrowse);
    EXPECT_EQ(Text(d, kSetForumLogPath), "");  // a cancelled choice empties the name
    drv.Type(d, kSetForumLogPath, log);
    drv.Click(d, owl::IDOK);
  });
  TSetForumLogDialog(&parent, kSetForumLogTemplate, com).Execute();
  drv.RunUntilIdle();
  // ScanForum returns an index below MaxForum only for a code that is in the table.
  EXPECT_LT(settings.ScanForum("FABC"), settings.MaxForum());
  EXPECT_EQ(parent.requests, (std::vector<Request>{{request::UM_REFRESH_TO_PATROL, 0}}));
}

}  // namespace
