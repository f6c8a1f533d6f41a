// The end of the session from outside: SIGTERM or SIGHUP sent to a running moktur at a random moment
// closes its main window at the next safe point, which saves the session's settings changes, and
// the program ends with status 0. MOKTUR_SIGNAL_RUNS sets the number of runs (default 12).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

#include "app/moktur_application.h"
#include "app/program_windows.h"
#include "mainwindow/main_window.h"
#include "platform/owl/session_signals.h"
#include "platform/owl/user_input.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"

namespace {

// Plays a member who changes a setting once, tells the test, then keeps switching between the
// browse and the patrol mode, so that a signal can fall into the middle of any handler.
class TBusyMember : public owl::TEventSource {
 public:
  explicit TBusyMember(int readyFd) : readyFd_(readyFd) {}
  bool Idle(owl::TApplication& app) override {
    auto* task = static_cast<TMokturMainTask*>(&app);
    TMainWindow* main = task->MainDialog();
    if (main == nullptr) return false;
    if (turn_++ == 0) {
      owl::TUserInput::Click(*main, 102);  // "MOK処理" off: skipmok=TRUE is this session's change
      const char ready = 'r';
      [[maybe_unused]] ssize_t n = ::write(readyFd_, &ready, 1);
    } else {
      owl::TUserInput::Click(*main, turn_ % 2 ? 104 : 105);
      const timespec pause{0, 200000};
      nanosleep(&pause, nullptr);
    }
    return true;
  }

 private:
  int readyFd_;
  int turn_ = 0;
};

TEST(SessionEnd, ASignalAtAnyMomentSavesTheSessionsSettingsAndEndsTheProgram) {
  const char* env = std::getenv("MOKTUR_SIGNAL_RUNS");
  const int runs = env ? std::atoi(env) : 12;
  std::mt19937 random(20261227);
  int saved = 0;
  for (int run = 0; run < runs; ++run) {
    testsupport::TSettingsEnv sandbox;
    testsupport::WriteBytes(sandbox.Cwd() / "lembrak.ini", "[LEMBRAK]\r\n");
    testsupport::WriteBytes(sandbox.Cwd() / "MOKTUR.INI", "[MOKTUR]\r\nlogpath=" + (sandbox.Cwd() / "log").string() +
                                                              "\r\nmokpath=" + (sandbox.Cwd() / "mok").string() +
                                                              "\r\nskipmok=FALSE\r\nterminal=TRUE\r\n\r\n");
    std::filesystem::create_directories(sandbox.Cwd() / "log");
    std::filesystem::create_directories(sandbox.Cwd() / "mok");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ready[0]);
      owl::TSessionSignals signals;
      TWindowMakers factory;
      app::AddProgramWindows(factory);
      TMokturMainTask task("", &factory);
      TBusyMember member(ready[1]);
      task.SetEventSource(&member);
      ::_exit(task.Run());
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the program did not start";
    ::close(ready[0]);
    const timespec wait{0, std::uniform_int_distribution<long>(0, 20000000)(random)};
    nanosleep(&wait, nullptr);
    const int signal = run % 2 ? SIGHUP : SIGTERM;
    ::kill(child, signal);
    int status = 0;
    ::waitpid(child, &status, 0);
    SCOPED_TRACE(std::string(signal == SIGHUP ? "SIGHUP" : "SIGTERM") + ", run " + std::to_string(run));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    const std::string settings = testsupport::ReadBytes(sandbox.Cwd() / "MOKTUR.INI");
    if (settings.find("skipmok=TRUE\r\n") != std::string::npos) ++saved;
    else ADD_FAILURE() << "the session's change was not saved";
  }
  RecordProperty("runs", runs);
  RecordProperty("saved", saved);
}

}  // namespace
