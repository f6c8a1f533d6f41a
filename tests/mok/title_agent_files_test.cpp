// The title agent's file formats: the keyword file and its edits, the keyword matcher, the new-title
// log's blocks and the store lines the agent reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "helpers/text_routines.h"
#include "mok/keyword_file.h"
#include "mok/keyword_matcher.h"
#include "mok/new_title_log.h"
#include "mok/room_title_lines.h"
#include "platform/text/cp932.h"
#include "support/sjis_file.h"

namespace {

using namespace titleagent;
using Lines = std::vector<std::string>;

// Checks the title agent's text formats, mostly on strings in memory. Keyword text is parsed into
// sections of raw lines, the lookups and edits work on those sections, and formatting turns them
// back into text; only one test goes through a file. The matcher is held against MatchKeyword as
// its reference. The remaining tests cover the log, whose "$$" and "$*MES" lines open forum and
// room blocks, and the fixed-column title lines with the counts that decide which titles are new.
TEST(TKeywordFile, SectionsReadBackAsWritten) {
  const auto sections = ParseKeywordFile(
      "stray\r\n[FABC]\r\n*MES5\r\nA\r\n*MES3\r\nB\r\n*END\r\nafter end\r\n\r\nstray\r\n[FXYZ]\r\n*FORUM\r\nC\r\n");
  // The checks below index both sections, so a wrong count has to stop the test here.
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].header, "[FABC]");
  EXPECT_EQ(sections[0].lines, (Lines{"*MES5", "A", "*MES3", "B"}));
  EXPECT_TRUE(sections[0].ended);
  EXPECT_EQ(sections[1].lines, (Lines{"*FORUM", "C"}));
  EXPECT_FALSE(sections[1].ended);
  // Lines outside the sections and after "*END" are not kept; a section without "*END" keeps none.
  EXPECT_EQ(FormatKeywordFile(sections), "[FABC]\n*MES5\nA\n*MES3\nB\n*END\n\n[FXYZ]\n*FORUM\nC\n\n");
  // A header ends the section before it even without an empty line.
  EXPECT_EQ(ParseKeywordFile("[FA]\n*MES1\nx\n[FB]\n*MES2\ny\n").size(), 2u);
}

TEST(TKeywordFile, TheExactHeaderWinsOverALongerCodeThatHoldsIt) {
  // The longer code stands first, so a search that took the first header containing "FABC" would
  // return 0 instead of 1.
  const auto both = ParseKeywordFile("[FABCD]\n*FORUM\nD\n*END\n\n[FABC]\n*FORUM\nC\n*END\n\n");
  EXPECT_EQ(FindSection(both, "FABC"), 1);
  EXPECT_EQ(FindSection(both, "FABCD"), 0);
  // Without its own header, a header holding the code is the forum's section.
  const auto longer = ParseKeywordFile("[FXY]\n*END\n\n[FABCD]\n*FORUM\nD\n*END\n\n");
  EXPECT_EQ(FindSection(longer, "FABC"), 1);
  EXPECT_EQ(FindSection(longer, "FQ"), -1);
  // An empty code is contained in any header, so it needs its own refusal.
  EXPECT_EQ(FindSection(longer, ""), -1);
}

TEST(TKeywordFile, KeywordsApplyFromTheFirstBlockOfTheRoomOrTheForum) {
  // Room 3 has two blocks. A lookup for a room stops at the next marker line and takes the first
  // block only, so "later" is not among its keywords.
  const auto rooms = ParseKeywordFile("[FABC]\n*MES5\nA\n*MES3\nB\nB2\n*MES3\nlater\n*END\n\n")[0];
  EXPECT_EQ(KeywordsForRoom(rooms, 3), (Lines{"B", "B2"}));
  EXPECT_EQ(KeywordsForRoom(rooms, 5), (Lines{"A"}));
  // Without a *FORUM block, a room that has no block of its own gets no keywords.
  EXPECT_TRUE(KeywordsForRoom(rooms, 4).empty());
  EXPECT_TRUE(KeywordsForRoom(rooms, 35).empty());  // *MES3 is not *MES35's prefix
  EXPECT_EQ(BlockKeywords(rooms, "*MES3"), (Lines{"B", "B2", "later"}));  // the editor lists them all
  const auto forum = ParseKeywordFile("[FABC]\n*FORUM\nW\n*END\n\n")[0];
  // A *FORUM block serves whatever room is asked for, here 21, without a *MES21 line.
  EXPECT_EQ(KeywordsForRoom(forum, 21), (Lines{"W"}));
  EXPECT_TRUE(HasForumBlock(forum));
  EXPECT_FALSE(HasForumBlock(rooms));
}

