// The split killed at every step and at random moments: once the recovery has run, the MOK folder
// is exactly as before the split or exactly as after it, so no reservation is lost or doubled.
// MOKTUR_KILL_RUNS sets the number of random kills (default 60) for a longer run by hand.
#include "mok/mok_journal.h"
#include "mok/mok_splitter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/sjis_file.h"

namespace {

using TSnapshot = std::map<std::string, std::string>;  // file name -> bytes
constexpr auto kMemory = testsupport::TTempDir::Where::Memory;

// A MOK folder with blocks for an existing and a new destination file, kept lines, an old backup
// and a patrol file to which the split appends.
void MakeFixture(const std::filesystem::path& dir) {
  testsupport::WriteBytes(dir / "mok",
                          "*GO FABC\r\n*MES 3\r\n*#12,15\r\n*QUIT\r\nFNEW\r\nこんにちは\r\n*PATIO PABC\r\n*SAY\r\n"
                          "本文\r\n/POST\r\n#memo\r\n");
  testsupport::WriteBytes(dir / "FABC.MOK", "*QUIT\r\nFABC\r\n");
  testsupport::WriteBytes(dir / "mok.bak", "old\r\n");
  testsupport::WriteBytes(dir / "ttlmok", "*ID1 ABC00000\r\n*END\r\n");
}

TSnapshot Snapshot(const std::filesystem::path& dir) {
  TSnapshot files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    files[e.path().filename().string()] = testsupport::ReadBytes(e.path());
  }
  return files;
}

void Restore(const std::filesystem::path& dir, const TSnapshot& files) {
  for (const auto& [name, bytes] : files) testsupport::WriteBytes(dir / name, bytes);
}

std::string Describe(const TSnapshot& files) {
  std::string text;
  for (const auto& [name, bytes] : files) text += "  " + name + " (" + std::to_string(bytes.size()) + " bytes)\n";
  return text;
}

// Runs `work` in a child process; true when the child was killed before it ended on its own.
template <class Work>
bool KilledInChild(Work work) {
  const pid_t child = ::fork();
  if (child == 0) {
    work();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status);
}

// An observer that kills the process at its n-th step.
mok::TStepObserver KillAtStep(int n) {
  auto count = std::make_shared<int>(0);
  return [count, n](std::string_view) {
    if (++*count == n) ::raise(SIGKILL);
  };
}

class MokSplitKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFixture(before_.path());
    MakeFixture(after_.path());
    ASSERT_EQ(TMokSplitter(after_.path().string(), "").SplitMokFile().status, TSplitStatus::Split);
    beforeState_ = Snapshot(before_.path());
    afterState_ = Snapshot(after_.path());
  }

  // After the recovery the folder holds one of the two states, and nothing else.
  void ExpectBeforeOrAfter(const std::filesystem::path& dir, const std::string& where) {
    EXPECT_EQ(mok::RecoverMokFolder(dir.string()).status == mok::TRecoveryStatus::Failed, false) << where;
    const TSnapshot now = Snapshot(dir);
    if (now == beforeState_ || now == afterState_) return;
    ++badStates_;
    ADD_FAILURE() << where << ": neither the state before nor after the split:\n" << Describe(now);
  }

  static void Split(const std::filesystem::path& dir, mok::TStepObserver observer = {}) {
    TMokSplitter splitter(dir.string(), "");
    splitter.SetStepObserver(std::move(observer));
    splitter.SplitMokFile();
  }

  testsupport::TTempDir before_{kMemory};
  testsupport::TTempDir after_{kMemory};
  TSnapshot beforeState_;
  TSnapshot afterState_;
  int badStates_ = 0;
};

TEST_F(MokSplitKillTest, AKillAtEveryStepOfTheSplitAndOfItsRecoveryLeavesTheStateBeforeOrAfter) {
  int steps = 0;
  for (int n = 1;; ++n) {
    testsupport::TTempDir dir(kMemory);
    MakeFixture(dir.path());
    if (!KilledInChild([&] { Split(dir.path(), KillAtStep(n)); })) break;
    steps = n;
    const TSnapshot killed = Snapshot(dir.path());
    // The recovery itself killed at each of its steps, then run again to its end.
    for (int m = 1;; ++m) {
      testsupport::TTempDir again(kMemory);
      Restore(again.path(), killed);
      if (!KilledInChild([&] { mok::RecoverMokFolder(again.path().string(), KillAtStep(m)); })) break;
      ExpectBeforeOrAfter(again.path(), "split step " + std::to_string(n) + ", recovery step " + std::to_string(m));
    }
    ExpectBeforeOrAfter(dir.path(), "split step " + std::to_string(n));
  }
  EXPECT_GT(steps, 20);  // every stage, the journal and each rename were reached
  RecordProperty("steps", steps);
  RecordProperty("bad_states", badStates_);
}

TEST_F(MokSplitKillTest, AKillAtARandomMomentLeavesTheStateBeforeOrAfter) {
  const char* env = std::getenv("MOKTUR_KILL_RUNS");
  const int runs = env ? std::atoi(env) : 60;
  // The time a whole split takes here; each kill falls anywhere within it, counted from the moment
  // the child begins its split.
  timespec t0{}, t1{};
  {
    testsupport::TTempDir dir(kMemory);
    MakeFixture(dir.path());
    clock_gettime(CLOCK_MONOTONIC, &t0);
    Split(dir.path());
    clock_gettime(CLOCK_MONOTONIC, &t1);
  }
  const long span = (t1.tv_sec - t0.tv_sec) * 1000000000L + (t1.tv_nsec - t0.tv_nsec);
  std::mt19937 random(20261227);
  std::uniform_int_distribution<long> delay(0, span);
  int killed = 0;
  for (int run = 0; run < runs; ++run) {
    testsupport::TTempDir dir(kMemory);
    MakeFixture(dir.path());
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(go[0]);
      const char start = 's';
      [[maybe_unused]] ssize_t n = ::write(go[1], &start, 1);
      Split(dir.path());
      ::_exit(0);
    }
    ::close(go[1]);
    char start = 0;
    [[maybe_unused]] ssize_t n = ::read(go[0], &start, 1);
    ::close(go[0]);
    const long ns = delay(random);
    timespec wait{ns / 1000000000L, ns % 1000000000L};
    nanosleep(&wait, nullptr);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) ++killed;
    ExpectBeforeOrAfter(dir.path(), "random run " + std::to_string(run));
  }
  RecordProperty("runs", runs);
  RecordProperty("killed_before_the_end", killed);
  RecordProperty("bad_states", badStates_);
  EXPECT_EQ(badStates_, 0);
}

TEST_F(MokSplitKillTest, TheSplitFilesHoldingReservationsArePrivate) {
  for (const char* name : {"mok", "mok.bak", "FABC.MOK", "FNEW.MOK", "PABC.MOK", "ttlmok"}) {
    struct stat st{};
    ASSERT_EQ(::stat((after_.path() / name).c_str(), &st), 0) << name;
    EXPECT_EQ(st.st_mode & 077, 0u) << name;
  }
}

}  // namespace
