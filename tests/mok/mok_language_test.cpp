// The MOK language's strict reading of fetch blocks quoted outside the MOK file, and the checks of
// number lists and file names behind it.
#include "mok/mok_language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(FetchBlocks, OnlyFetchBlocksWithValidContentAreTaken) {
  const Lines run = {
      "番号 ファイル名 説明",  // the library line a download fragment begins with
      "*GO FABC", "*LIB 5", "*DOWN PROT:BPL", "12", "FILE.LZH",
      "*GO BAD/CODE", "*MES 3", "*#1",    // forum code with a folder part
      "*GO TOOLONGCODE", "*MES 3", "*#1",  // more than 8 characters
      "*GO FABC", "*MES 3", "*POST",       // not a number list
      "*GO FABC", "*LIB 5", "*DOWN PROT:BPL", "12", "../x",  // file name with a folder
      "*SETFUZAI", "*MAIL", "/POST",       // service requests are never taken from a message
      "*GO F_1", "*TPC 2", "*LIB 3", "*HOSOKU", "7", "A.TXT",
      "*GO FANN", "*ANN",
  };
  EXPECT_EQ(mok::FetchBlockLines(run), (Lines{"*GO FABC", "*LIB 5", "*DOWN PROT:BPL", "12", "FILE.LZH", "*GO F_1",
                                              "*TPC 2", "*LIB 3", "*HOSOKU", "7", "A.TXT", "*GO FANN", "*ANN"}));

  const std::vector<mok::TBlock> blocks = mok::FindFetchBlocks(run);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[1].destination, "F_1");
  EXPECT_EQ(blocks[1].first, 23u);
  EXPECT_EQ(blocks[1].end, 29u);
  // Every block taken is one forum block of the splitter's grammar, routed whole to its forum.
  for (const mok::TBlock& b : blocks) {
    const Lines lines(run.begin() + static_cast<long>(b.first), run.begin() + static_cast<long>(b.end));
    const mok::TParseResult parsed = mok::ParseMok(lines, "");
    ASSERT_EQ(parsed.status, mok::TParseStatus::Ok);
    ASSERT_EQ(parsed.blocks.size(), 1u);
    EXPECT_EQ(parsed.blocks[0].kind, mok::TBlockKind::Forum);
    EXPECT_EQ(parsed.blocks[0].destination, b.destination);
    EXPECT_EQ(parsed.blocks[0].end, lines.size());
  }
}

TEST(FetchBlocks, StricterThanTheSplitterWhereTheContentComesFromOutside) {
  struct {
    const char* why;
    Lines run;
    Lines taken;
  } cases[] = {
      {"a room with its number list", {"*GO FABC", "*MES 3", "*#12,15"}, {"*GO FABC", "*MES 3", "*#12,15"}},
      {"an unread position line", {"*GO FABC", "*MOV 3", "*RC MAX"}, {"*GO FABC", "*MOV 3", "*RC MAX"}},
      {"a download line", {"*GO FABC", "*BPL 3", "*DOWN 7,8 PROT:BPL"}, {"*GO FABC", "*BPL 3", "*DOWN 7,8 PROT:BPL"}},
      {"a topic room", {"*GO FABC", "*TPC 2,3", "*MES 4", "*#1"}, {"*GO FABC", "*TPC 2,3", "*MES 4", "*#1"}},
      {"area word with a list of rooms", {"*GO FABC", "*MES 3,4", "*#1"}, {}},
      {"area word without its blank", {"*GO FABC", "*MES3", "*#1"}, {}},
      {"a topic path that is no number list", {"*GO FABC", "*TPC 2,,3", "*MES 4", "*#1"}, {}},
      {"a library action the reader never offers", {"*GO FABC", "*LIB 3", "*DOWN 12", "A.LZH"}, {}},
      {"a file number that is not a number", {"*GO FABC", "*LIB 3", "*HOSOKU", "1a", "A.LZH"}, {}},
      {"a file name that reads as an instruction", {"*GO FABC", "*LIB 3", "*HOSOKU", "1", "*QUIT"}, {}},
      {"an area word no writer produces", {"*GO FABC", "*XYZ 1"}, {}},
      {"a block cut short by the end of the run", {"*GO FABC", "*MES 3"}, {}},
      {"a broken block does not swallow the next head",
       {"*GO FABC", "*GO FDEF", "*REA"}, {"*GO FDEF", "*REA"}},
      {"a head without its blank", {"*GOFABC", "*ANN"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(mok::FetchBlockLines(c.run), c.taken);
  }
}

TEST(MokLanguageChecks, NumberListsAndPlainFileNames) {
  struct {
    const char* text;
    bool numberList;
    bool plainFileName;
  } cases[] = {
      {"12", true, true},
      {"1,2,3", true, true},
      {"", false, false},
      {"1,,2", false, true},     // an empty number between commas
      {",1", false, true},
      {"1,", false, true},
      {"1 2", false, true},
      {"FILE.LZH", false, true},
      {"表示.TXT", false, true},  // the trail byte 0x5C of 表 is no folder separator
      {"..", false, false},
      {".", false, false},
      {"../x", false, false},
      {"a\\b", false, false},
      {"C:x", false, false},
      {"*QUIT", false, false},
      {"#memo", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(mok::IsNumberList(c.text), c.numberList);
    EXPECT_EQ(mok::IsPlainFileName(c.text), c.plainFileName);
  }
}

}  // namespace
