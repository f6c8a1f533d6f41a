// The body rewrite: which bytes stay, move or go, the line ends, the backup, the refusals that leave
// everything as it was, and a kill in the middle of a rewrite.
#include "store/body_rewrite.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/sjis_file.h"

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;
using K = TMessageFate;

// A body of captured lines (CR LF): a line before the first message, four messages, and one
// message after the end of the index (it arrived after the index was built).
struct TFixtureBody {
  std::string prologue = "ログの先頭\r\n";
  std::vector<std::string> messages = {
      "00001/00004 ABC01234 一\r\n本文一\r\n",
      "00002/00004 ABC01234 二\r\n本文二\r\n\r\n",
      "00003/00004 ABC01234 三\r\n本文\r三\r\n",  // a carriage return alone is text
      "00004/00004 ABC01234 四\r\n本文四\r\n",
  };
  std::string tail = "00005/00005 ABC01234 五\r\n本文五";  // no line end at the end of the file

  std::string Bytes() const {
    std::string all = prologue;
    for (const std::string& m : messages) all += m;
    return all + tail;
  }
  TBodyRewrite Rewrite(const std::string& path, const std::vector<K>& fates) const {
    TBodyRewrite r;
    r.bodyPath = path;
    std::uint64_t at = prologue.size();
    for (std::size_t i = 0; i < messages.size(); ++i) {
      r.messages.push_back({at, fates[i]});
      at += messages[i].size();
    }
    r.indexEnd = at;
    return r;
  }
};

// The text with CR LF turned into LF.
std::string Lf(std::string text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

class BodyRewriteTest : public ::testing::Test {
 protected:
  std::string Body() { return dir_ / "FABC.M05"; }
  std::string Destination() { return dir_ / "OLD.M05"; }
  testsupport::TTempDir dir_;
  TFixtureBody fixture_;
};

TEST_F(BodyRewriteTest, KeptMovedAndDroppedMessagesLandWhereTheirFateSays) {
  struct TCase {
    const char* behaviour;
    std::vector<K> fates;
    std::vector<int> inBody;         // messages left in the body, in order
    std::vector<int> inDestination;  // messages appended to the destination
  };
  const std::vector<TCase> cases = {
      {"keeping every message only turns CR LF into LF", {K::Keep, K::Keep, K::Keep, K::Keep}, {0, 1, 2, 3}, {}},
      {"dropped messages go, the text around them stays", {K::Keep, K::Drop, K::Keep, K::Drop}, {0, 2}, {}},
      {"dropping every indexed message keeps the text outside the index", {K::Drop, K::Drop, K::Drop, K::Drop}, {}, {}},
      {"moved messages are appended in body order", {K::Move, K::Keep, K::Move, K::Drop}, {1}, {0, 2}},
      {"the last indexed message moves up to the end of the index", {K::Keep, K::Keep, K::Keep, K::Move}, {0, 1, 2}, {3}},
  };
  const std::string old = fixture_.Bytes();
  const std::string olderDestination = "00001/00001 XYZ00001 古い\r\n本文";  // ends inside a line
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    WriteBytes(Body(), old);
    WriteBytes(Destination(), olderDestination);
    TBodyRewrite rewrite = fixture_.Rewrite(Body(), c.fates);
    rewrite.destinationPath = Destination();
    const TBodyRewriteResult result = RewriteBodyFile(rewrite);
    ASSERT_EQ(result.status, TBodyRewriteStatus::Ok);
    std::string body = fixture_.prologue;
    for (int m : c.inBody) body += fixture_.messages[static_cast<std::size_t>(m)];
    EXPECT_EQ(ReadBytes(Body()), Lf(body + fixture_.tail) + "\n");
    std::string moved;
    for (int m : c.inDestination) moved += fixture_.messages[static_cast<std::size_t>(m)];
    EXPECT_EQ(ReadBytes(Destination()), c.inDestination.empty() ? olderDestination : olderDestination + "\n" + Lf(moved));
    EXPECT_EQ(ReadBytes(Body() + ".BAK"), old);
    EXPECT_EQ(result.kept + result.moved + result.dropped, 4u);
    EXPECT_EQ(result.moved, c.inDestination.size());
  }
  // One backup per log: the rewrites above left exactly one beside the body and no work file.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"FABC.M05", "FABC.M05.BAK", "OLD.M05"}));
}

TEST_F(BodyRewriteTest, TheBackupIsNamedAfterTheWholeBodyName) {
  EXPECT_EQ(BodyBackupPath("log/FABC/FABC.M05"), "log/FABC/FABC.M05.BAK");
  EXPECT_EQ(BodyBackupPath("log/CLIP1"), "log/CLIP1.BAK");
  EXPECT_EQ(BodyBackupPath("log/mail"), "log/mail.BAK");
  // The backup follows the body's stored name, however the body was named to the rewrite.
  WriteBytes(Body(), fixture_.Bytes());
  EXPECT_EQ(BodyBackupPath(dir_ / "fabc.m05"), (dir_ / "FABC.M05") + ".BAK");
  // A backup spelt in another case is the same file and is replaced.
  WriteBytes(Body(), fixture_.Bytes());
  WriteBytes(dir_ / "fabc.m05.bak", "older backup");
  ASSERT_EQ(RewriteBodyFile(fixture_.Rewrite(Body(), {K::Drop, K::Keep, K::Keep, K::Keep})).status, TBodyRewriteStatus::Ok);
  EXPECT_EQ(ReadBytes(dir_ / "fabc.m05.bak"), fixture_.Bytes());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "FABC.M05.BAK"));
}

