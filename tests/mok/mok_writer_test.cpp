// The reservation writer: number blocks of 21, the 799-line limit, text and binary appends, and the
// messages each outcome calls for; a written block reads back through the splitter.
#include "dll/mok_message.h"
#include "mok/mok_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <vector>

#include "dll/message_text.h"
#include "mok/mok_language.h"
#include "mok/mok_splitter.h"
#include "platform/win/message_box.h"
#include "support/sjis_file.h"

namespace {

// Gives consecutive values starting at first, so a dropped, repeated or reordered number shows in
// the comparison. A count of 0 gives an empty vector.
std::vector<std::uint32_t> Numbers(std::uint32_t first, std::size_t count) {
  std::vector<std::uint32_t> n(count);
  std::iota(n.begin(), n.end(), first);
  return n;
}

// The head text is repeated in front of each block's comma-separated numbers, so a block can stand
// alone. An empty selection gives no block at all rather than a head without numbers.
TEST(MokWriterTest, NumberBlocksHoldAtMost21Numbers) {
  struct Case {
    std::size_t count;
    std::vector<std::size_t> blockSizes;
  };
  for (const Case& c : {Case{0, {}}, Case{1, {1}}, Case{21, {21}}, Case{22, {21, 1}}, Case{42, {21, 21}}}) {
    SCOPED_TRACE(c.count);
    const std::vector<std::uint32_t> numbers = Numbers(100, c.count);
    const std::vector<std::string> blocks = BuildNumberBlocks("*GO FABC\n*MES 3\n*#", numbers);
    ASSERT_EQ(blocks.size(), c.blockSizes.size());
    // Runs on across the blocks instead of restarting: with 22 numbers the first block must hold
    // 100 to 120 and the second 121 alone.
    std::uint32_t next = 100;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      std::string expected = "*GO FABC\n*MES 3\n*#";
      for (std::size_t k = 0; k < c.blockSizes[b]; ++k) expected += (k ? "," : "") + std::to_string(next++);
      EXPECT_EQ(blocks[b], expected + "\n");
    }
  }
  // The optional last argument goes between the last number and the line end. The [0] relies on
  // two numbers giving at least one block.
  EXPECT_EQ(BuildNumberBlocks("*GO FABC\n*BPL 3\n*DOWN ", Numbers(7, 2), " PROT:BPL")[0],
            "*GO FABC\n*BPL 3\n*DOWN 7,8 PROT:BPL\n");
}

// 799 is the largest count accepted and 800 the first refused. Written doubles as the "may go
// ahead" answer here, before anything is on disk.
TEST(MokWriterTest, SelectionLimitAndMessages) {
  EXPECT_EQ(TMokWriter::CheckSelection(800), TMokWriteStatus::TooMany);
  EXPECT_EQ(TMokWriter::CheckSelection(799), TMokWriteStatus::Written);
  EXPECT_EQ(TMokWriter::CheckSelection(0), TMokWriteStatus::NothingSelected);
  // The values after the series are the text number, the caption number and the box flags; the
  // next test looks up text 12 and caption 5 for this same status.
  EXPECT_EQ(MokWriteMessage(TMokWriteStatus::Written), (TMokMessage{TMokMessage::Series::Text, 12, 5, 0x30}));
  EXPECT_EQ(MokWriteMessage(TMokWriteStatus::TooMany), (TMokMessage{TMokMessage::Series::Error, 62, 7, 0x30}));
  EXPECT_EQ(MokWriteMessage(TMokWriteStatus::OpenFailed), (TMokMessage{TMokMessage::Series::Error, 1, 1, 0x10}));
  // An empty selection has no message, so the result must be tested before it is dereferenced for
  // a status that may be this one.
  EXPECT_FALSE(MokWriteMessage(TMokWriteStatus::NothingSelected).has_value());
}

