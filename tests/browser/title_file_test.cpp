// Building, checking and extending title files from small body files.
#include "browser/title_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "browser/title_file_marks.h"
#include "browser/title_file_names.h"
#include "platform/text/cp932.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TTempDir;
using testsupport::WriteBytes;

// Drives BuildTitleFile over small generated logs and compares three results: the index, the list
// lines and the bytes of the title file. Helpers compose a body message by message and note where
// each header starts, which yields the title file expected from it. Many tests build once, then
// alter the body, the title file or its read marks and build again, because the second pass starts
// from the records already on disk. Order matters there: marks must be written to the title file
// before the reopening that is to keep them. The last test covers how title file paths are
// derived.
std::string MesHeader(int number, int batch) {
  char text[128];
  std::snprintf(text, sizeof text, "%05d/%05d ABC01234 ハンドル         96/01/01 12:00 件名%d", number, batch, number);
  return text;
}

// A captured room message (CR LF): header, the comment line, one more body line.
std::string MesMessage(int number, int batch, int commentOn = 0) {
  // The second line is what makes a message a comment: for commentOn 1 it is 23 blanks followed by
  // 001へのコメント, otherwise plain text that yields target 0.
  std::string second = "本文です。";
  if (commentOn != 0) {
    char text[64];
    std::snprintf(text, sizeof text, "%23s%03dへのコメント", "", commentOn);
    second = text;
  }
  return MesHeader(number, batch) + "\r\n" + second + "\r\n二行目です。\r\n";
}

std::string Record(const std::string& header, int target, std::size_t offset, bool read = false) {
  // Gives the three lines of one record as BuildTitleFile writes them: target 1, offset 120 and
  // read set end up as the header, 1 and *120.
  return header + "\n" + std::to_string(target) + "\n" + (read ? "*" : "") + std::to_string(offset) + "\n";
}

// A room log in a temporary folder.
struct TRoomLog {
  // Must stay the first member, since body and title are initialised from it in declaration order.
  TTempDir dir;
  std::string body = dir / "FABC.M01";
  std::string title = dir / "FABC.T01";
  std::string text;                  // the body's bytes
  std::vector<std::size_t> offsets;  // of the header lines
  std::vector<std::string> headers;
  std::vector<int> targets;

  void Add(int number, int batch, int commentOn = 0) {
    // Taken before the message is appended, so the old size of the text is the position of the new
    // header line.
    offsets.push_back(text.size());
    headers.push_back(MesHeader(number, batch));
    targets.push_back(commentOn);
    text += MesMessage(number, batch, commentOn);
    // Rewrites the body alone. A title file from an earlier build stays as it was, so calling Add
    // after a build looks like messages arriving since then.
    WriteBytes(body, text);
  }
  std::string Expected(const std::vector<bool>& read = {}) const {
    std::string out;
    for (std::size_t k = 0; k < headers.size(); ++k) {
      // A read list shorter than the log leaves the remaining records unmarked: {true} for four
      // messages stars just the first one.
      out += Record(headers[k], targets[k], offsets[k], k < read.size() && read[k]);
    }
    return out;
  }
  TTitleFileLocation Location() const { return {"MES", body, title, true}; }
};

