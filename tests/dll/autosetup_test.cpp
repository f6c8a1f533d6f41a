// The log registrar and the forum code check: what a captured session registers (forums, rooms
// under the unread threshold, libraries, the kept entry page), and the codes it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dll/auto_setup.h"
#include "dll/communication_settings.h"
#include "dll/forum_code_check.h"
#include "mok/mok_language.h"
#include "settings/initial.h"
#include "store/forum_table_upkeep.h"
#include "store/log_store.h"
#include "support/sjis_file.h"

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

TEST(ForumCodeCheck, CodesThatTheShortcutWouldReadAsAnotherInstructionAreRefused) {
  struct TCase {
    const char* code;
    TForumCodeCheck expected;
  };
  const TCase cases[] = {
      {"FABC", TForumCodeCheck::Ok},
      {"FGO", TForumCodeCheck::Ok},      // "GO" inside a code is harmless
      {"F_1", TForumCodeCheck::Ok},
      {"GOABC", TForumCodeCheck::ReadsAsInstruction},   // *GOABC is a forum block of "BC"
      {"HPX", TForumCodeCheck::ReadsAsInstruction},     // a Home Party block
      {"PATIOX", TForumCodeCheck::ReadsAsInstruction},  // a Patio block
      {"MAILX", TForumCodeCheck::ReadsAsInstruction},   // a mail block
      {"SYSOPX", TForumCodeCheck::ReadsAsInstruction},  // sysop mail
      {"QUITS", TForumCodeCheck::ReadsAsInstruction},
      {"LOGX", TForumCodeCheck::ReadsAsInstruction},    // a kept *LO line
      {"NEWFX", TForumCodeCheck::ReadsAsInstruction},   // keep-list word
      {"TOPIC", TForumCodeCheck::ReadsAsInstruction},   // a short topic unit
      {"", TForumCodeCheck::NotACode},
      {"ABCDEFGHI", TForumCodeCheck::NotACode},
      {"..", TForumCodeCheck::NotACode},
      {"A/B", TForumCodeCheck::NotACode},
  };
  for (const TCase& c : cases) EXPECT_EQ(CheckForumCode(c.code), c.expected) << c.code;
}

// A capture of two forums in the service's dialect, with paging and an answer line before a prompt.
const std::vector<std::string> kCapture = {
    "TOP>GO FABC",
    "＜ＡＢＣフォーラム＞                     FABC",
    " 1.お知らせ   2.掲示板   3.電子会議   4.データライブラリ",
    "番号　発言 (未読) 　最新　　会議室名",
    " 1      12 (   3) 96/05/07 雑談",
    "more>",
    " 2      40 (  25) 96/05/07 質問",
    "20       4 (   0) --/--/-- 連絡",
    "＜ＡＢＣフォーラム＞                     FABC",
    "FORUM>LIB",
    "番号　総数　登録済　最新　　ライブラリ名",
    "   1     3     3  96/05/07  ツール",
    "*  4     1     1  96/05/07  画像",
    "＜ＡＢＣフォーラム＞                     FABC",
    "FORUM>E",
    "TOP>NEWFORUM FXYZ",
    "コマンドが違います: FXYZ",  // an answer is no forum page
    "TOP>GO GOABC",
    "＜ゴーフォーラム＞                       GOABC",
    " 1.お知らせ   2.掲示板   3.電子会議",
    "番号　発言 (未読) 　最新　　会議室名",
    " 1       1 (   0) 96/05/07 雑談",
    "＜ゴーフォーラム＞                       GOABC",
    "FORUM>E",
    "TOP>LOGOUT",
};

struct TAutoSetupTest : ::testing::Test {
  testsupport::TTempDir dir;
  TInitial settings;
  TCominit com{settings};
  TAutoSetupTest() {
    settings.logpath = dir / "log";
    std::filesystem::create_directories(dir.path() / "log");
    settings.min_mes = 10;
  }
  std::vector<std::string> Run(bool skipRooms, bool skipLibraries) {
    TAutoSetup registrar(com, skipRooms, skipLibraries, 0);
    for (const std::string& line : kCapture) registrar.CheckLine(line);
    EXPECT_FALSE(registrar.TableFull());
    return registrar.Refused();
  }
  const TForum& Forum(std::string_view code) const {
    return settings.forums[static_cast<std::size_t>(settings.ScanForum(code))];
  }
};

