// The engine's communication window: the default engine's report, a scripted patrol, the cancel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "dll/engine/engine_window.h"
#include "dll/communication_settings.h"
#include "resources/check_mok_template.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "support/driver/driver.h"
#include "support/env_var.h"

namespace {

// Runs the communication window with a scripted engine in place of a real connection. The window
// starts the engine and polls it from a timer; each poll carries out one step, which changes the
// shared TCominit, until no step is left. TCominit belongs to the fixture and outlives the window,
// so the tests can read Busy and Online after the patrol has finished, been cancelled or lost its
// window. In each case both flags must end up false.
class TStepEngine : public TPatrolEngine {
 public:
  std::vector<std::function<void(TCominit&)>> steps;
  int aborts = 0;
  int* abortsAfterDeath = nullptr;  // counts aborts where the test can read them after the engine is gone
  TStart Start(TCominit&) override { return TStart{true, ""}; }
  bool Poll(TCominit& com) override {
    // False tells the window that the patrol is over. It comes one poll after the last step, so
    // the flags are not dropped in the same poll as that step.
    if (next_ >= steps.size()) return false;
    steps[next_++](com);
    return true;
  }
  void Abort(TCominit&) override {
    ++aborts;
    if (abortsAfterDeath) ++*abortsAfterDeath;
  }

 private:
  std::size_t next_ = 0;
};

struct TComDialogTest : ::testing::Test {
  res::TTemplateRegistry registry;
  std::unique_ptr<driver::TDriver> drv;
  TInitial settings;
  TCominit com{settings};
  TComDialogTest() {
    res::AddCheckMokTemplates(registry);
    drv = std::make_unique<driver::TDriver>(&registry);
  }
  // Opened as the patrol start does: created, then Busy set.
  std::unique_ptr<TComDialog> Open(std::unique_ptr<TPatrolEngine> engine) {
    // The window takes over the engine; a null pointer makes it use the default one.
    auto dialog = std::make_unique<TComDialog>(nullptr, "DIALOG_54", com, std::move(engine));
    EXPECT_TRUE(dialog->Create());
    com.Busy = true;
    return dialog;
  }
};

TEST_F(TComDialogTest, DefaultEngineWithoutAHostSaysSoAndEndsCleanly) {
  // Removes the variable while the test runs, so a service set in the tester's own environment
  // cannot stand in for the missing host.
  testsupport::TEnv noOverride("MOKTUR_SERVICE", std::nullopt);
  auto dialog = Open(nullptr);
  drv->ExpectBox("接続先のホストが設定されていません");
  drv->AdvanceClock(500);
  EXPECT_FALSE(com.Busy);
  EXPECT_FALSE(com.Online);
  EXPECT_FALSE(dialog->IsWindow());
}

TEST_F(TComDialogTest, ScriptedPatrolSetsTheFlagsAndDropsBusyAtTheEnd) {
  auto engine = std::make_unique<TStepEngine>();
  std::vector<bool> busySeen;
  engine->steps = {
      [&](TCominit& c) { c.Online = true; busySeen.push_back(c.Busy); },
      [](TCominit& c) { c.TitleForum = "FABC"; c.TitleArrived = true; },
      [](TCominit& c) { c.SaveEnable = c.SaveRequest = true; },
      [](TCominit& c) { c.ini->dividedForumRequest = true; },
  };
  auto dialog = Open(std::move(engine));
  drv->AdvanceClock(250);  // started, two polls
  EXPECT_TRUE(dialog->Running());
  EXPECT_TRUE(com.Online);
  EXPECT_TRUE(com.Busy);
  // A single entry shows that the first step ran once, and that Busy was already set when it did.
  EXPECT_EQ(busySeen, std::vector<bool>{true});
  // Long enough for the two remaining steps and the poll that finds none left, which ends the
  // patrol and closes the window.
  drv->AdvanceClock(1000);
  EXPECT_EQ(com.TitleForum, "FABC");
  EXPECT_TRUE(com.SaveRequest);
  EXPECT_TRUE(settings.dividedForumRequest);
  EXPECT_FALSE(com.Busy);
  EXPECT_FALSE(com.Online);
  EXPECT_FALSE(dialog->IsWindow());
}

TEST_F(TComDialogTest, CancelAbortsThePatrol) {
  auto engine = std::make_unique<TStepEngine>();
  // Taken before the engine is moved away. It stays valid after the cancel, because closing the
  // window does not delete the dialog object that owns the engine.
  TStepEngine* raw = engine.get();
  // Far more steps than 300 ms can use up, so the cancel meets a running patrol. Each one sets
  // Online, so the false below must come from the cancel.
  for (int i = 0; i < 100; ++i) engine->steps.push_back([](TCominit& c) { c.Online = true; });
  auto dialog = Open(std::move(engine));
  drv->AdvanceClock(300);
  drv->Click(*dialog, owl::IDCANCEL);
  EXPECT_EQ(raw->aborts, 1);
  EXPECT_FALSE(com.Busy);
  EXPECT_FALSE(com.Online);
  EXPECT_FALSE(dialog->IsWindow());
}

TEST_F(TComDialogTest, DestroyingTheObjectStopsARunningPatrol) {
  int aborts = 0;
  auto engine = std::make_unique<TStepEngine>();
  engine->abortsAfterDeath = &aborts;
  for (int i = 0; i < 100; ++i) engine->steps.push_back([](TCominit& c) { c.Online = true; });
  auto dialog = Open(std::move(engine));
  drv->AdvanceClock(300);
  ASSERT_TRUE(dialog->Running());
  // This deletes the engine too, so its own counter can no longer be read; the one in the test
  // receives the abort. Exactly one is expected, although both the window and the object go away.
  dialog.reset();  // the owner goes away while the patrol runs
  EXPECT_EQ(aborts, 1);
  EXPECT_FALSE(com.Busy);
  EXPECT_FALSE(com.Online);
}

}  // namespace
