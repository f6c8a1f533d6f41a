// The MOK splitter: every block shape routed or kept, long-mail marks, and the failures that must
// leave the MOK folder as it was.
#include "mok/mok_splitter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/sjis_file.h"

namespace {

using Lines = std::vector<std::string>;

// Ends every line with CR LF, the last one included; no lines give an empty string.
std::string Crlf(const Lines& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// Gives each test its own temporary MOK folder and helpers that take names relative to it. Split
// builds a new splitter on every call, so nothing carries over between splits except the files.
class MokSplitterTest : public ::testing::Test {
 protected:
  void WriteMok(const Lines& lines) { testsupport::WriteBytes(Root() / "mok", Crlf(lines)); }
  std::string Read(const std::string& name) { return testsupport::ReadBytes(Root() / name); }
  bool Has(const std::string& name) { return std::filesystem::exists(Root() / name); }
  TSplitResult Split(std::string_view mailForum = "") {
    return TMokSplitter(Root().string(), mailForum).SplitMokFile();
  }

  // The path belongs to the current folder object, so a reference taken from here must not be kept
  // across Fresh.
  const std::filesystem::path& Root() const { return dir->path(); }
  // A new empty MOK folder (one per table row).
  void Fresh() { dir = std::make_unique<testsupport::TTempDir>(); }

  // Held by pointer so that Fresh can swap in another folder in the middle of a test.
  std::unique_ptr<testsupport::TTempDir> dir = std::make_unique<testsupport::TTempDir>();
};

// One mok. file and where its lines must end up. An empty mailForum means that *MAIL blocks stay
// in mok.
struct RouteCase {
  const char* shape;
  Lines mok;
  std::string mailForum;
  std::map<std::string, Lines> routed;  // destination file -> its lines
  Lines kept;                           // the new mok.
};

// Many rows put a line such as x right behind the block to pin down its end: a block read one line
// too long would carry x into the destination file, and one read too short would leave its own
// tail in mok.
TEST_F(MokSplitterTest, RoutesEveryBlockShape) {
  // How far a block reaches depends on its words. After *LIB 3, *HOSOKU takes two more lines (12
  // and A.LZH), while *DOWN 12 takes only A.LZH. Blocks that are kept must also be read as units:
  // the *FABC inside a *FILE unit or a mail body would otherwise be routed as a shortcut.
  const std::vector<RouteCase> cases = {
      {"*GO with a number line", {"*GO FABC", "*MES 3", "*#12,15", "こんにちは"}, "",
       {{"FABC.MOK", {"*GO FABC", "*MES 3", "*#12,15"}}}, {"こんにちは"}},
      {"*GO *TPC then an area line", {"*GO FABC", "*TPC 2,3", "*MES 4", "*#1", "x"}, "",
       {{"FABC.MOK", {"*GO FABC", "*TPC 2,3", "*MES 4", "*#1"}}}, {"x"}},
      {"*GO *TPC then a library download",
       {"*GO FABC", "*TPC 2", "*LIB 5", "*DOWN PROT:BPL", "12", "FILE.LZH", "x"}, "",
       {{"FABC.MOK", {"*GO FABC", "*TPC 2", "*LIB 5", "*DOWN PROT:BPL", "12", "FILE.LZH"}}}, {"x"}},
      {"*GO *ETC", {"*GO FABC", "*ETC 5", "*#7"}, "", {{"FABC.MOK", {"*GO FABC", "*ETC 5", "*#7"}}}, {}},
      {"*GO *LIB supplement tail", {"*GO FABC", "*LIB 3", "*HOSOKU", "12", "A.LZH", "x"}, "",
       {{"FABC.MOK", {"*GO FABC", "*LIB 3", "*HOSOKU", "12", "A.LZH"}}}, {"x"}},
      {"*GO *LIB other tail: one more line", {"*GO FABC", "*LIB 3", "*DOWN 12", "A.LZH", "x"}, "",
       {{"FABC.MOK", {"*GO FABC", "*LIB 3", "*DOWN 12", "A.LZH"}}}, {"x"}},
      {"*GO *ANN ends after the area line", {"*GO FABC", "*ANN", "x"}, "",
       {{"FABC.MOK", {"*GO FABC", "*ANN"}}}, {"x"}},
      {"*GO with an unknown area word ends after it", {"*GO FABC", "*XYZ 1", "x"}, "",
       {{"FABC.MOK", {"*GO FABC", "*XYZ 1"}}}, {"x"}},
      {"shortcut *MES through /POST, body lines with * stay inside",
       {"*FABC", "*MES 3", "*SAY", "SUB:", "*本文", "/POST", "x"}, "",
       {{"FABC.MOK", {"*FABC", "*MES 3", "*SAY", "SUB:", "*本文", "/POST"}}}, {"x"}},
      {"shortcut *TPC *BUL through /E", {"*FABC", "*TPC 1,2", "*BUL 4", "SUB:", "b", "/E", "x"}, "",
       {{"FABC.MOK", {"*FABC", "*TPC 1,2", "*BUL 4", "SUB:", "b", "/E"}}}, {"x"}},
      {"shortcut *LIB ended by *CAN", {"*FABC", "*LIB 2", "*UPLOAD", "*CAN", "x"}, "",
       {{"FABC.MOK", {"*FABC", "*LIB 2", "*UPLOAD", "*CAN"}}}, {"x"}},
      {"shortcut *LIB through /POST and the file line",
       {"*FABC", "*LIB 2", "*UPLOAD", "desc", "/POST", "A.LZH", "x"}, "",
       {{"FABC.MOK", {"*FABC", "*LIB 2", "*UPLOAD", "desc", "/POST", "A.LZH"}}}, {"x"}},
      {"shortcut with another line ends", {"*FABC", "*RE 3", "x"}, "", {{"FABC.MOK", {"*FABC", "*RE 3"}}}, {"x"}},
      {"*PATIO", {"*PATIO PABC", "*SAY", "b", "/POST", "x"}, "",
       {{"PABC.MOK", {"*PATIO PABC", "*SAY", "b", "/POST"}}}, {"x"}},
      {"*HP", {"*HP HABC", "*WRITE", "b", "/E", "x"}, "", {{"HABC.MOK", {"*HP HABC", "*WRITE", "b", "/E"}}}, {"x"}},
      {"*PATIO without end line ends with the file", {"*PATIO PABC", "b"}, "",
       {{"PABC.MOK", {"*PATIO PABC", "b"}}}, {}},
      {"*SYSOP", {"*SYSOP", "FABC", "SUB:x", "b", "/POST", "x"}, "",
       {{"FABC.MOK", {"*SYSOP", "FABC", "SUB:x", "b", "/POST"}}}, {"x"}},
      {"*CHGHANDLE", {"*CHGHANDLE", "FABC", "ハンドル", "x"}, "",
       {{"FABC.MOK", {"*CHGHANDLE", "FABC", "ハンドル"}}}, {"x"}},
      {"*DELTITLE", {"*DELTITLE", "FABC", "MES 3", "修正します", "12", "13", "*END", "x"}, "",
       {{"FABC.MOK", {"*DELTITLE", "FABC", "MES 3", "修正します", "12", "13", "*END"}}}, {"x"}},
      {"*QUIT", {"*QUIT", "FABC", "x"}, "", {{"FABC.MOK", {"*QUIT", "FABC"}}}, {"x"}},
      {"*MAIL with mailforum set", {"*MAIL", "SUB:", "TO:ABC00000", "*本文", "/POST", "x"}, "FMAIL",
       {{"FMAIL.MOK", {"*MAIL", "SUB:", "TO:ABC00000", "*本文", "/POST"}}}, {"x"}},
      {"*MAIL without mailforum is kept whole: a * body line is no instruction",
       {"*MAIL", "SUB:", "TO:ABC00000", "*FABC", "*MES 1", "/POST"}, "", {},
       {"*MAIL", "SUB:", "TO:ABC00000", "*FABC", "*MES 1", "/POST"}},
      {"*SETFUZAI kept through /POST", {"*SETFUZAI", "*留守です", "/POST", "*FABC", "*RE 1"}, "",
       {{"FABC.MOK", {"*FABC", "*RE 1"}}}, {"*SETFUZAI", "*留守です", "/POST"}},
      {"*FILE unit kept", {"*FILE", "*FABC", "*END"}, "", {}, {"*FILE", "*FABC", "*END"}},
      {"*CHGP unit kept", {"*CHGPASS", "*old", "*new"}, "", {}, {"*CHGPASS", "*old", "*new"}},
      {"six-character *TOPI opens a unit", {"*TOPIC", "*FABC", "*END"}, "", {}, {"*TOPIC", "*FABC", "*END"}},
      {"seven-character *TOPI is one line", {"*TOPICS", "*FABC", "*RE 1"}, "",
       {{"FABC.MOK", {"*FABC", "*RE 1"}}}, {"*TOPICS"}},
      {"service lines", {"#memo", "*LOGOUT", "text", "", "*NEWFORUM", "FNEW", "*CHECKSHARE", "*PROF ABC00000"}, "",
       {}, {"#memo", "*LOGOUT", "text", "", "*NEWFORUM", "FNEW", "*CHECKSHARE", "*PROF ABC00000"}},
      {"blocks of one forum in any case go to one file", {"*GO FABC", "*ANN", "*QUIT", "fabc"}, "",
       {{"FABC.MOK", {"*GO FABC", "*ANN", "*QUIT", "fabc"}}}, {}},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.shape);
    // The split appends to destination files that exist, and many rows write FABC.MOK, so a shared
    // folder would mix their results.
    Fresh();
    WriteMok(c.mok);
    TSplitResult r = Split(c.mailForum);
    // A file in which every line is kept still counts as split.
    EXPECT_EQ(r.status, TSplitStatus::Split);
    std::vector<std::string> names;
    for (const auto& [name, lines] : c.routed) {
      EXPECT_EQ(Read(name), Crlf(lines)) << name;
      names.push_back(name);
    }
    // A row that routes nothing expects an empty list.
    EXPECT_EQ(r.listed, names);
    EXPECT_EQ(Read("mok"), Crlf(c.kept));
    // The backup is the whole mok. as it was before the split, routed blocks included.
    EXPECT_EQ(Read("mok.bak"), Crlf(c.mok));
  }
}

TEST_F(MokSplitterTest, AppendsToEarlierDestinationsAndListsThemAfterThePatrolFile) {
  // No block goes to GOLD.MOK in this split, yet it must be listed: the list covers destination
  // files waiting from earlier splits too. It is created before FABC.MOK but listed after it.
  testsupport::WriteBytes(Root() / "GOLD.MOK", "*QUIT\r\nGOLD\r\n");
  testsupport::WriteBytes(Root() / "FABC.MOK", "*QUIT\r\nFABC\r\n");
  testsupport::WriteBytes(Root() / "ttlmok", "*END\r\n");
  WriteMok({"*GO FABC", "*MES 3", "*#12,15", "こんにちは"});

  TSplitResult r = Split();

  EXPECT_EQ(r.status, TSplitStatus::Split);
  // A split that went well has nothing to tell the user.
  EXPECT_FALSE(SplitMessage(r).has_value());
  EXPECT_EQ(Read("FABC.MOK"), "*QUIT\r\nFABC\r\n*GO FABC\r\n*MES 3\r\n*#12,15\r\n");
  EXPECT_EQ(Read("GOLD.MOK"), "*QUIT\r\nGOLD\r\n");
  // The earlier patrol text stays as it is, and the list follows as a block of its own from
  // *MOKLIST to *END.
  EXPECT_EQ(Read("ttlmok"), "*END\r\n*MOKLIST\r\nFABC.MOK\r\nGOLD.MOK\r\n*END\r\n");
  EXPECT_FALSE(Has("mok.buf"));
  EXPECT_FALSE(Has("mok.~tm"));
}

// A failure at the patrol file does not undo the split: the block has moved to FABC.MOK and mok
// holds only the kept line. The separate status and message 71, instead of 70, tell this apart
// from a split that changed nothing.
TEST_F(MokSplitterTest, APatrolFileThatCannotTakeTheListIsReportedAfterTheSplit) {
  std::filesystem::create_directory(Root() / "ttlmok");  // cannot be opened for appending
  WriteMok({"*QUIT", "FABC", "kept"});
  TSplitResult r = Split();
  EXPECT_EQ(r.status, TSplitStatus::PatrolFileFailed);
  EXPECT_EQ(SplitMessage(r), (TMokMessage{TMokMessage::Series::Error, 71, 1, 0x10}));
  EXPECT_EQ(Read("FABC.MOK"), "*QUIT\r\nFABC\r\n");
  EXPECT_EQ(Read("mok"), "kept\r\n");
}

// The count leaves out the *MAIL line but includes /POST, so 301 lines are marked and 300 are not.
TEST_F(MokSplitterTest, MarksMailBlocksOfMoreThan300Lines) {
  auto mail = [](std::size_t lines) {  // "*MAIL" then `lines` lines, the "/POST" included
    Lines block{"*MAIL"};
    // Starts at 1 to leave room for /POST: mail(301) has 300 body lines and then /POST.
    for (std::size_t i = 1; i < lines; ++i) block.push_back("本文");
    block.push_back("/POST");
    return block;
  };
  Lines mok;
  // The short block stands between two long ones, so the mark put into the first, which moves all
  // later lines down by one, must not shift the mark of the third.
  for (const Lines& block : {mail(301), mail(300), mail(301)}) mok.insert(mok.end(), block.begin(), block.end());
  WriteMok(mok);

  // With no mail forum the blocks stay in mok, which is where the marks are looked for.
  Split();

  Lines expected;
  for (auto [lines, marked] : {std::pair{301, true}, {300, false}, {301, true}}) {
    Lines block = mail(lines);
    // The mark belongs directly below *MAIL, ahead of the mail's own lines.
    if (marked) block.insert(block.begin() + 1, "*MEXP");
    expected.insert(expected.end(), block.begin(), block.end());
  }
  EXPECT_EQ(Read("mok"), Crlf(expected));
}

// With 322 lines after *MAIL the block is well over the limit, so only the mark already there can
// keep a second one out. This block is routed to the mail forum's file, where it must arrive
// unchanged.
TEST_F(MokSplitterTest, AMailBlockThatCarriesItsMarkGetsNoSecond) {
  Lines mok{"*MAIL", "*MEXP"};
  for (int i = 0; i < 320; ++i) mok.push_back("本文");
  mok.push_back("/E");
  WriteMok(mok);
  Split("FMAIL");
  EXPECT_EQ(Read("FMAIL.MOK"), Crlf(mok));
}

struct FailureCase {
  const char* why;
  Lines mok;
  std::string mailForum;
  TSplitFailure failure;
  // Counted from one, and it names the head line of the block at fault, not the place where
  // reading stopped: a lone *CHGHANDLE in the third line gives 3, while a *DELTITLE without *END
  // gives 1.
  std::size_t line;
};

TEST_F(MokSplitterTest, FailsOnIncompleteBlocksAndBadNamesLeavingTheFolderAsItWas) {
  // Some rows put a complete *GO FABC block ahead of the faulty one. Since FABC.MOK must stay
  // unchanged there too, no block may reach its file before the whole of mok has proved good.
  const std::vector<FailureCase> cases = {
      {"*CHGHANDLE as the last line", {"*GO FABC", "*ANN", "*CHGHANDLE"}, "", TSplitFailure::Incomplete, 3},
      {"*CHGHANDLE without the handle", {"*CHGHANDLE", "FABC"}, "", TSplitFailure::Incomplete, 1},
      {"*GO without an area line", {"*GO FABC"}, "", TSplitFailure::Incomplete, 1},
      {"*GO area word without its line", {"*GO FABC", "*MES 3"}, "", TSplitFailure::Incomplete, 1},
      {"library tail cut short", {"*GO FABC", "*LIB 3", "*DOWN PROT:BPL", "12"}, "", TSplitFailure::Incomplete, 1},
      {"*DELTITLE without *END", {"*DELTITLE", "FABC", "MES 3", "x", "12"}, "", TSplitFailure::Incomplete, 1},
      {"*TOPIC unit without *END", {"*TOPIC", "x"}, "", TSplitFailure::Incomplete, 1},
      {"*CHGP without its two lines", {"*CHGPASS", "a"}, "", TSplitFailure::Incomplete, 1},
      {"shortcut head alone", {"*FABC"}, "", TSplitFailure::Incomplete, 1},
      {"shortcut *LIB ending at /POST with the file", {"*FABC", "*LIB 2", "*UPLOAD", "/POST"}, "",
       TSplitFailure::Incomplete, 1},
      {"a path as forum code", {"*GO ../../etc", "*MES 1", "*#1"}, "", TSplitFailure::BadName, 1},
      {"a code of nine characters", {"*QUIT", "ABCDEFGHI"}, "", TSplitFailure::BadName, 1},
      {"a head line with a trailing blank", {"*HP HABC ", "/POST"}, "", TSplitFailure::BadName, 1},
      {"an empty shortcut name", {"*GO FABC", "*ANN", "*", "*MES 1", "/E"}, "", TSplitFailure::BadName, 3},
      {"a mailforum that is no code", {"*MAIL", "/POST"}, "../x", TSplitFailure::BadName, 1},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.why);
    Fresh();
    // These files are what a split would append to or replace, each with known bytes, so that a
    // change to one of them shows.
    testsupport::WriteBytes(Root() / "FABC.MOK", "*QUIT\r\nFABC\r\n");
    testsupport::WriteBytes(Root() / "mok.bak", "old\r\n");
    testsupport::WriteBytes(Root() / "ttlmok", "*END\r\n");
    WriteMok(c.mok);

    TSplitResult r = Split(c.mailForum);

    EXPECT_EQ(r.status, TSplitStatus::Failed);
    EXPECT_EQ(r.failure, c.failure);
    EXPECT_EQ(r.line, c.line);
    // The user gets the same message for each kind of failure; the kind and the line are found
    // only in the result.
    EXPECT_EQ(SplitMessage(r), (TMokMessage{TMokMessage::Series::Error, 70, 1, 0x10}));
    EXPECT_EQ(Read("FABC.MOK"), "*QUIT\r\nFABC\r\n");
    EXPECT_EQ(Read("mok"), Crlf(c.mok));
    EXPECT_EQ(Read("mok.bak"), "old\r\n");
    EXPECT_EQ(Read("ttlmok"), "*END\r\n");
    EXPECT_FALSE(Has("mok.buf"));
    // Counting the entries catches a work file left behind under any name, not just mok.buf.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(Root())) ++entries;
    EXPECT_EQ(entries, 4u);  // FABC.MOK, mok, mok.bak, ttlmok: nothing added
  }
}