TEST(MokWriterTest, MessagesComeFromTheTextTable) {
  std::string text, caption;
  unsigned flags = 0;
  // The handler stands in for the real box and captures locals by reference, so the previous one
  // has to be put back before this test returns.
  win::MessageBoxHandler previous = win::SetMessageBoxHandler([&](std::string_view t, std::string_view c, unsigned f) {
    text = t;
    caption = c;
    flags = f;
    return win::IDOK;
  });
  ShowMokMessage(*MokWriteMessage(TMokWriteStatus::Written));
  EXPECT_EQ(text, Message().GetText(12));
  EXPECT_EQ(caption, Message().GetCaption(5));
  EXPECT_EQ(flags, win::MB_ICONEXCLAMATION);
  ShowMokMessage(*MokWriteMessage(TMokWriteStatus::TooMany));
  // The Error series takes its text from GetError, while the caption comes from the same caption
  // table as for the Text series.
  EXPECT_EQ(text, Message().GetError(62));
  EXPECT_EQ(caption, Message().GetCaption(7));
  win::SetMessageBoxHandler(previous);
}

// Two writers append to one file in turn: text mode turns each \n into \r\n, binary mode leaves
// the bytes alone. What was in the file beforehand must survive both.
TEST(MokWriterTest, AppendsInTextOrBinaryModeAndReportsAFolderThatIsMissing) {
  testsupport::TTempDir dir;
  testsupport::WriteBytes(dir.path() / "mok", "*LOGOUT\r\n");
  TMokWriter text(dir.path().string());
  ASSERT_EQ(text.Open(), TMokWriteStatus::Written);
  // 22 numbers exceed one block, so the head appears twice in the file, the second time with 22
  // alone.
  EXPECT_TRUE(text.WriteNumberBlocks("*GO FABC\n*MES 3\n*#", Numbers(1, 22)));
  EXPECT_EQ(text.Close(), TMokWriteStatus::Written);
  // Append needs no Open or Close around it and reports the outcome of the whole step. The first
  // writer is closed by now, so its text is already in the file.
  EXPECT_EQ(TMokWriter(dir.path().string(), TMokWriter::Mode::Binary).Append("*DELTITLE\nFABC\n"),
            TMokWriteStatus::Written);

  std::string expected = "*LOGOUT\r\n*GO FABC\r\n*MES 3\r\n*#1";
  for (int n = 2; n <= 21; ++n) expected += "," + std::to_string(n);
  expected += "\r\n*GO FABC\r\n*MES 3\r\n*#22\r\n*DELTITLE\nFABC\n";
  EXPECT_EQ(testsupport::ReadBytes(dir.path() / "mok"), expected);

  // The folder is not created, so the append must fail with OpenFailed instead of making the
  // folder itself.
  TMokWriter missing((dir.path() / "none").string());
  EXPECT_EQ(missing.Append("*LOGOUT\n"), TMokWriteStatus::OpenFailed);
  // The box names the MOK file and that its folder is missing.
  const std::optional<TMokMessage> m = missing.MessageFor(TMokWriteStatus::OpenFailed);
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->number, 1);
  EXPECT_EQ(m->path, TMokWriter::MokFilePath((dir.path() / "none").string()));
  EXPECT_EQ(m->cause, dosfs::Error::NotFound);
}

