// Reader files: the chosen messages copied out of the body one after the other, with where each
// starts, and the names that keep every list's files apart.
#include "browser/reader_files.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/text/cp932.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TTempDir;

// Three room messages built and indexed.
struct TLog {
  TTempDir dir;
  std::string body;
  TMessageIndex index;
  std::vector<std::string> headers;
  TLog() {
    testsupport::TStoreBuilder store(dir.path().string());
    store.Forum("FABC", "フォーラム").Room(1, "雑談").Messages(1, 3);
    body = store.Path("FABC/FABC.M01");
    const TTitleBuild build = BuildTitleFile({"MES", body, dir / "FABC.T01", true}, index);
    for (int k = 0; k < index.count; ++k) {
      // List rows need not stand in record order, so the row of each record is looked up through
      // listRecords; headers[k] then belongs to record k.
      for (std::size_t row = 0; row < build.listRecords.size(); ++row) {
        // The first two bytes of a list line are its mark, which the header in the body lacks.
        if (build.listRecords[row] == k) headers.push_back(build.listLines[row].substr(2));
      }
    }
  }
  // The message's bytes in the body, with LF line ends.
  std::string Message(int k) const {
    const std::string bytes = ReadBytes(body);
    // offsets holds one entry more than count: message 2, the last, ends at offsets[3].
    std::string text = bytes.substr(static_cast<std::size_t>(index.offsets[k]),
                                    static_cast<std::size_t>(index.offsets[k + 1] - index.offsets[k]));
    std::string lf;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\r') lf += text[i];
    }
    return lf;
  }
};

TEST(CopyMessages, ThePicksInTheirOrderWithWhereEachStarts) {
  TLog log;
  ASSERT_EQ(log.index.count, 3);
  const std::string reader = log.dir / "_BRO.000";
  const std::vector<TCopyPick> picks = {{0, log.headers[0]}, {2, log.headers[2]}};
  const TCopyResult copy = CopyMessages(log.body, log.index, picks, reader, false);
  ASSERT_EQ(copy.status, TCopyStatus::Ok);
  EXPECT_EQ(ReadBytes(reader), log.Message(0) + log.Message(2));
  EXPECT_EQ(copy.offsets, (std::vector<long>{0, static_cast<long>(log.Message(0).size())}));
  EXPECT_EQ(copy.copied, (std::vector<int>{0, 2}));

  // Appending (the memorised file) goes on after what the file holds, up to the limit.
  const TCopyResult more = CopyMessages(log.body, log.index, std::vector<TCopyPick>{{1, ""}, {0, ""}}, reader, true, 1);
  // The limit of 1 lets the first pick in and drops the second. The offset counts from the start
  // of the file, so it lies past the two messages already there.
  EXPECT_EQ(more.offsets, (std::vector<long>{static_cast<long>(log.Message(0).size() + log.Message(2).size())}));
  EXPECT_EQ(ReadBytes(reader), log.Message(0) + log.Message(2) + log.Message(1));
}

TEST(CopyMessages, AMessageThatNoLongerStandsAtItsOffsetIsLeftOut) {
  TLog log;
  const std::string reader = log.dir / "_BRO.001";
  // Only the middle pick passes: the text of the first differs from the header at its offset, and
  // record 7 lies outside an index of three.
  const std::vector<TCopyPick> picks = {{0, "00099/00001 someone else"}, {1, log.headers[1]}, {7, ""}};
  const TCopyResult copy = CopyMessages(log.body, log.index, picks, reader, false);
  EXPECT_EQ(copy.copied, (std::vector<int>{1}));
  EXPECT_EQ(ReadBytes(reader), log.Message(1));
}

TEST(CopyMessages, ABillingStatementTakesItsListTextAsHeader) {
  TTempDir dir;
  testsupport::TStoreBuilder store(dir.path().string());
  store.Bill(2);
  const std::string body = store.Path("bill");
  TMessageIndex index;
  ASSERT_EQ(BuildTitleFile({"BILL", body, dir / "_BROTTL.000", false}, index).status, TTitleStatus::Ok);
  const std::string reader = dir / "_BRO.002";
  // The last field of the pick makes its text the first line of the copy, ended by LF.
  const TCopyResult copy = CopyMessages(body, index, std::vector<TCopyPick>{{1, " 2  課金情報", true}}, reader, false);
  ASSERT_EQ(copy.copied.size(), 1u);
  EXPECT_TRUE(ReadBytes(reader).starts_with(" 2  課金情報\n")) << cp932::ToUtf8(ReadBytes(reader));
}

TEST(CopyMessages, MissingFilesAreTold) {
  TLog log;
  // No picks are needed, since a file that cannot be opened is told even when there is nothing to
  // copy. The second call's target lies in a folder that does not exist.
  EXPECT_EQ(CopyMessages(log.dir / "nothing", log.index, {}, log.dir / "r", false).status, TCopyStatus::BodyFailed);
  EXPECT_EQ(CopyMessages(log.body, log.index, {}, log.dir / "no/such/r", false).status, TCopyStatus::ReaderFailed);
}

TEST(ReaderFileName, OnePerListAndReader) {
  std::set<std::string> names;
  for (int instance : {0, 1, 1000}) {
    // Three instances by four sequences must give 12 different names. The values of 1000 check
    // that a fourth digit is neither cut off nor confused with the other number.
    for (int sequence : {0, 1, 999, 1000}) names.insert(ReaderFileName("/work", instance, sequence));
  }
  EXPECT_EQ(names.size(), 12u);
  // With no folder given, the name must not begin with a slash.
  EXPECT_TRUE(ReaderFileName("", 0, 0).starts_with("_BRO"));
  EXPECT_TRUE(ReaderFileName("/work", 0, 0).starts_with("/work/_BRO"));
}

}  // namespace