TEST_F(BodyRewriteTest, ARefusedRewriteChangesNothing) {
  const std::string old = fixture_.Bytes();
  struct TCase {
    const char* behaviour;
    TBodyRewriteStatus status;
    std::size_t message;
  };
  const std::vector<TCase> cases = {
      {"a message whose header is not at its offset stops the rewrite", TBodyRewriteStatus::LookupFailed, 2},
      {"an index that reaches past the end of the body stops it", TBodyRewriteStatus::LookupFailed, 3},
      {"a destination that is the body itself is refused", TBodyRewriteStatus::SameFile, 0},
      {"a missing body", TBodyRewriteStatus::BodyFailed, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    WriteBytes(Body(), old);
    WriteBytes(Destination(), "前からの内容\n");
    std::filesystem::remove(Body() + ".BAK");
    TBodyRewrite rewrite = fixture_.Rewrite(Body(), {K::Move, K::Drop, K::Keep, K::Keep});
    rewrite.destinationPath = Destination();
    rewrite.check = [](std::size_t, std::string_view line) { return line.starts_with("0000"); };
    switch (c.status) {
      case TBodyRewriteStatus::LookupFailed:
        if (c.message == 2) {
          rewrite.messages[2].offset += 3;  // now inside the header line
        } else {
          rewrite.indexEnd = old.size() + 1;
        }
        break;
      case TBodyRewriteStatus::SameFile: rewrite.destinationPath = dir_ / "fabc.m05"; break;
      case TBodyRewriteStatus::BodyFailed: rewrite.bodyPath = dir_ / "NONE.M05"; break;
      default: break;
    }
    const TBodyRewriteResult result = RewriteBodyFile(rewrite);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(ReadBytes(Body()), old);
    EXPECT_EQ(ReadBytes(Destination()), "前からの内容\n");
    EXPECT_FALSE(std::filesystem::exists(Body() + ".BAK"));
  }
}

TEST_F(BodyRewriteTest, LineEndsAreMendedAcrossReadBlocksAndLongLinesStayWhole) {
  // A CR LF pair split by the 4 MB read block, and a line longer than a line-reader piece.
  const std::size_t block = 4u << 20;
  std::string head = "00001/00001 ABC01234 長い\r\n" + std::string(700, 'x') + "\r\n";
  std::string fill(block - 1 - head.size(), 'y');
  const std::string old = head + fill + "\r\n" + "最後の行\r\n";
  WriteBytes(Body(), old);
  TBodyRewrite rewrite;
  rewrite.bodyPath = Body();
  rewrite.messages = {{0, K::Keep}};
  rewrite.indexEnd = old.size();
  rewrite.check = [](std::size_t, std::string_view line) { return line == "00001/00001 ABC01234 長い"; };
  ASSERT_EQ(RewriteBodyFile(rewrite).status, TBodyRewriteStatus::Ok);
  EXPECT_EQ(ReadBytes(Body()), Lf(old));
}

// Microseconds of the monotonic clock.
long long Micros() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

TEST_F(BodyRewriteTest, AKillDuringTheRewriteLeavesTheOldOrTheNewBodyWhole) {
  // About 8 MB of messages, every fifth one dropped.
  std::string old;
  std::vector<TBodyMessage> messages;
  const std::string line = "本文の行です。途中で止められても半端なログは残りません。\r\n";
  for (int n = 1; n <= 400; ++n) {
    messages.push_back({old.size(), n % 5 == 0 ? K::Drop : K::Keep});
    char header[64];
    std::snprintf(header, sizeof header, "%05d/00400 ABC01234 件名\r\n", n);
    old += header;
    for (int i = 0; i < 330; ++i) old += line;
  }
  TBodyRewrite rewrite;
  rewrite.bodyPath = Body();
  rewrite.messages = messages;
  rewrite.indexEnd = old.size();

  WriteBytes(Body(), old);
  const long long start = Micros();
  ASSERT_EQ(RewriteBodyFile(rewrite).status, TBodyRewriteStatus::Ok);
  const long long took = Micros() - start;
  const std::string rewritten = ReadBytes(Body());
  ASSERT_LT(rewritten.size(), old.size());

  constexpr int kKills = 16;
  for (int k = 0; k < kKills; ++k) {
    WriteBytes(Body(), old);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      RewriteBodyFile(rewrite);
      ::_exit(0);
    }
    ::usleep(static_cast<useconds_t>(took * k / (kKills - 4)));  // the last kills come after the end
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string now = ReadBytes(Body());
    SCOPED_TRACE("kill " + std::to_string(k));
    ASSERT_TRUE(now == old || now == rewritten) << "a body of " << now.size() << " bytes";
  }
}

}  // namespace