TEST(BuildTitleFile, NewLogIsIndexedFromTheStartAndReopeningAddsNothing) {
  TRoomLog log;
  log.Add(1, 3);
  log.Add(2, 3, 1);
  log.Add(3, 3);
  TMessageIndex index;
  // Set before the build because the list lines depend on it: message 2 gets the star although no
  // read flag is set.
  index.lastReadNumber = 2;
  TTitleBuild build = BuildTitleFile(log.Location(), index);
  ASSERT_EQ(build.status, TTitleStatus::Ok);
  EXPECT_EQ(ReadBytes(log.title), log.Expected());  // lines end in LF alone
  EXPECT_EQ(index.count, 3);
  EXPECT_EQ(index.numbers[1], 2);
  EXPECT_EQ(index.commentTargets[1], 1);
  EXPECT_EQ(index.offsets[2], static_cast<long>(log.offsets[2]));
  // The entry after the last record holds the end of the body, so message k spans offsets[k] up to
  // offsets[k + 1], the last one included.
  EXPECT_EQ(index.offsets[3], static_cast<long>(log.text.size()));
  // Comes from the second number of the headers, here 00003.
  EXPECT_EQ(index.batchNumber, 3);
  EXPECT_FALSE(build.overflow);
  // newest first; the last read message carries the star
  EXPECT_EQ(build.listLines,
            (std::vector<std::string>{"　" + log.headers[2], "★" + log.headers[1], "　" + log.headers[0]}));
  EXPECT_EQ(build.listRecords, (std::vector<int>{2, 1, 0}));

  TMessageIndex again;
  build = BuildTitleFile(log.Location(), again);
  EXPECT_EQ(build.status, TTitleStatus::Ok);
  EXPECT_EQ(again.count, 3);
  EXPECT_EQ(ReadBytes(log.title), log.Expected());
}

TEST(BuildTitleFile, MessagesAppendedSinceGetExactlyTheirRecordsAppended) {
  TRoomLog log;
  log.Add(1, 2);
  log.Add(2, 2);
  TMessageIndex index;
  ASSERT_EQ(BuildTitleFile(log.Location(), index).status, TTitleStatus::Ok);
  index.readFlags[0] = true;
  // Puts the mark on disk before the log grows, so that the expected title file below has a star
  // to keep on its first record.
  ASSERT_EQ(WriteReadMarks("MES", log.title, index), TTitleStatus::Ok);

  log.Add(3, 4);
  log.Add(4, 4, 3);
  TTitleBuild build = BuildTitleFile(log.Location(), index);
  ASSERT_EQ(build.status, TTitleStatus::Ok);
  EXPECT_EQ(index.count, 4);
  // The two old records stay byte for byte, star included, and the new ones follow with offsets
  // counted from the start of the body, not from the appended part.
  EXPECT_EQ(ReadBytes(log.title), log.Expected({true}));
  EXPECT_TRUE(index.readFlags[0]);
  EXPECT_EQ(index.batchNumber, 4);
  EXPECT_EQ(build.listLines.back(), "・" + log.headers[0]);
}

// Rewrites line `line` (0-based) of a title file.
void ReplaceTitleLine(const std::string& path, std::size_t line, const std::string& text) {
  std::string bytes = ReadBytes(path);
  std::size_t start = 0;
  // Steps past one line feed per skipped line. The requested line must exist and end in a line
  // feed, because a failed find plus 1 wraps round to 0 and the wrong line would be replaced.
  for (std::size_t i = 0; i < line; ++i) start = bytes.find('\n', start) + 1;
  bytes.replace(start, bytes.find('\n', start) - start, text);
  WriteBytes(path, bytes);
}

TEST(BuildTitleFile, AStaleOffsetKeepsTheRecordsBeforeItAndRebuildsTheRestWithTheirReadMarks) {
  TRoomLog log;
  for (int n = 1; n <= 5; ++n) log.Add(n, 5);
  TMessageIndex index;
  ASSERT_EQ(BuildTitleFile(log.Location(), index).status, TTitleStatus::Ok);
  index.readFlags[0] = index.readFlags[3] = true;
  ASSERT_EQ(WriteReadMarks("MES", log.title, index), TTitleStatus::Ok);
  ReplaceTitleLine(log.title, 1 * 3 + 2, std::to_string(log.offsets[1] + 1));  // second record points astray

  TMessageIndex rebuilt;
  TTitleBuild build = BuildTitleFile(log.Location(), rebuilt);
  ASSERT_EQ(build.status, TTitleStatus::Ok);
  EXPECT_EQ(rebuilt.count, 5);
  // Record 0 lies before the bad offset and is kept. Records 1 to 4 are rebuilt with correct
  // offsets, and the star of record 3 has to be carried over to its new copy.
  EXPECT_EQ(ReadBytes(log.title), log.Expected({true, false, false, true}));
  EXPECT_TRUE(rebuilt.readFlags[3]);  // a rebuilt record keeps its mark
  EXPECT_EQ(build.listLines[1], "・" + log.headers[3]);
}

