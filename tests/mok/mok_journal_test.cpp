// The recovery of what an interrupted split left: a committed journal is completed, anything else
// of the split is undone, and a journal that cannot be completed stops the next split.
#include "mok/mok_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "mok/mok_splitter.h"
#include "support/sjis_file.h"

namespace {

using TFiles = std::map<std::string, std::string>;

// Maps the name of each regular file directly in the folder to its bytes. Comparing the whole map
// with an expected one also catches a leftover file, which checks of single files would miss.
TFiles Files(const std::filesystem::path& dir) {
  TFiles files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.is_regular_file()) files[e.path().filename().string()] = testsupport::ReadBytes(e.path());
  }
  return files;
}

// One folder as a killed split left it, and what recovery must make of it. The recovered map is
// the full content afterwards, so a work file missing from it must have been deleted.
struct LeftoverCase {
  const char* state;
  TFiles left;
  mok::TRecoveryStatus status;
  TFiles recovered;
};

TEST(MokJournalTest, RecoveryCompletesACommittedJournalAndUndoesEverythingElse) {
  // One line per rename, source and target parted by a tab, between a head line and END. END is
  // what makes the journal count as committed: without it the renames are not carried out.
  const std::string journal = "MOKJOURNAL\nFABC.MOK.~sp\tFABC.MOK\nmok.buf\tmok\nEND\n";
  // In the first case FABC.MOK.~sp is already gone, so recovery must take that rename as done and
  // go on to the next. A lone mok.buf is dropped while mok exists, but becomes mok when mok is
  // missing, since the kept lines would otherwise be lost.
  const std::vector<LeftoverCase> cases = {
      {"committed, killed after the first rename",
       {{"mok.jnl", journal}, {"FABC.MOK", "new\r\n"}, {"mok.buf", "kept\r\n"}, {"mok", "all\r\n"}},
       mok::TRecoveryStatus::Completed,
       {{"FABC.MOK", "new\r\n"}, {"mok", "kept\r\n"}}},
      {"committed, killed before any rename",
       {{"mok.jnl", journal}, {"FABC.MOK.~sp", "new\r\n"}, {"FABC.MOK", "old\r\n"}, {"mok.buf", "kept\r\n"},
        {"mok", "all\r\n"}},
       mok::TRecoveryStatus::Completed,
       {{"FABC.MOK", "new\r\n"}, {"mok", "kept\r\n"}}},
      {"a journal without its end line was never committed",
       {{"mok.jnl", "MOKJOURNAL\nFABC.MOK.~sp\tFABC.MOK\n"}, {"FABC.MOK.~sp", "new\r\n"}, {"FABC.MOK", "old\r\n"},
        {"mok", "all\r\n"}},
       mok::TRecoveryStatus::Discarded,
       {{"FABC.MOK", "old\r\n"}, {"mok", "all\r\n"}}},
      {"a journal naming a file outside the folder is never followed",
       {{"mok.jnl", "MOKJOURNAL\nFABC.MOK.~sp\t../FABC.MOK\nEND\n"}, {"FABC.MOK.~sp", "new\r\n"}, {"mok", "all\r\n"}},
       mok::TRecoveryStatus::Discarded,
       {{"mok", "all\r\n"}}},
      {"work files before the journal",
       {{"mok.~tm", "marked\r\n"}, {"ttlmok.~sp", "x\r\n"}, {"mok.buf", "kept\r\n"}, {"mok", "all\r\n"}},
       mok::TRecoveryStatus::Discarded,
       {{"mok", "all\r\n"}}},
      {"an older version killed between its renames: mok.buf is the only copy of the kept lines",
       {{"mok.buf", "kept\r\n"}, {"mok.bak", "all\r\n"}},
       mok::TRecoveryStatus::Discarded,
       {{"mok", "kept\r\n"}, {"mok.bak", "all\r\n"}}},
      {"nothing left", {{"mok", "all\r\n"}}, mok::TRecoveryStatus::Clean, {{"mok", "all\r\n"}}},
  };
  for (const LeftoverCase& c : cases) {
    SCOPED_TRACE(c.state);
    testsupport::TTempDir dir;
    for (const auto& [name, bytes] : c.left) testsupport::WriteBytes(dir.path() / name, bytes);
    EXPECT_EQ(mok::RecoverMokFolder(dir.path().string()).status, c.status);
    EXPECT_EQ(Files(dir.path()), c.recovered);
    // The journal entry ../FABC.MOK would land here, beside the test folder, where the map of the
    // folder itself cannot show it.
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "FABC.MOK"));
  }
}

TEST(MokJournalTest, AJournalThatCannotBeCompletedStopsTheNextSplit) {
  testsupport::TTempDir dir;
  testsupport::WriteBytes(dir.path() / "mok.jnl", "MOKJOURNAL\nFABC.MOK.~sp\tFABC.MOK\nEND\n");
  testsupport::WriteBytes(dir.path() / "FABC.MOK.~sp", "new\r\n");
  testsupport::WriteBytes(dir.path() / "FABC.MOK" / "x", "");  // a folder cannot be replaced by a file
  // This is a valid block that a split would move to FXYZ.MOK, so the absence of that file below
  // proves that no new split was begun.
  testsupport::WriteBytes(dir.path() / "mok", "*QUIT\r\nFXYZ\r\n");

  // The splitter deals with a leftover journal before its own work. Splitting on top of a
  // half-finished set of renames would mix two splits, so it gives up with JournalFailed and
  // leaves mok untouched.
  TSplitResult r = TMokSplitter(dir.path().string(), "").SplitMokFile();

  EXPECT_EQ(r.status, TSplitStatus::Failed);
  EXPECT_EQ(r.failure, TSplitFailure::JournalFailed);
  EXPECT_EQ(testsupport::ReadBytes(dir.path() / "mok"), "*QUIT\r\nFXYZ\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "FXYZ.MOK"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "mok.jnl"));  // kept until it can be completed
}

}  // namespace
