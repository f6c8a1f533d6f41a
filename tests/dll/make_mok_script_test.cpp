// The library's post writer: the post block of each kind, routed whole by the splitter, and the
// posts it refuses.
#include <gtest/gtest.h>

#include "dll/make_mok_script.h"
#include "dll/message_text.h"
#include "mok/mok_splitter.h"
#include "settings/initial.h"
#include "support/sjis_file.h"

namespace {

// Writes posts with TMakeMokScript into a temporary folder and reads back the file mok. A post is
// made from an index into accessTitles and a room number, and each case names its kind by a member
// function pointer, so one loop runs them all. Accepted posts then go through TMokSplitter, which
// must put the same bytes into the area's own file. Entry 3 has a code that cannot be a name and
// serves the refusals.
struct TPostTest : ::testing::Test {
  testsupport::TTempDir dir;
  TInitial settings;
  TPostTest() {
    settings.mokpath = dir.path().string();
    settings.accessTitles[0] = {"ＡＢＣフォーラム", "FABC", 0};
    settings.accessTitles[1] = {"ホームパティオ", "PAT1", 0};
    settings.accessTitles[2] = {"ホームパーティ", "HP01", 0};
    settings.accessTitles[3] = {"壊れた項目", "../X", 0};
  }
  std::string Mok() { return testsupport::ReadBytes(dir.path() / "mok"); }
};

// Lets the tables write blocks with plain \n while the file has CR LF: "a\n" becomes "a\r\n". Text
// that already has CR LF would get a second CR.
std::string Crlf(std::string_view text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

TEST_F(TPostTest, EachKindOfPostIsOneBlockRoutedToItsArea) {
  struct Case {
    const char* what;
    int entry;
    int room;
    TPostStatus (TMakeMokScript::*make)();
    std::string block;
    const char* destination;
  };
  // Entry -1 is accepted for the board area, which needs no forum. The patio and party posts are
  // written with room 0, and their blocks have no room line.
  const Case cases[] = {
      {"room", 0, 3, &TMakeMokScript::MakeMes, "*FABC\n*MES 3\n*SAY\nSUB:\n\n\n/POST\n", "FABC.MOK"},
      {"forum's board", 0, 21, &TMakeMokScript::MakeBoard, "*FABC\n*BUL 21\nSUB:\n\n\n/POST\n", "FABC.MOK"},
      {"home patio", 1, 0, &TMakeMokScript::MakePatio, "*PATIO PAT1\n*SAY\nSUB:\n\n\n/POST\n", "PAT1.MOK"},
      {"home party", 2, 0, &TMakeMokScript::MakeParty, "*HP HP01\n*WRITE\n\n\n/POST\n", "HP01.MOK"},
      {"board area", -1, 7, &TMakeMokScript::MakeBBS, "*bbs\n*BUL 7\nSUB:\n\n\n/POST\n", "bbs.MOK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the folder so that mok and the destination file hold this case's block alone.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    TMakeMokScript post(settings, c.entry, c.room);
    ASSERT_EQ((post.*c.make)(), TPostStatus::Written);
    EXPECT_EQ(Mok(), Crlf(c.block));
    // Split and the equal bytes below show that the block was routed as a whole, with nothing
    // added or cut.
    ASSERT_EQ(TMokSplitter(dir.path().string(), "").SplitMokFile().status, TSplitStatus::Split);
    EXPECT_EQ(testsupport::ReadBytes(dir.path() / c.destination), Crlf(c.block));
  }
}

TEST_F(TPostTest, PostsWithoutAForumOrRoomAreRefusedAndWriteNothing) {
  struct Case {
    const char* what;
    int entry;
    int room;
    TPostStatus (TMakeMokScript::*make)();
    TPostStatus status;
  };
  // The first four cases have a usable room, so only the entry can be refused; the last four have
  // a usable entry or need none, so only the room can.
  const Case cases[] = {
      {"no entry", -1, 3, &TMakeMokScript::MakeMes, TPostStatus::NoForum},
      {"an empty entry", 10, 3, &TMakeMokScript::MakeMes, TPostStatus::NoForum},
      {"beyond the table", 300, 3, &TMakeMokScript::MakePatio, TPostStatus::NoForum},
      {"a code that is no name", 3, 3, &TMakeMokScript::MakeMes, TPostStatus::NoForum},
      {"room 0", 0, 0, &TMakeMokScript::MakeMes, TPostStatus::BadRoom},
      {"room 21 is the board", 0, 21, &TMakeMokScript::MakeMes, TPostStatus::BadRoom},
      {"the board is room 21", 0, 3, &TMakeMokScript::MakeBoard, TPostStatus::BadRoom},
      {"board area board 100", 0, 100, &TMakeMokScript::MakeBBS, TPostStatus::BadRoom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMakeMokScript post(settings, c.entry, c.room);
    EXPECT_EQ((post.*c.make)(), c.status);
    // Without a message for its status, a refused post would vanish with no reason shown.
    EXPECT_TRUE(PostMessageOf(c.status).has_value());
  }
  EXPECT_EQ(Mok(), "");
  settings.mokpath = (dir.path() / "missing").string();
  // Entry and room are good here, but the folder does not exist, so the writing itself fails.
  EXPECT_EQ(TMakeMokScript(settings, 0, 3).MakeMes(), TPostStatus::MokFailed);
  EXPECT_EQ(TMakeMokScript::EntryOf(settings, "PAT1"), 1);
  // The lookup gives the index that the constructor takes; -1 for an unknown code then ends in
  // NoForum for a room post.
  EXPECT_EQ(TMakeMokScript::EntryOf(settings, "FZZZ"), -1);
}

TEST(ListTextsTest, TheListWindowsOwnTextsAreInTheTable) {
  // A missing entry would show the member a bare number.
  for (int n : {msg::kErrorPostNoForum, msg::kErrorRoomNumber, msg::kErrorFileNumber, msg::kErrorBareFileName})
    EXPECT_TRUE(Message::HasError(n)) << n;
  // Errors and texts are looked up apart, so each number is checked in its own table.
  for (int n : {msg::kTextNothingToCancel, msg::kTextScanNotFound}) EXPECT_TRUE(Message::HasText(n)) << n;
}

}  // namespace