// Here mok itself is sound and the fault shows only at a destination. The two writable
// destinations must be undone along with it: FABC.MOK keeps its old bytes and FNEW.MOK, which did
// not exist, must not appear.
TEST_F(MokSplitterTest, ADestinationThatCannotBeWrittenUndoesTheWholeSplit) {
  testsupport::WriteBytes(Root() / "FABC.MOK", "*QUIT\r\nFABC\r\n");
  std::filesystem::create_directory(Root() / "ZZZ.MOK");  // cannot be opened for appending
  WriteMok({"*GO FABC", "*ANN", "*GO FNEW", "*ANN", "*GO ZZZ", "*ANN", "kept"});

  TSplitResult r = Split();

  EXPECT_EQ(r.status, TSplitStatus::Failed);
  EXPECT_EQ(r.failure, TSplitFailure::DestinationFailed);
  EXPECT_EQ(Read("FABC.MOK"), "*QUIT\r\nFABC\r\n");
  EXPECT_FALSE(Has("FNEW.MOK"));
  EXPECT_FALSE(Has("mok.buf"));
  // There was no backup before the split, so a failed one must not leave one.
  EXPECT_FALSE(Has("mok.bak"));
  EXPECT_EQ(Read("mok"), Crlf({"*GO FABC", "*ANN", "*GO FNEW", "*ANN", "*GO ZZZ", "*ANN", "kept"}));
}