TEST(BuildTitleFile, ARecordMarkedWithHashDisappears) {
  TRoomLog log;
  for (int n = 1; n <= 3; ++n) log.Add(n, 3);
  TMessageIndex index;
  ASSERT_EQ(BuildTitleFile(log.Location(), index).status, TTitleStatus::Ok);
  // The hash takes the place where a read mark would stand, directly before the offset.
  ReplaceTitleLine(log.title, 1 * 3 + 2, "#" + std::to_string(log.offsets[1]));

  TTitleBuild build = BuildTitleFile(log.Location(), index);
  ASSERT_EQ(build.status, TTitleStatus::Ok);
  EXPECT_EQ(index.count, 2);
  // Dropping the record removes its three lines from the title file. The third record keeps its
  // old offset, since the body itself is not compacted.
  EXPECT_EQ(ReadBytes(log.title), Record(log.headers[0], 0, log.offsets[0]) + Record(log.headers[2], 0, log.offsets[2]));
  EXPECT_EQ(ReadBytes(log.body), log.text);
}

TEST(BuildTitleFile, DuplicateNumbersAreReportedNotListedAndTheBodyKeepsEveryMessage) {
  TRoomLog log;
  log.Add(1, 3);
  log.Add(2, 3);
  log.Add(2, 3);
  log.Add(3, 3);
  TMessageIndex index;
  TTitleBuild build = BuildTitleFile(log.Location(), index);
  ASSERT_EQ(build.status, TTitleStatus::Ok);
  EXPECT_EQ(index.count, 4);  // the scan indexes the second one but does not list it
  EXPECT_TRUE(index.duplicate);
  EXPECT_EQ(build.duplicates, 1);
  // The second message 2 keeps its slot and offset but gets number 0, which is why the count is 4
  // while the list has 3 lines.
  EXPECT_EQ(index.numbers[2], 0);
  EXPECT_EQ(build.listLines.size(), 3u);
  EXPECT_EQ(ReadBytes(log.title), log.Expected());

  // The check pass skips the duplicate record; nothing rewrites the body.
  TMessageIndex again;
  build = BuildTitleFile(log.Location(), again);
  ASSERT_EQ(build.status, TTitleStatus::Ok);
  EXPECT_TRUE(again.duplicate);
  EXPECT_EQ(build.duplicates, 1);
  EXPECT_EQ(again.count, 3);
  EXPECT_EQ(build.listLines.size(), 3u);
  EXPECT_EQ(ReadBytes(log.body), log.text);
  // The first build wrote four records, the duplicate among them. Reopening leaves its record out,
  // so the title file shrinks to messages 1, 2 and 3 while the duplicate is still reported.
  EXPECT_EQ(ReadBytes(log.title), Record(log.headers[0], 0, log.offsets[0]) + Record(log.headers[1], 0, log.offsets[1]) +
                                      Record(log.headers[3], 0, log.offsets[3]));
}

