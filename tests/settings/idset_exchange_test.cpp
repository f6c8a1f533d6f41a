// The exchange of a live terminal file with the ID sets' copies: which copy goes where, the owner
// marker, the refusals that keep every file, and a process killed in the middle of exchanges.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "settings/id_set_exchange.h"
#include "support/sjis_file.h"

namespace {

namespace fs = std::filesystem;
using idset::TExchangeStatus;
using testsupport::ReadBytes;
using testsupport::TTempDir;
using testsupport::WriteBytes;

constexpr const char* kY = "YYYY0001";
constexpr const char* kZ = "ZZZZ0002";

struct TExchangeTest : ::testing::Test {
  TTempDir dir;
  idset::TLiveFile file = idset::TerminalVariableFile(dir.path().string());

  fs::path At(const std::string& name) const { return dir.path() / name; }
  void Put(const std::string& name, const std::string& bytes) const { WriteBytes(At(name), bytes); }
  std::string Get(const std::string& name) const { return ReadBytes(At(name)); }
  TExchangeStatus To(const std::string& chosen, const std::string& inUse = "", const std::string& legacy = "") const {
    idset::TExchangeRequest request;
    request.chosen = chosen;
    request.inUse = inUse;
    request.legacyStandardStem = legacy;
    return idset::ExchangeLiveFile(file, request);
  }
};

TEST_F(TExchangeTest, CopiesAreNamedAfterTheSetBothWays) {
  Put("VARIABLE.TXT", "standard");
  Put(std::string(kY) + ".VAR", "y");
  Put(std::string(kZ) + ".VAR", "z");
  // Standard -> Y: the standard set's file goes out as MOKTUR.VAR, not under its member ID.
  EXPECT_EQ(To(kY), TExchangeStatus::Exchanged);
  EXPECT_EQ(Get("VARIABLE.TXT"), "y");
  EXPECT_EQ(Get("MOKTUR.VAR"), "standard");
  EXPECT_EQ(idset::LiveFileOwner(file), kY);
  // Y, changed while it is live, -> Z -> standard: each set gets back exactly its own bytes.
  Put("VARIABLE.TXT", "y changed");
  EXPECT_EQ(To(kZ), TExchangeStatus::Exchanged);
  EXPECT_EQ(Get(std::string(kY) + ".VAR"), "y changed");
  EXPECT_EQ(Get("VARIABLE.TXT"), "z");
  EXPECT_EQ(To(""), TExchangeStatus::Exchanged);
  EXPECT_EQ(Get("VARIABLE.TXT"), "standard");
  EXPECT_EQ(Get(std::string(kZ) + ".VAR"), "z");
  EXPECT_EQ(idset::LiveFileOwner(file), "");
  EXPECT_EQ(Get("VARIABLE.OWN"), "MOKTUR\r\n");
}

TEST_F(TExchangeTest, TheMarkerDecidesTheOwnerNotTheCaller) {
  Put("VARIABLE.TXT", "y edited");
  Put("VARIABLE.OWN", std::string(kY) + "\r\n");
  Put(std::string(kY) + ".VAR", "y as chosen");
  Put("MOKTUR.VAR", "standard");
  // The live file already is Y's: a second start on Y moves nothing and keeps the edit.
  EXPECT_EQ(To(kY, ""), TExchangeStatus::AlreadyLive);
  EXPECT_EQ(Get("VARIABLE.TXT"), "y edited");
  EXPECT_EQ(Get(std::string(kY) + ".VAR"), "y as chosen");
  // To the standard set with the caller believing the standard set is in use: the edit goes to Y.
  EXPECT_EQ(To("", ""), TExchangeStatus::Exchanged);
  EXPECT_EQ(Get(std::string(kY) + ".VAR"), "y edited");
  EXPECT_EQ(Get("MOKTUR.VAR"), "standard");
  EXPECT_EQ(Get("VARIABLE.TXT"), "standard");
}

TEST_F(TExchangeTest, OwnerOfAnUnfinishedExchangeFollowsTheBytes) {
  Put("MOKTUR.VAR", "standard");
  const std::string pending = std::string("MOKTUR>") + kY + "\r\n";
  struct Case {
    const char* marker;
    const char* live;
    std::optional<std::string> owner;
  };
  const Case cases[] = {
      {pending.c_str(), "standard", ""},  // killed before the rename: the live file still is the owner's
      {pending.c_str(), "y", kY},         // killed after it
      {"MOKTUR\r\n", "y", ""},            // a finished marker is taken as it says
      {"mokTUR\n", "y", ""},              // names are compared without regard to case
      {"../x\r\n", "y", std::nullopt},    // no set name: no marker
      {"MOKTUR>../x\r\n", "y", std::nullopt},
  };
  for (const Case& c : cases) {
    Put("VARIABLE.OWN", c.marker);
    Put("VARIABLE.TXT", c.live);
    EXPECT_EQ(idset::LiveFileOwner(file), c.owner) << c.marker << " " << c.live;
  }
  fs::remove(At("VARIABLE.OWN"));
  EXPECT_EQ(idset::LiveFileOwner(file), std::nullopt);
}

TEST_F(TExchangeTest, WhatIsMissingOrUnwritableLeavesEveryFile) {
  // No copy of the chosen set: the live file stays, nothing is written.
  Put("VARIABLE.TXT", "standard");
  EXPECT_EQ(To(kY), TExchangeStatus::MissingCopy);
  EXPECT_EQ(Get("VARIABLE.TXT"), "standard");
  EXPECT_FALSE(fs::exists(At("MOKTUR.VAR")));
  EXPECT_FALSE(fs::exists(At("VARIABLE.OWN")));
  // The owner's copy cannot be written (a folder has its name): the chosen copy is not brought in.
  Put(std::string(kY) + ".VAR", "y");
  fs::create_directory(At("MOKTUR.VAR"));
  EXPECT_EQ(To(kY), TExchangeStatus::Failed);
  EXPECT_EQ(Get("VARIABLE.TXT"), "standard");
  EXPECT_EQ(Get(std::string(kY) + ".VAR"), "y");
  EXPECT_EQ(idset::LiveFileOwner(file).value_or(""), "");
  // Neither a live file nor a copy: nothing to do; a copy alone is brought in.
  fs::remove(At("VARIABLE.TXT"));
  EXPECT_EQ(To(kZ), TExchangeStatus::NothingThere);
  EXPECT_EQ(To(kY), TExchangeStatus::Exchanged);
  EXPECT_EQ(Get("VARIABLE.TXT"), "y");
}

TEST_F(TExchangeTest, StandardCopyOfAnOldStoreIsReadFromItsMemberIdOnce) {
  // A store made by the old rule: the standard set's copy was named after its member ID X.
  Put("VARIABLE.TXT", "y");
  Put("VARIABLE.OWN", std::string(kY) + "\r\n");
  Put("XXXX0000.VAR", "standard");
  EXPECT_EQ(To("", kY, "XXXX0000"), TExchangeStatus::Exchanged);
  EXPECT_EQ(Get("VARIABLE.TXT"), "standard");
  EXPECT_EQ(To(kY, "", "XXXX0000"), TExchangeStatus::Exchanged);
  EXPECT_EQ(Get("MOKTUR.VAR"), "standard");  // from now on it goes out under MOKTUR
  EXPECT_EQ(To("", kY, "../x"), TExchangeStatus::Exchanged);
  EXPECT_EQ(Get("VARIABLE.TXT"), "standard");
}

TEST_F(TExchangeTest, StartUpKeepsTheReplacedFileAsBackupAndCopiesArePrivate) {
  Put("VARIABLE.TXT", "standard");
  Put(std::string(kY) + ".VAR", "y");
  idset::TExchangeRequest request;
  request.chosen = kY;
  request.keepBackup = true;
  EXPECT_EQ(idset::ExchangeLiveFile(file, request), TExchangeStatus::Exchanged);
  EXPECT_EQ(Get("variable.bak"), "standard");
  EXPECT_EQ(Get("MOKTUR.VAR"), "standard");
  constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;
  EXPECT_EQ(fs::status(At("MOKTUR.VAR")).permissions() & fs::perms::all, kOwnerOnly);
  EXPECT_EQ(fs::status(At("VARIABLE.TXT")).permissions() & fs::perms::all, kOwnerOnly);
}

// A child exchanges the live file round standard -> Y -> Z for ever and is killed at some moment;
// each set's bytes must then be whole in its copy, or in the live file for the set the marker names.
TEST_F(TExchangeTest, AKillDuringExchangesLeavesEverySetWhole) {
  const std::map<std::string, std::string> content = {
      {"", std::string(300000, 's')}, {kY, std::string(300001, 'y')}, {kZ, std::string(300002, 'z')}};
  for (int round = 0; round < 24; ++round) {
    for (const auto& [set, bytes] : content) fs::remove(At(idset::CopyStem(set) + ".VAR"));
    Put("VARIABLE.TXT", content.at(""));
    Put("VARIABLE.OWN", "MOKTUR\r\n");
    Put(std::string(kY) + ".VAR", content.at(kY));
    Put(std::string(kZ) + ".VAR", content.at(kZ));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const char* order[] = {kY, kZ, ""};
      for (int i = 0;; i = (i + 1) % 3) To(order[i]);
    }
    usleep(static_cast<useconds_t>(500 + round * 700));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    const std::optional<std::string> owner = idset::LiveFileOwner(file);
    ASSERT_TRUE(owner.has_value()) << "round " << round;
    EXPECT_EQ(Get("VARIABLE.TXT"), content.at(*owner)) << "round " << round << " owner " << *owner;
    for (const auto& [set, bytes] : content) {
      if (set == *owner) continue;
      EXPECT_EQ(Get(idset::CopyStem(set) + ".VAR"), bytes) << "round " << round << " set " << set;
    }
  }
}

}  // namespace