TEST_F(TAutoSetupTest, AForumPageRegistersItsForumRoomsUnderTheThresholdAndItsLibraries) {
  EXPECT_EQ(Run(false, false), std::vector<std::string>{"GOABC"});
  ASSERT_EQ(settings.MaxForum(), 1);  // neither FXYZ (an answer line) nor the refused GOABC
  const TForum& f = Forum("FABC");
  EXPECT_EQ(f.title.substr(0, 20), "＜ＡＢＣフォーラム＞");
  EXPECT_TRUE(f.title.ends_with("FABC"));
  EXPECT_EQ(f.titleRooms[0], 1);   // 3 unread
  EXPECT_EQ(f.titleRooms[1], 0);   // 25 unread: above min_mes
  EXPECT_EQ(f.titleRooms[19], 1);  // after the paging line
  EXPECT_EQ(f.libRooms[0], 1);
  EXPECT_EQ(f.libRooms[3], 1);     // "*" marks a registered library
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "log" / "FABC"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "log" / "GOABC"));
  EXPECT_EQ(settings.accessTitles[0].code, "FABC");  // the end rebuilt the access titles

  // The kept entry page and library list make the forum a forum for the table's rebuild.
  const std::string frm = ReadBytes(dir.path() / "log" / "FABC.frm");
  EXPECT_TRUE(frm.starts_with("TOP>GO FABC\r\n＜ＡＢＣフォーラム＞"));
  EXPECT_EQ(frm.find("more>"), std::string::npos);
  EXPECT_NE(ReadBytes(dir.path() / "log" / "FABC.lib").find("   1     3     3  96/05/07  ツール\r\n"), std::string::npos);
  ASSERT_TRUE(upkeep::GetForum(settings));
  EXPECT_EQ(settings.MaxForum(), 1);
  EXPECT_TRUE(Forum("FABC").title.ends_with("FABC"));
}

TEST_F(TAutoSetupTest, SkipFlagsLeaveRoomsAndLibrariesUnregistered) {
  Run(true, true);
  const TForum& f = Forum("FABC");
  EXPECT_EQ(RoomMask(f.titleRooms), 0u);
  EXPECT_EQ(RoomMask(f.libRooms), 0u);
}

TEST_F(TAutoSetupTest, APlaceholderMenuFileGivesWayToTheCapturedPageAndARealOneStays) {
  WriteBytes(dir.path() / "log" / "FABC.frm", "これはフォーラム登録前のダミーファイルです\r\n\r\n");
  WriteBytes(dir.path() / "log" / "FABC.lib", "kept\r\n");
  Run(false, false);
  EXPECT_TRUE(ReadBytes(dir.path() / "log" / "FABC.frm").starts_with("TOP>GO FABC\r\n"));
  EXPECT_EQ(ReadBytes(dir.path() / "log" / "FABC.lib"), "kept\r\n");

  WriteBytes(dir.path() / "log" / "FABC.frm", "*GO FABC\r\nreal\r\n");
  Run(false, false);
  EXPECT_EQ(ReadBytes(dir.path() / "log" / "FABC.frm"), "*GO FABC\r\nreal\r\n");
}

TEST_F(TAutoSetupTest, ACodeThatCannotNameAFolderIsRefusedBeforeItBecomesOne) {
  TAutoSetup registrar(com, false, false, 0);
  for (const char* line : {"TOP>GO X", "名前                 ..\\X", " 1.お知らせ   2.掲示板   3.電子会議",
                           "名前                 ..\\X", "FORUM>E"})
    registrar.CheckLine(line);
  EXPECT_EQ(registrar.Refused(), std::vector<std::string>{"..\\X"});
  EXPECT_EQ(settings.MaxForum(), 0);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // only log/
}

TEST_F(TAutoSetupTest, AFullTableIsReported) {
  for (std::size_t i = 0; i < kForumCount; ++i) settings.forums[i].code = "F" + std::to_string(i);
  TAutoSetup registrar(com, false, false, 0);
  for (const std::string& line : kCapture) registrar.CheckLine(line);
  EXPECT_TRUE(registrar.TableFull());
  EXPECT_TRUE(registrar.Registered().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "log" / "FABC"));
}

}  // namespace