TEST(BuildTitleFile, At801MessagesTheFirst800AreIndexedForKeptAndTemporaryKinds) {
  for (const char* area : {"MES", "BUL"}) {
    SCOPED_TRACE(area);
    TTempDir dir;
    std::string text;
    std::size_t last = 0;
    for (int n = 1; n <= 801; ++n) {
      // Overwritten in each round, so after the loop it holds the start of message 801.
      last = text.size();
      if (std::string(area) == "MES") {
        text += MesMessage(n, 801);
      } else {
        char header[64];
        std::snprintf(header, sizeof header, "%3d   ABC01234  01/01 12:00 ハンドル  件名", n);
        text += std::string(header) + "\r\n本文\r\n";
      }
    }
    WriteBytes(dir / "LOG", text);
    TTitleFileLocation location{area, dir / "LOG", dir / "LOG.TTL", std::string(area) == "MES"};
    TMessageIndex index;
    TTitleBuild build = BuildTitleFile(location, index);
    ASSERT_EQ(build.status, TTitleStatus::Ok);
    EXPECT_EQ(index.count, 800);
    EXPECT_TRUE(build.overflow);
    EXPECT_EQ(index.offsets[800], static_cast<long>(last));  // the 800th message ends where the 801st begins
    EXPECT_EQ(build.listLines.size(), 800u);

    // This time the title file already holds 800 records, and the surplus message must still be
    // noticed.
    build = BuildTitleFile(location, index);
    EXPECT_EQ(index.count, 800);
    EXPECT_TRUE(build.overflow);

    // Cutting the body at the start of message 801 leaves the 800 records valid, so the count
    // stays and just the overflow report goes away.
    WriteBytes(dir / "LOG", text.substr(0, last));  // exactly 800: nothing to report
    build = BuildTitleFile(location, index);
    EXPECT_EQ(index.count, 800);
    EXPECT_FALSE(build.overflow);
  }
}

TEST(BuildTitleFile, BillingStatementsAreNumberedWhateverTheirHeadersSay) {
  TTempDir dir;
  const std::string statement = "  あなたのご利用状況は次のとおりです\r\n";
  WriteBytes(dir / "bill", statement + "料金\r\n" + statement + "料金\r\n" + statement);
  TMessageIndex index;
  TTitleBuild build = BuildTitleFile({"BILL", dir / "bill", dir / "_BROTTL.000", false}, index);
  ASSERT_EQ(build.status, TTitleStatus::Ok);
  // The statement lines carry no number, so the position in the body supplies it: the third
  // statement becomes 3 and, being the newest, is listed first.
  EXPECT_EQ(build.listLines, (std::vector<std::string>{"　 3  課金情報", "　 2  課金情報", "　 1  課金情報"}));
  // 17 bytes cover one whole record: 4 for the number and blanks, 8 for the four double-byte
  // characters, 1 for the line feed, then 0 and 0 with a line feed each.
  EXPECT_EQ(ReadBytes(dir / "_BROTTL.000").substr(0, 17), " 1  課金情報\n0\n0\n");
}

TEST(BuildTitleFile, MailRecordsCarryTheSenderAndSurviveReopening) {
  TTempDir dir;
  const std::string numbered = std::string(" 1  ハンドル") + std::string(10, ' ') + "ABC01234" + std::string(10, ' ') +
                               "97/03/01 12:34  件名";
  const std::string sent = " 0  【メール送信】xxxxxxxx";
  const std::string text = numbered + "\r\n" + "Subject : 送り主の名前\r\n本文\r\n" +  //
                           sent + "\r\nFrom\r\nName : 山田\r\n本文\r\n" +                 //
                           sent + "\r\nFrom: 鈴木\r\n本文\r\n";
  WriteBytes(dir / "mail", text);
  TTitleFileLocation location{"MAIL", dir / "mail", KeptTitlePath("MAIL", dir.path().string(), "", {}, dir / "mail"), true};
  EXPECT_EQ(location.titlePath, dir / "mail.ttl");
  TMessageIndex index;
  TTitleBuild build = BuildTitleFile(location, index);
  ASSERT_EQ(build.status, TTitleStatus::Ok);
  ASSERT_EQ(index.count, 3);
  // The name is added to the header after a blank, taken from the Subject line in the first mail
  // and the Name line in the second. The third mail, with its name directly on the From line, is
  // listed without one.
  EXPECT_EQ(build.listLines, (std::vector<std::string>{"　" + sent, "　" + sent + " 山田", "　" + numbered + " 送り主の名前"}));

  index.readFlags[1] = true;
  ASSERT_EQ(WriteReadMarks("MAIL", location.titlePath, index), TTitleStatus::Ok);
  // Read after the marks are written, so the comparison below covers the star as well as the
  // sender names, which must not be added a second time.
  std::string before = ReadBytes(location.titlePath);
  build = BuildTitleFile(location, index);
  EXPECT_EQ(index.count, 3);
  EXPECT_TRUE(index.readFlags[1]);
  EXPECT_EQ(ReadBytes(location.titlePath), before);
}

