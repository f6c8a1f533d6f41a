// The patrol start: host entry by line kind, the outside terminal's command, the refusal while the
// engine runs, the failed start, the retry-list rotation and the engine window.
#include <gtest/gtest.h>

#include "patrol/patrol_start.h"
#include "patrol_fixture.h"

namespace testsupport {
namespace {

class TPatrolStart : public TPatrolTest {
 protected:
  // A forum FABC whose section is in ttlmok., and a MOK file with one block for it.
  void PatrolFiles() {
    settings_.forums[0].code = "FABC";
    settings_.forums[0].titleFetchDay = 100;
    WriteBytes(Mok("ttlmok"), "*TITLE\r\nFABC\r\n*MESTITLE\r\n01\r\n*END\r\n");
    WriteBytes(Mok("mok"), "*GO FABC\r\n*MES 1\r\n*# 1\r\n");
    WriteBytes(env_.Cwd() / "crowded.log", "FOLD\r\n");
  }
  // A terminal stand-in that writes its argument into args.txt.
  std::string RecordingTerminal() {
    const std::filesystem::path script = env_.Root() / "term.sh";
    // Shell built-ins only: the sandbox's PATH is empty.
    WriteBytes(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" > \"" + (env_.Root() / "args.txt").string() + "\"\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
  }
  // What the terminal got once it ended (it runs in the background); "" when it never ran.
  std::string TerminalArgument() {
    children_.WaitForChildren();
    const std::filesystem::path file = env_.Root() / "args.txt";
    return std::filesystem::exists(file) ? ReadBytes(file) : std::string();
  }
  std::uint32_t Today() { return TInitial::DayNumber(drv_->Clock().Now()); }

  TChildWatch children_;
};

TEST_F(TPatrolStart, HostEntryFollowsTheLineKind) {
  settings_.script = "\"NIFTY 2400\"";
  settings_.midscript = "\"NIFTY 9600\"";
  settings_.highscript = "\"NIFTY 28800\"";
  const struct {
    int highspeed;
    const char* entry;
  } cases[] = {{0, "NIFTY 2400"}, {1, "NIFTY 9600"}, {2, "NIFTY 28800"}, {3, "NIFTY 28800"}, {7, "NIFTY 2400"}};
  for (const auto& c : cases) {
    settings_.highspeed = static_cast<std::int16_t>(c.highspeed);
    EXPECT_EQ(HostEntryFor(settings_), c.entry) << c.highspeed;
  }
}

TEST_F(TPatrolStart, OutsideTerminalGetsTheHostEntryAndThePatrolIsRecorded) {
  PatrolFiles();
  settings_.terminal = false;
  settings_.highspeed = 3;
  settings_.highscript = "\"INET CIS\"";
  settings_.termpath = RecordingTerminal();
  ASSERT_TRUE(main_->SetTimer(1, kTimerMs));

  EXPECT_EQ(main_->control.StartPatrol(Member()), TStartOutcome::Started);
  drv_->RunUntilIdle();

  EXPECT_EQ(TerminalArgument(), "INET CIS\n");  // one word, quotes removed
  EXPECT_EQ(ReadBytes(env_.Cwd() / "crowded.bak"), "FOLD\r\n");
  EXPECT_FALSE(std::filesystem::exists(env_.Cwd() / "crowded.log"));
  EXPECT_TRUE(std::filesystem::exists(Mok("FABC.MOK")));
  EXPECT_EQ(settings_.forums[0].titleFetchDay, Today());
  EXPECT_EQ(settings_.forums[0].patrolsToday, 1);
  EXPECT_EQ(main_->Members().StartWait, 40);
  EXPECT_TRUE(main_->Members().StartBlock);
  // The outside terminal's end is not watched: no patrol state, the timer keeps ten seconds.
  EXPECT_FALSE(main_->Members().Patrolling);
  EXPECT_FALSE(com_.Busy);
  EXPECT_EQ(drv_->App().NextTimerDue(), std::optional<std::uint64_t>(kTimerMs));
}

TEST_F(TPatrolStart, RefusedWhileTheEngineRunsBeforeAnyFileIsTouched) {
  for (bool engine : {true, false}) {
    SCOPED_TRACE(engine ? "built-in engine" : "outside terminal");
    PatrolFiles();
    settings_.terminal = engine;
    settings_.termpath = RecordingTerminal();
    com_.Busy = true;
    drv_->ExpectBox(Message().GetText(engine ? 81 : 136));

    EXPECT_EQ(main_->control.StartPatrol(Member()), TStartOutcome::Busy);

    EXPECT_EQ(drv_->Boxes().back().caption, Message().GetCaption(20));
    EXPECT_EQ(ReadBytes(Mok("mok")), "*GO FABC\r\n*MES 1\r\n*# 1\r\n");
    EXPECT_EQ(ReadBytes(Mok("ttlmok")), "*TITLE\r\nFABC\r\n*MESTITLE\r\n01\r\n*END\r\n");
    EXPECT_FALSE(std::filesystem::exists(Mok("FABC.MOK")));
    EXPECT_EQ(settings_.forums[0].titleFetchDay, 100u);
    EXPECT_TRUE(std::filesystem::exists(env_.Cwd() / "crowded.log"));
    EXPECT_EQ(main_->Members().StartWait, 0);
    EXPECT_EQ(main_->ChildWindows().Count(), 0);
    EXPECT_TRUE(com_.Busy);  // the running patrol is left alone
  }
}

TEST_F(TPatrolStart, FailedTerminalStartIsReportedAndChangesNothing) {
  PatrolFiles();
  settings_.terminal = false;
  settings_.termpath = (env_.Root() / "missing" / "sarfundo").string();
  drv_->ExpectBox("sarfundo");

  EXPECT_EQ(main_->control.StartPatrol(Member()), TStartOutcome::StartFailed);
  drv_->RunUntilIdle();

  EXPECT_EQ(drv_->Boxes().back().flags & 0xF0u, unsigned{win::MB_ICONSTOP});
  ASSERT_TRUE(Message::HasError(msg::kErrorTerminalStart) && Message::HasError(msg::kErrorTerminalNotFound));
  EXPECT_EQ(drv_->Boxes().back().text, Message().GetError(msg::kErrorTerminalStart) + settings_.termpath + "\n" +
                                            Message().GetError(msg::kErrorTerminalNotFound));
  EXPECT_EQ(ReadBytes(Mok("mok")), "*GO FABC\r\n*MES 1\r\n*# 1\r\n");
  EXPECT_FALSE(std::filesystem::exists(Mok("FABC.MOK")));
  EXPECT_EQ(settings_.forums[0].titleFetchDay, 100u);
  EXPECT_EQ(ReadBytes(env_.Cwd() / "crowded.log"), "FOLD\r\n");
  EXPECT_FALSE(main_->Members().StartBlock);
}

TEST_F(TPatrolStart, RetryBackupIsAlwaysTheLastPatrolsList) {
  settings_.terminal = true;
  WriteBytes(Mok("ttlmok"), "*ID1\r\n");
  WriteBytes(env_.Cwd() / "crowded.bak", "FOLDER\r\n");  // from two patrols ago

  // A refused start keeps it.
  com_.Busy = true;
  drv_->ExpectBox(Message().GetText(81));
  EXPECT_EQ(main_->control.StartPatrol(Member()), TStartOutcome::Busy);
  EXPECT_TRUE(std::filesystem::exists(env_.Cwd() / "crowded.bak"));

  // The last patrol left no retry list: the older backup goes.
  com_.Busy = false;
  EXPECT_EQ(main_->control.StartPatrol(Member()), TStartOutcome::Started);
  EXPECT_FALSE(std::filesystem::exists(env_.Cwd() / "crowded.bak"));
  EXPECT_FALSE(std::filesystem::exists(env_.Cwd() / "crowded.log"));
}

TEST_F(TPatrolStart, APatrolWithoutMokProcessingLeavesTheMokFileAndStillStamps) {
  PatrolFiles();
  settings_.terminal = false;
  settings_.skipmok = false;  // the patrol says, as the timer's do
  settings_.termpath = RecordingTerminal();
  TPatrolOptions options;
  options.skipMok = true;
  EXPECT_EQ(main_->control.StartPatrol(options), TStartOutcome::Started);
  EXPECT_FALSE(TerminalArgument().empty());
  EXPECT_EQ(ReadBytes(Mok("mok")), "*GO FABC\r\n*MES 1\r\n*# 1\r\n");
  EXPECT_EQ(settings_.forums[0].titleFetchDay, Today());
}

TEST_F(TPatrolStart, EngineWindowIsRegisteredBusyAndWatchedAt200ms) {
  PatrolFiles();
  settings_.terminal = true;
  ASSERT_TRUE(main_->SetTimer(1, kTimerMs));

  EXPECT_EQ(main_->control.StartPatrol(Member()), TStartOutcome::Started);
  drv_->RunUntilIdle();

  ASSERT_EQ(main_->ChildWindows().Count(), 1);
  EXPECT_EQ(dynamic_cast<owl::TDialog*>(main_->ChildWindows()[0])->Template(), owl::TTemplateRef("DIALOG_54"));
  EXPECT_EQ(main_->ChildWindows()[0]->Parent(), nullptr);
  EXPECT_TRUE(com_.Busy);
  EXPECT_TRUE(main_->Members().Patrolling);
  EXPECT_EQ(main_->Members().AnimationTick, 0);
  EXPECT_EQ(settings_.forums[0].titleFetchDay, Today());
  // A second start while it runs shows text 81 and leaves it alone.
  drv_->ExpectBox(Message().GetText(81));
  EXPECT_EQ(main_->control.StartPatrol(Member()), TStartOutcome::Busy);
  EXPECT_EQ(main_->ChildWindows().Count(), 1);
  EXPECT_EQ(settings_.forums[0].patrolsToday, 1);
}

TEST_F(TPatrolStart, DialogVariantFollowsTheSizeClass) {
  settings_.terminal = true;
  const struct {
    int size;
    const char* name;
  } cases[] = {{10, "DIALOG_154"}, {12, "DIALOG_54"}, {14, "DIALOG_254"}, {16, "DIALOG_54"}};
  for (const auto& c : cases) {
    settings_.dialogSize = static_cast<std::int16_t>(c.size);
    com_.Busy = false;
    ASSERT_EQ(main_->control.StartPatrol(Member()), TStartOutcome::Started);
    auto* dialog = dynamic_cast<owl::TDialog*>(main_->ChildWindows().Last());
    EXPECT_EQ(dialog->Template(), owl::TTemplateRef(c.name)) << c.size;
    dialog->Destroy();
  }
}

}  // namespace
}  // namespace testsupport