// Having nothing to split is no error: there is a status of its own but no message, and the patrol
// file gets no list.
TEST_F(MokSplitterTest, AMissingMokFileTouchesNothing) {
  testsupport::WriteBytes(Root() / "ttlmok", "*END\r\n");
  TSplitResult r = Split();
  EXPECT_EQ(r.status, TSplitStatus::NoMokFile);
  EXPECT_FALSE(SplitMessage(r).has_value());
  EXPECT_EQ(Read("ttlmok"), "*END\r\n");
  EXPECT_FALSE(Has("mok.bak"));
  EXPECT_FALSE(Has("mok.buf"));
}

TEST_F(MokSplitterTest, LinesEndingInLineFeedAloneAreReadAndRewrittenWithCrLf) {
  // The last line has no line end at all. It must still be read as a line, and it gets its CR LF
  // when written.
  testsupport::WriteBytes(Root() / "mok", "*DELTITLE\nFABC\nMES 3\n修正します\n12\n*END\nkept");
  Split();
  EXPECT_EQ(Read("FABC.MOK"), "*DELTITLE\r\nFABC\r\nMES 3\r\n修正します\r\n12\r\n*END\r\n");
  EXPECT_EQ(Read("mok"), "kept\r\n");
}

// The reader takes a long line in pieces, so the pieces must be joined again without a line end
// between them, both in a routed block and in a kept line.
TEST_F(MokSplitterTest, LinesLongerThanTheLineReaderTakesStayWhole) {
  std::string wide;  // 600 bytes of two-byte characters: the 511-byte piece would cut one in half
  while (wide.size() < 600) wide += "本";
  // The three plain lines put the end of a 511-byte piece at each place around the line end: 511
  // letters fill it just before the CR, 510 end it between CR and LF, and 509 let the whole CR LF
  // fit.
  const Lines mok{"*MAIL", "SUB:", "TO:ABC00000", wide, std::string(511, 'a'), std::string(510, 'b'),
                  std::string(509, 'c'), "/POST", "#" + wide};
  WriteMok(mok);
  Split("FMAIL");
  // The last line is no part of the mail block, so it is left out here and looked for in mok
  // below.
  EXPECT_EQ(Read("FMAIL.MOK"), Crlf(Lines(mok.begin(), mok.end() - 1)));
  // A CR left on the text when a piece ends between CR and LF would show as a doubled CR once the
  // line is written again.
  EXPECT_EQ(Read("FMAIL.MOK").find("\r\r"), std::string::npos);
  // The leading # shifts the characters by one byte, so here the 511-byte piece ends between two
  // characters (1 + 255 * 2) and not inside one.
  EXPECT_EQ(Read("mok"), Crlf({"#" + wide}));
}

}  // namespace