// Reopening an unchanged log must give the same records and list: the reproducers of a phantom
// record and of record lines too long for the line reader.
TEST(BuildTitleFile, ReopeningAnUnchangedLogNeverChangesTheList) {
  std::string longMes = MesHeader(2, 3);
  // Pads by the missing amount, so the header is exactly 511 bytes whatever the formatted part
  // takes up.
  longMes += std::string(511 - longMes.size(), 'x');
  std::string longMail = std::string(" 1  ハンドル") + std::string(10, ' ') + "ABC01234" + std::string(10, ' ') +
                         "97/03/01 12:34  件名";
  longMail += std::string(511 - longMail.size(), 'y');
  struct Case {
    // Holds the description shown in the trace on failure; the message bytes are in text.
    const char* body;
    const char* area;
    std::string text;
    int records;
  };
  // In the first case the line for message 9 directly follows the header of message 2 and belongs
  // to its text, so 2 records are expected, not 3.
  const Case cases[] = {
      {"message 2 begins with a line shaped like a header", "MES",
       MesMessage(1, 3) + MesHeader(2, 3) + "\r\n" + MesHeader(9, 3) + "\r\n本文\r\n", 2},
      {"a room header of 511 bytes", "MES", MesMessage(1, 3) + longMes + "\r\n本文です。\r\n" + MesMessage(3, 3), 3},
      {"a mail header of 511 bytes", "MAIL", longMail + "\r\nSubject : 送り主\r\n本文\r\n" + longMail + "\r\nSubject : 次\r\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    TTempDir dir;
    WriteBytes(dir / "body", c.text);
    const TTitleFileLocation location{c.area, dir / "body", dir / "title", true};
    TMessageIndex index;
    ASSERT_EQ(BuildTitleFile(location, index).status, TTitleStatus::Ok);
    EXPECT_EQ(index.count, c.records);
    // Every message read: the marks must survive the reopenings too.
    for (int k = 0; k < index.count; ++k) index.readFlags[k] = true;
    ASSERT_EQ(WriteReadMarks(c.area, location.titlePath, index), TTitleStatus::Ok);
    const std::string title = ReadBytes(dir / "title");
    // The second round starts from whatever the first one left on disk, so a change that takes two
    // passes to show is caught too.
    for (int reopening = 0; reopening < 2; ++reopening) {
      const TTitleBuild again = BuildTitleFile(location, index);
      EXPECT_EQ(index.count, c.records);
      EXPECT_EQ(ReadBytes(dir / "title"), title);
      for (const std::string& line : again.listLines) EXPECT_TRUE(line.starts_with("・")) << cp932::ToUtf8(line);
    }
  }
}

TEST(BuildTitleFile, BoardsListInFileOrder) {
  TTempDir dir;
  WriteBytes(dir / "bbs.M21", "  1   ABC01234  01/01 12:00 ハンドル  件名\r\n本文\r\n"
                              "  2   ABC01234  01/01 12:00 ハンドル  件名\r\n本文\r\n");
  TMessageIndex index;
  TTitleBuild build = BuildTitleFile({"BUL", dir / "bbs.M21", dir / "_BROTTL.001", false}, index);
  ASSERT_EQ(build.status, TTitleStatus::Ok);
  ASSERT_EQ(build.listLines.size(), 2u);
  // Five bytes are the double-byte blank prefix of an unread message and the number padded to
  // three places.
  EXPECT_EQ(build.listLines[0].substr(0, 5), "　  1");
  // List line and record number coincide here, unlike in the room and mail lists, which run from
  // newest to oldest.
  EXPECT_EQ(build.listRecords, (std::vector<int>{0, 1}));
}

TEST(BuildTitleFile, FailuresReportTheirStatusAndListNothing) {
  TTempDir dir;
  TMessageIndex index;
  TTitleBuild build = BuildTitleFile({"MES", dir / "none.M01", dir / "none.T01", true}, index);
  EXPECT_EQ(build.status, TTitleStatus::BodyMissing);
  EXPECT_EQ(ErrorTextOf(build.status), 3);

  WriteBytes(dir / "FABC.M01", MesMessage(1, 1));
  // The body is there this time, but the folder for the title file is not, so the build fails when
  // it has to write.
  build = BuildTitleFile({"MES", dir / "FABC.M01", dir / "missing/FABC.T01", true}, index);
  EXPECT_EQ(build.status, TTitleStatus::ScratchFailed);
  EXPECT_EQ(ErrorTextOf(build.status), 7);
  // The body holds a message, yet a failed build must not leave it in the index, where a caller
  // could take it for a usable entry.
  EXPECT_EQ(index.count, 0);
  EXPECT_TRUE(build.listLines.empty());
  EXPECT_EQ(ErrorTextOf(TTitleStatus::TitleFailed), 11);
}

TEST(BuildTitleFile, APatioTitleFileLandsInTheStoresPatioFolderWhateverItsCase) {
  TTempDir dir;
  testsupport::TStoreBuilder store(dir.path().string());
  auto patio = store.Patio("PFOO");
  patio.Messages(1, {{.number = 1}, {.number = 2, .commentOn = 1}});
  const std::string title = KeptTitlePath("PATIO", store.Root(), "PFOO", {1, 0, 0, 0, 0}, "");
  TMessageIndex index;
  TTitleBuild build = BuildTitleFile({"PATIO", patio.RoomFile('M', 1), title, true}, index);
  ASSERT_EQ(build.status, TTitleStatus::Ok);
  EXPECT_EQ(index.count, 2);
  EXPECT_EQ(index.commentTargets[1], 1);
  // the record file sits beside its body in the store's PATIO folder; no second folder appears
  EXPECT_EQ(ReadBytes(patio.RoomFile('T', 1)).substr(0, 5), "00001");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "patio"));
}

