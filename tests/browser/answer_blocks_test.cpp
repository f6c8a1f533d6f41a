// The answer blocks of the reader, golden for each writer, read back by the MOK grammar, and the
// refusals that keep text from the log and the member's files from turning into instructions.
#include "browser/answer_blocks.h"

#include <gtest/gtest.h>

#include "mok/mok_language.h"
#include "platform/text/cp932.h"

namespace {

// Only the first entry of the default path is set, which means room 3 without a topic: "*MES 3"
// and no "*TPC" line. Each test then changes just the fields it is about.
TAnswerSource Source(std::string area, TRoomPath path = {3, 0, 0, 0, 0}) {
  TAnswerSource s;
  s.area = std::move(area);
  s.forumCode = s.area == "PARTY" ? "HPX" : "FABC";
  s.roomPath = path;
  s.message = {"12", "ABC01234", "たろう", "件名"};
  s.quoted = {"引用"};
  // The prefix goes in front of each quoted line, so quoted text cannot begin a line of the block
  // as an instruction.
  s.insertChar = "｜";
  return s;
}

// Expects text whose last line ends with a line feed, as the blocks do. The feeds are dropped and
// empty lines kept: "a\n\nb\n" gives "a", "" and "b"; empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Each case is checked twice: the text byte for byte against expected, then the same text through
// the parser, which must yield parsedAs and destination. Mail and profile blocks have no
// destination.
struct TGolden {
  const char* why;
  TAnswerKind kind;
  TAnswerSource source;
  std::string expected;
  mok::TBlockKind parsedAs;
  std::string destination;
};

TEST(BuildAnswerBlock, EachWriterWritesItsShape) {
  // With templates on, the header of a board post is followed by two empty lines before the quote.
  // The mail to the author below puts its header directly above the quote, so the two writers need
  // separate cases.
  TAnswerSource board = Source("BUL", {21, 0, 0, 0, 0});
  board.templates = true;
  board.header = "ヘッダー";
  board.footer = "フッター";
  TAnswerSource author = Source("MES");
  author.templates = true;
  author.header = "たろう  さん";
  // The footer begins with a full-width blank that must survive, so the writer may not trim it.
  author.footer = "　デモ";
  const TGolden cases[] = {
      {"reply in a topic room, templates off", TAnswerKind::Reply, Source("MES", {5, 2, 7, 0, 0}),
       "*FABC\n*TPC 5,2\n*MES 7\n*RE 12\nSUB:RE:件名\n｜引用\n\n\n/POST\n", mok::TBlockKind::Shortcut, "FABC"},
      {"new post in a room", TAnswerKind::Post, Source("INE"),
       "*FABC\n*MES 3\n*SAY\nSUB:\n｜引用\n\n\n/POST\n", mok::TBlockKind::Shortcut, "FABC"},
      {"new post on board 21, templates on", TAnswerKind::Post, board,
       "*FABC\n*BUL 21\nSUB:\nヘッダー\n\n\n｜引用\n\nフッター\n/POST\n", mok::TBlockKind::Shortcut, "FABC"},
      {"patio reply", TAnswerKind::Reply, Source("PATIO"),
       "*PATIO FABC\n*RE 12\nSUB:RE:件名\n｜引用\n\n\n/POST\n", mok::TBlockKind::Patio, "FABC"},
      {"patio post", TAnswerKind::Post, Source("PATIO"),
       "*PATIO FABC\n*SAY\nSUB:\n｜引用\n\n\n/POST\n", mok::TBlockKind::Patio, "FABC"},
      {"home party reply: number and subject on one line", TAnswerKind::Reply, Source("PARTY"),
       "*HP HPX\n*WRITE\n#12 RE:件名\n｜引用\n\n\n/POST\n", mok::TBlockKind::HomeParty, "HPX"},
      {"home party post", TAnswerKind::Post, Source("PARTY"),
       "*HP HPX\n*WRITE\n｜引用\n\n\n/POST\n", mok::TBlockKind::HomeParty, "HPX"},
      {"mail reply to the sender", TAnswerKind::Reply, Source("MAIL"),
       "*MAIL\nSUB:RE:件名\nTO:ABC01234\n｜引用\n\n\n/POST\n", mok::TBlockKind::Mail, ""},
      {"new mail", TAnswerKind::Post, Source("MAIL"),
       "*MAIL\nSUB:\nTO:ABC01234\n｜引用\n\n\n/POST\n", mok::TBlockKind::Mail, ""},
      {"mail to the author, templates on: the header, one line break", TAnswerKind::MailToAuthor, author,
       "*MAIL\nSUB:RE:件名\nTO:ABC01234\nたろう  さん\n｜引用\n\n　デモ\n/POST\n", mok::TBlockKind::Mail, ""},
      {"mail to the operator of a topic room", TAnswerKind::SysopMail, Source("MES", {5, 2, 7, 0, 0}),
       "*SYSOP\nFABC\nTPC 5,2\nSUB:RE:件名\n｜引用\n\n\n/POST\n", mok::TBlockKind::Sysop, "FABC"},
      {"profile request", TAnswerKind::Profile, Source("MES"), "*PROF ABC01234\n", mok::TBlockKind::ServiceLine, ""},
  };
  for (const TGolden& c : cases) {
    const TAnswerBlock block = BuildAnswerBlock(c.kind, c.source);
    ASSERT_EQ(block.status, TAnswerStatus::Ok) << c.why;
    // Both sides are converted from CP932 to UTF-8 so that a failure prints readable Japanese.
    EXPECT_EQ(cp932::ToUtf8(block.text), cp932::ToUtf8(c.expected)) << c.why;
    // Reading the block back ties the writers to the grammar: a change in either one that the
    // other does not follow fails here, even if the expected text was adapted.
    const mok::TParseResult parsed = mok::ParseMok(Lines(block.text), "");
    ASSERT_EQ(parsed.status, mok::TParseStatus::Ok) << c.why;
    // Exactly one block shows that no line inside was taken for the start of another. It is also
    // asserted first because the checks below read blocks[0].
    ASSERT_EQ(parsed.blocks.size(), 1u) << c.why;
    EXPECT_EQ(parsed.blocks[0].kind, c.parsedAs) << c.why;
    EXPECT_EQ(parsed.blocks[0].destination, c.destination) << c.why;
  }
}

TEST(BuildAnswerBlock, BroadcastRecipientsSkipTheMembersOwnId) {
  TAnswerSource s = Source("MAIL");
  // Without quoted lines the block shows only the recipients and the empty body.
  s.quoted.clear();
  // The recipient list replaces the message's sender: ABC01234 gets no TO line.
  s.recipients = std::vector<std::string>{"DEMO0001", "AAA00001", "BBB00002"};
  s.ownId = "DEMO0001";
  // The member's own ID is left out of the TO lines but still has its LIST line, so the reply
  // names two recipients and lists three.
  EXPECT_EQ(BuildAnswerBlock(TAnswerKind::Reply, s).text,
            "*MAIL\nSUB:RE:件名\nTO:AAA00001\nTO:BBB00002\n{LIST:DEMO0001}\n{LIST:AAA00001}\n{LIST:BBB00002}\n\n\n/POST\n");
  // The same recipients from a forum message give the TO lines without any LIST line.
  s.area = "MES";
  EXPECT_EQ(BuildAnswerBlock(TAnswerKind::MailToAuthor, s).text,
            "*MAIL\nSUB:RE:件名\nTO:AAA00001\nTO:BBB00002\n\n\n/POST\n");
  // With no own ID to compare, DEMO0001 counts as a recipient like the others.
  s.ownId.clear();  // an `idsel` of neither ID skips nobody
  EXPECT_NE(BuildAnswerBlock(TAnswerKind::MailToAuthor, s).text.find("TO:DEMO0001"), std::string::npos);
}

TEST(BuildAnswerBlock, RefusesWhatWouldEndTheBlockOrReadAsAnotherInstruction) {
  struct {
    const char* why;
    TAnswerKind kind;
    TAnswerSource source;
    TAnswerStatus expected;
  } cases[] = {
      {"a quoted end line without a quote prefix", TAnswerKind::Reply, Source("MES"), TAnswerStatus::UnsafeLine},
      {"a link line that ends a block", TAnswerKind::Post, Source("MES"), TAnswerStatus::UnsafeLine},
      {"a template line that ends a block", TAnswerKind::MailToAuthor, Source("MES"), TAnswerStatus::UnsafeLine},
      {"a forum code the splitter reads as *GO", TAnswerKind::Reply, Source("MES"), TAnswerStatus::BadForumCode},
      {"a forum code that is no code", TAnswerKind::Post, Source("PATIO"), TAnswerStatus::BadForumCode},
      {"a message number with a letter", TAnswerKind::Reply, Source("PARTY"), TAnswerStatus::BadNumber},
      {"the profile of an internet address", TAnswerKind::Profile, Source("MAIL"), TAnswerStatus::BadSenderId},
      {"no reply on a board", TAnswerKind::Reply, Source("BUL"), TAnswerStatus::NoBlock},
      {"no post in a clipping folder", TAnswerKind::Post, Source("CLIP"), TAnswerStatus::NoBlock},
  };
  // The assignments below spoil the sources by their position in the table, so a case added or
  // moved there shifts these numbers. The last two cases stay as they are, since their kind and
  // area alone are refused.
  cases[0].source.insertChar.clear();
  // With the prefix these lines would begin with "｜" and do no harm. Without it "/POST" would end
  // the message early and "*GO FXYZ" would stand as an instruction of its own.
  cases[0].source.quoted = {"本文", "/POST", "*GO FXYZ"};
  // The first link is in order and the second is not, so the check has to go through the whole
  // list.
  cases[1].source.links = {"{\\FABC\\MES 3\\1}", "*END"};
  cases[2].source.templates = true;
  // The end line is the second line inside one header string; looking only at the start of the
  // header would miss it.
  cases[2].source.header = "一行目\n/E";
  // The code is written right after "*", and "*GOTO" begins with "*GO".
  cases[3].source.forumCode = "GOTO";
  cases[4].source.forumCode = "A/B";
  cases[5].source.message.number = "12a";
  cases[6].source.message.senderId = "INET:a@b.example";
  for (const auto& c : cases) {
    const TAnswerBlock block = BuildAnswerBlock(c.kind, c.source);
    EXPECT_EQ(block.status, c.expected) << c.why;
    // A refusal leaves no partial text that a caller could append by mistake.
    EXPECT_TRUE(block.text.empty()) << c.why;
  }
}

// Forum areas share 0 to 2, patios use 3 to 5, home parties 6 to 8 and mail 9 and 10. Mail to the
// operator uses the same template as mail to the author. A pair without a template gives no index,
// such as a reply on a board.
TEST(AnswerTemplateIndex, OneIndexPerAreaAndKind) {
  struct {
    TAnswerKind kind;
    const char* area;
    std::optional<int> index;
  } cases[] = {
      {TAnswerKind::Reply, "MES", 0},          {TAnswerKind::Post, "TPB", 1},        {TAnswerKind::MailToAuthor, "BUL", 2},
      {TAnswerKind::SysopMail, "INE", 2},      {TAnswerKind::Reply, "PATIO", 3},     {TAnswerKind::Post, "PATIO", 4},
      {TAnswerKind::MailToAuthor, "PATIO", 5}, {TAnswerKind::Reply, "PARTY", 6},     {TAnswerKind::Post, "PARTY", 7},
      {TAnswerKind::MailToAuthor, "PARTY", 8}, {TAnswerKind::Reply, "MAIL", 9},      {TAnswerKind::Post, "MAIL", 10},
      {TAnswerKind::Reply, "BUL", std::nullopt}, {TAnswerKind::Profile, "MES", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(AnswerTemplateIndex(c.kind, c.area), c.index) << c.area;
}

}  // namespace