// A section holds either one *FORUM block or room blocks, and setting one kind removes the other.
// Each case parses a text, applies one edit and compares the whole formatted result, so changes to
// neighbouring sections show as well.
TEST(TKeywordFile, EditsOfTheKeywordEditor) {
  struct TCase {
    const char* behaviour;
    std::string before;
    std::function<void(std::vector<TKeywordSection>&)> edit;
    std::string after;
  };
  // When only a longer header such as [FABCD] holds the code, the edit takes over that section and
  // renames it to [FABC], keeping its *MES1 block. Clearing removes both [FABC] sections, not just
  // the first, and leaves [FXYZ] without the *END it never had.
  const TCase cases[] = {
      {"room 3 of a forum without a section: a new section at the end", "[FXYZ]\n*MES1\nx\n*END\n\n",
       [](auto& s) { SetRoomKeywords(s, "FABC", 3, {"K1", "K2"}); },
       "[FXYZ]\n*MES1\nx\n*END\n\n[FABC]\n*MES3\nK1\nK2\n*END\n\n"},
      {"forum-wide keywords replace the room blocks", "[FABC]\n*MES1\na\n*MES3\nb\n*END\n\n",
       [](auto& s) { SetForumKeywords(s, "FABC", {"W"}); }, "[FABC]\n*FORUM\nW\n*END\n\n"},
      {"room keywords in a forum-wide section leave only the room's block", "[FABC]\n*FORUM\nW\n*END\n\n",
       [](auto& s) { SetRoomKeywords(s, "FABC", 3, {"b"}); }, "[FABC]\n*MES3\nb\n*END\n\n"},
      {"a room's block is replaced in place, the others stay", "[FABC]\n*MES1\na\n*MES3\nold\n*MES5\nc\n*END\n\n",
       [](auto& s) { SetRoomKeywords(s, "FABC", 3, {"new"}); }, "[FABC]\n*MES1\na\n*MES3\nnew\n*MES5\nc\n*END\n\n"},
      {"a header holding the code inside a longer one is that forum's section", "[FABCD]\n*MES1\na\n*END\n\n",
       [](auto& s) { SetRoomKeywords(s, "FABC", 2, {"b"}); }, "[FABC]\n*MES1\na\n*MES2\nb\n*END\n\n"},
      {"clearing drops the forum's section and keeps the others",
       "[FABC]\n*MES1\na\n*END\n\n[FXYZ]\n*FORUM\nz\n\n[FABC]\n*MES2\nb\n*END\n\n",
       [](auto& s) { RemoveForum(s, "FABC"); }, "[FXYZ]\n*FORUM\nz\n\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    std::vector<TKeywordSection> sections = ParseKeywordFile(c.before);
    c.edit(sections);
    EXPECT_EQ(FormatKeywordFile(sections), c.after);
  }
}

TEST(TKeywordFile, OnlyKeywordsThatReadBackAsKeywordsAreStored) {
  EXPECT_TRUE(IsStorableKeyword("ウィンドウズ"));
  // Asterisks and brackets do no harm inside a keyword; as the first character they would make the
  // line a marker or a header.
  EXPECT_TRUE(IsStorableKeyword("a*b[c]"));
  // 511 bytes is the longest keyword accepted; the list below refuses 512.
  EXPECT_TRUE(IsStorableKeyword(std::string(511, 'x')));
  // Written to the file, "*END" would close the section, "*MES3" would open a block and "[FABC]"
  // would start a new section.
  for (std::string bad : {std::string(), std::string("*END"), std::string("*MES3"), std::string("[FABC]"),
                          std::string(512, 'x')})
    EXPECT_FALSE(IsStorableKeyword(bad)) << bad;
}

TEST(TKeywordFile, WrittenInTextModeAndReadBack) {
  testsupport::TTempDir dir;
  const std::string path = dir / "scanttl.dat";
  // A missing file gives no value at all, which callers can tell from a file without sections.
  EXPECT_FALSE(LoadKeywordFile(path).has_value());
  std::vector<TKeywordSection> sections;
  SetRoomKeywords(sections, "FABC", 3, {"ソフト"});
  ASSERT_TRUE(SaveKeywordFile(path, sections));
  // Formatted text has bare "\n", and the file gets "\r\n". The keyword is stored in CP932, where
  // the second byte of "ソ" is 0x5c, the same value as a backslash.
  EXPECT_EQ(testsupport::ReadBytes(path), "[FABC]\r\n*MES3\r\n\x83\x5c\x83\x74\x83\x67\r\n*END\r\n\r\n");
  EXPECT_EQ(LoadKeywordFile(path)->at(0).lines, (Lines{"*MES3", "ソフト"}));
}

// The expected value comes from MatchKeyword itself, so the matcher has to agree with it on every
// pair, including empty titles and the empty keyword, rather than on hand-written results.
TEST(TKeywordMatcher, MatchesWhereMatchKeywordMatchesForAnyOfItsKeywords) {
  const std::vector<std::string> titles = {
      "新しいソフトの紹介", "Windows95 について", "ＭＳ－ＤＯＳ", "メモリ増設", "", "ソ", "abc",
      "\x83\x5c" "A",  // "ソ" then "A": a one-byte "\x5c" never matches the trail byte
      "x\x5c",
  };
  // The sets mix half-width and full-width letters, a lone 0x5c, a keyword longer than the title
  // "abc", and two keywords that overlap in it.
  const std::vector<std::vector<std::string>> keywordSets = {
      {"ソフト"}, {"Windows", "DOS"}, {"ＤＯＳ", "メモ"}, {"\x5c"}, {"A", "紹介"}, {""}, {"abcd"}, {"bc", "c"},
  };
  for (const auto& keywords : keywordSets) {
    const TKeywordMatcher matcher(keywords);
    for (const std::string& title : titles) {
      // One matching keyword is enough, so the results are joined with "or".
      bool expected = false;
      for (const std::string& k : keywords) expected = expected || MatchKeyword(k, title);
      // Titles and keywords are CP932 bytes and are converted so that a failure message is
      // readable.
      EXPECT_EQ(matcher.Matches(title), expected) << cp932::ToUtf8(title) << " / " << cp932::ToUtf8(keywords[0]);
    }
  }
  EXPECT_TRUE(TKeywordMatcher().Empty());
  // Having no keywords means that nothing matches, not that everything does.
  EXPECT_FALSE(TKeywordMatcher().Matches("anything"));
  // Titles longer than the inline boundary table.
  EXPECT_TRUE(TKeywordMatcher({"終わり"}).Matches(std::string(700, 'x') + "終わり"));
  // The 0x5c at offset 701 is the second byte of a character, so it must not count even this far
  // into the title.
  EXPECT_FALSE(TKeywordMatcher({"\x5c"}).Matches(std::string(700, 'x') + "\x83\x5c"));
}

TEST(TNewTitleLog, AForumsBlockGoesWithItsRoomsAndTitles) {
  // FABC has two blocks, and FABCD begins with the same letters. Both FABC blocks go, each up to
  // the next "$$" line, while FABCD stays because the code is compared whole.
  const std::string log = "$$FABC\n$*MES 1\nt1\n$$FXYZ\n$*MES 2\nt2\n$$FABCD\nt3\n$$FABC\nagain\n";
  EXPECT_EQ(WithoutForumBlock(log, "FABC"), "$$FXYZ\n$*MES 2\nt2\n$$FABCD\nt3\n");
  // Even when no block is removed the text is normalised: "\r\n" becomes "\n", and a last line
  // without a line end gets one.
  EXPECT_EQ(WithoutForumBlock("$$FXYZ\r\nt\r\nlast", "FABC"), "$$FXYZ\nt\nlast\n");
  EXPECT_EQ(WithoutForumBlock("", "FABC"), "");
  TNewTitleBlock block("FABC");
  block.Room(3);
  block.Title("0117 title");
  EXPECT_EQ(block.Text(), "$$FABC\n$*MES 3\n0117 title\n");
  EXPECT_EQ(KindOfLogLine("$$FABC"), TLogLine::Forum);
  EXPECT_EQ(KindOfLogLine("$*MES 3"), TLogLine::Room);
  EXPECT_EQ(KindOfLogLine("0117 title"), TLogLine::Title);
  EXPECT_EQ(ForumOfLine("$$FABC"), "FABC");
  EXPECT_EQ(RoomOfLine("$*MES 21"), 21);
  EXPECT_EQ(RoomOfLine("$*MES12"), 12);
  // A marker without a readable number gives 0, which is no room.
  EXPECT_EQ(RoomOfLine("$*MES x"), 0);
}

TEST(TRoomTitleLines, TitleLinesCountsAndTitleFileNumbers) {
  struct TCase {
    const char* behaviour;
    std::string line;
    bool title;
    std::uint32_t number;
    std::string text;
  };
  // Offsets count CP932 bytes, with half-width kana taking one each. A four-digit number puts the
  // first date slash at 16 and the title at 36; a six-digit number moves both by two, to 18 and
  // 38. A line of exactly 36 bytes is therefore still a title line, with empty text.
  const TCase cases[] = {
      {"four digits, title from 36", "0116 ABC01234 96/01/16 12:00 ﾊﾝﾄﾞﾙ  新しいソフト", true, 116, "新しいソフト"},
      {"blank-padded number", "  12 ABC01234 96/01/16 12:00 ﾊﾝﾄﾞﾙ  件名", true, 12, "件名"},
      {"six digits, title from 38", "123456 ABC01234 96/01/16 12:00 ﾊﾝﾄﾞﾙ  件名", true, 123456, "件名"},
      {"exactly 36 bytes: an empty title", "0116 ABC01234 96/01/16 12:00 ﾊﾝﾄﾞﾙ  ", true, 116, ""},
      {"shorter than 36", "0116 ABC01234 96/01/16 12:00", false, 0, ""},
      {"no slash at 16 or 18", "0116 ABC01234 960116xx 12:00 ﾊﾝﾄﾞﾙ  件名", false, 0, ""},
      {"no number", "     ABC01234 96/01/16 12:00 ﾊﾝﾄﾞﾙ  件名", false, 0, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    const auto parsed = ParseRoomTitleLine(c.line);
    // This has to stop the case on a mismatch, because the lines below dereference the parsed
    // result.
    ASSERT_EQ(parsed.has_value(), c.title);
    if (!c.title) continue;
    EXPECT_EQ(parsed->number, c.number);
    EXPECT_EQ(parsed->title, c.text);
  }
  // With 120 messages and 5 unread, the read ones end at 120 - 5 = 115, so 116 is new and 115 is
  // not.
  const TRoomCounts counts = ParseRoomCounts(" 3     120 (   5) 96/01/16 質問");
  EXPECT_EQ(counts.messages, 120);
  EXPECT_EQ(counts.unread, 5);
  EXPECT_TRUE(IsAboveReadMessages(116, counts));
  EXPECT_FALSE(IsAboveReadMessages(115, counts));
  // Six-digit numbers do not wrap, and more unread than messages makes every title new.
  EXPECT_TRUE(IsAboveReadMessages(100000, ParseRoomCounts(" 3   99999 (   5)")));
  // 2 - 9 is below zero; the difference must not turn into a large unsigned number, or title 1
  // would count as read.
  EXPECT_TRUE(IsAboveReadMessages(1, ParseRoomCounts(" 3       2 (   9)")));
  // A line without counts in the expected form gives 0 unread.
  EXPECT_EQ(ParseRoomCounts("（旧会議室　3）").unread, 0);
  // Only lines with a number before a slash count. The bare "900" is left out, and 115 is in the
  // set because of the first line, not the bare one.
  EXPECT_EQ(TitleFileNumbers("00115/00115 ABC01234 x\n0\n*0\n118/00118 DEF ...\n115\n900\nbroken\n"),
            (std::unordered_set<std::uint32_t>{115, 118}));
}

}  // namespace