TEST(TitleFileNames, EachKindKeepsItsTitleFileWhereItsBodyLives) {
  struct {
    const char* area;
    TRoomPath path;
    std::string expected;
  } cases[] = {
      {"MES", {5, 0, 0, 0, 0}, "log/FABC/FABC.T05"},
      {"INE", {12, 0, 0, 0, 0}, "log/FABC/FABC.T12"},
      {"MES", {2, 3, 0, 0, 0}, "log/FABC/SUB02/FABC.T03"},  // topic room: named by its last level
      {"MES", {1, 4, 7, 0, 0}, "log/FABC/SUB01/SUB04/FABC.T07"},
      {"PATIO", {1, 0, 0, 0, 0}, "log/patio/FABC.T01"},
      {"MAIL", {}, "log/mailid03.ttl"},
      {"BUL", {21, 0, 0, 0, 0}, ""},
      {"NEWS", {}, ""},
  };
  for (const auto& c : cases) {
    // The last level used gives the extension and the levels above it become SUB folders: {1, 4,
    // 7} leads to SUB01/SUB04 and .T07. Mail goes by its body path instead, and kinds without a
    // kept title file yield an empty path.
    EXPECT_EQ(KeptTitlePath(c.area, "log", "FABC", c.path, "log/mailid03.log"), c.expected) << c.area;
  }
  // A mail body without an extension gets .ttl appended, where mailid03.log had its extension
  // replaced.
  EXPECT_EQ(KeptTitlePath("MAIL", "log", "", {}, "log/mail"), "log/mail.ttl");
  EXPECT_EQ(RoomNumberOf({2, 3, 0, 0, 0}), 3);
  EXPECT_TRUE(KeepsTitleFile("MAIL"));
  EXPECT_FALSE(KeepsTitleFile("CLIP"));
  EXPECT_EQ(TemporaryTitlePath("", 7), "_BROTTL.007");
  // The number is part of the name, so two title files in the same work folder do not overwrite
  // each other.
  EXPECT_NE(TemporaryTitlePath("work", 1), TemporaryTitlePath("work", 2));
}

}  // namespace