// The file must not exist beforehand, because the permissions checked are those given at creation.
// The appended block holds a password, hence no access for group or others.
TEST(MokWriterTest, ANewMokFileIsPrivate) {
  testsupport::TTempDir dir;
  ASSERT_EQ(TMokWriter(dir.path().string()).Append("*CHGPASS\nold\nnew\n"), TMokWriteStatus::Written);
  EXPECT_EQ(std::filesystem::status(dir.path() / "mok").permissions() &
                (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
}

// Instructions are recognised by line, so text joined to an open last line would spoil both. The
// added break is \r\n even in binary mode, whose own text keeps \n; a file that is empty or
// already ends in a line break gets nothing extra.
TEST(MokWriterTest, AnAppendAfterAnOpenLastLineStartsOnALineOfItsOwn) {
  struct Case {
    std::string before;
    TMokWriter::Mode mode;
    std::string after;
  };
  const Case cases[] = {
      {"*LOGOUT", TMokWriter::Mode::Text, "*LOGOUT\r\n*QUIT\r\nFABC\r\n"},  // a hand edit left the line open
      {"*LOGOUT", TMokWriter::Mode::Binary, "*LOGOUT\r\n*QUIT\nFABC\n"},
      {"*LOGOUT\r\n", TMokWriter::Mode::Text, "*LOGOUT\r\n*QUIT\r\nFABC\r\n"},
      {"", TMokWriter::Mode::Text, "*QUIT\r\nFABC\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    testsupport::TTempDir dir;
    testsupport::WriteBytes(dir.path() / "mok", c.before);
    ASSERT_EQ(TMokWriter(dir.path().string(), c.mode).Append("*QUIT\nFABC\n"), TMokWriteStatus::Written);
    EXPECT_EQ(testsupport::ReadBytes(dir.path() / "mok"), c.after);
  }
}

TEST(MokWriterTest, WrittenBlocksRoundTripThroughTheSplitter) {
  // One row per writer shape: what it appends is one block of the language, routed whole.
  struct Case {
    const char* writer;
    std::string block;
    // The file the splitter must route the block to, named after the forum, patio or home party
    // code inside the block.
    std::string destination;
  };
  const Case cases[] = {
      {"body reservation", "*GO FABC\n*MES 3\n*#103,104,105\n", "FABC.MOK"},
      {"B-Plus download", "*GO FABC\n*BPL 3\n*DOWN 7,8 PROT:BPL\n", "FABC.MOK"},
      {"topic body reservation", "*GO FABC\n*TPC 3\n*MES 2\n*#5\n", "FABC.MOK"},
      {"library download", "*GO FABC\n*LIB 3\n*DOWN PROT:BPL\n12\nFILE.LZH\n", "FABC.MOK"},
      {"topic library supplement", "*GO FABC\n*TPC 3,12\n*LIB 5\n*HOSOKU\n12\nFILE.LZH\n", "FABC.MOK"},
      {"unread position", "*GO FABC\n*MOV 3\n*RC MAX\n", "FABC.MOK"},
      {"room reply", "*FABC\n*MES 3\n*RE 12\nSUB:RE:件名\n本文\n\n\n/POST\n", "FABC.MOK"},
      {"board post", "*FABC\n*BUL 2\nSUB:\n本文\n\n\n/POST\n", "FABC.MOK"},
      {"patio reply", "*PATIO PABC\n*RE 3\nSUB:RE:件名\n\n\n/POST\n", "PABC.MOK"},
      {"home party post", "*HP HABC\n*WRITE\n本文\n\n\n/POST\n", "HABC.MOK"},
      {"sysop mail", "*SYSOP\nFABC\nSUB:件名\n\n\n/POST\n", "FABC.MOK"},
      {"cancellation", "*DELTITLE\nFABC\nMES 3\n修正します\n12\n*END\n", "FABC.MOK"},
      {"handle change", "*CHGHANDLE\nFABC\nハンドル\n", "FABC.MOK"},
      {"withdrawal", "*QUIT\nFABC\n", "FABC.MOK"},
      {"mail through mailforum", "*MAIL\nSUB:こんにちは\nTO:ABC00000\n/POST\n", "FMAIL.MOK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writer);
    testsupport::TTempDir dir;
    ASSERT_EQ(TMokWriter(dir.path().string()).Append(c.block), TMokWriteStatus::Written);
    // The second argument names the mail forum: the *MAIL block carries no code of its own and
    // must land in FMAIL.MOK.
    EXPECT_EQ(TMokSplitter(dir.path().string(), "FMAIL").SplitMokFile().status, TSplitStatus::Split);
    std::string crlf;
    // Append uses text mode here, so the expected bytes are the block with each \n widened to
    // \r\n.
    for (char ch : c.block) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    EXPECT_EQ(testsupport::ReadBytes(dir.path() / c.destination), crlf);
    // The block has been moved, not copied: the MOK file reads back empty after the split.
    EXPECT_EQ(testsupport::ReadBytes(dir.path() / "mok"), "");
  }
}

// A body line is refused when the whole line equals an instruction, so /POSTS or a leading space
// passes. A field is refused by its first character, * or #; a * further on, as in the third
// list's first entry, does no harm.
TEST(MokWriterTest, FreeTextThatWouldReadAsAnInstructionIsRecognised) {
  for (const char* line : {"/POST", "/E", "*END"}) EXPECT_FALSE(mok::IsSafeBodyLine(line)) << line;
  for (const char* line : {"/POSTS", " /E", "*ENDE", "本文", ""}) EXPECT_TRUE(mok::IsSafeBodyLine(line)) << line;
  for (const char* field : {"*GO FABC", "#1"}) EXPECT_FALSE(mok::IsSafeField(field)) << field;
  for (const char* field : {"件名 *", "", "RE:x"}) EXPECT_TRUE(mok::IsSafeField(field)) << field;
}

}  // namespace
