// WinExec: an argument vector without a shell, the editor and pager mapping, failures reported.
#include "platform/win/exec.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "support/env_var.h"
#include "support/sjis_file.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TEnv;
using testsupport::TTempDir;
using testsupport::WriteBytes;

// A script that writes each of its arguments on a line of `out` (written whole, then renamed, so a
// reader never sees half of it).
std::string RecorderScript(const TTempDir& tmp, const std::string& name, const std::string& out) {
  std::string path = tmp / name;
  WriteBytes(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out + ".part'\nmv '" + out +
                       ".part' '" + out + "'\n");
  chmod(path.c_str(), 0755);
  return path;
}

std::string WaitForFile(const std::string& path) {
  for (int i = 0; i < 500; ++i) {
    if (access(path.c_str(), F_OK) == 0) return ReadBytes(path);
    usleep(10000);
  }
  return "(no file)";
}

TEST(WinExec, ArgumentArrivesAsOneWord) {
  TTempDir tmp;
  std::string script = RecorderScript(tmp, "record", tmp / "argv.txt");
  const std::string argument = "a b; echo $(id) `id` 'q' \"d\" | > x & *";
  win::ExecResult r = win::WinExec(script, argument);
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(WaitForFile(tmp / "argv.txt"), argument + "\n");
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "x"));  // nothing went through a shell
}

TEST(WinExec, FilePathsReachTheProgramAsHostPaths) {
  TTempDir tmp;
  std::string script = RecorderScript(tmp, "record", tmp / "argv.txt");
  WriteBytes(tmp.path() / "MOKTUR" / "mok", "");
  TEnv drive("MOKTUR_DRIVE_C", tmp.path().string());
  TEnv visual("VISUAL", script);
  win::ExecResult r = win::WinExecFile("notepad.exe", "c:\\moktur\\MOK.");
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(ReadBytes(tmp / "argv.txt"), (tmp / "MOKTUR/mok") + "\n");
  TEnv unmapped("MOKTUR_DRIVE_Q", std::nullopt);
  EXPECT_FALSE(win::WinExecViewerFile("notepad.exe", "Q:\\x").started);
}

TEST(WinExec, ProgramOnPathWithoutArgument) {
  TTempDir tmp;
  RecorderScript(tmp, "recorder", tmp / "argv.txt");
  TEnv path("PATH", tmp.path().string() + ":/usr/bin:/bin");
  win::ExecResult r = win::WinExec("recorder", "");
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(WaitForFile(tmp / "argv.txt"), "");
}

TEST(WinExec, MissingProgramIsReported) {
  TTempDir tmp;
  struct Case { std::string program; };
  for (const Case& c : {Case{"no-such-program-moktur"}, Case{tmp / "absent.exe"}, Case{tmp.path().string()}}) {
    win::ExecResult r = win::WinExec(c.program, "x");
    EXPECT_FALSE(r.started) << c.program;
    EXPECT_FALSE(r.error.empty()) << c.program;
  }
  // A file that exists and is executable but cannot be executed: the failure comes back from exec.
  WriteBytes(tmp.path() / "bad", "\x7F" "ELF garbage");
  chmod((tmp / "bad").c_str(), 0755);
  win::ExecResult bad = win::WinExec(tmp / "bad", "");
  EXPECT_FALSE(bad.started);
  EXPECT_NE(bad.error.find("cannot start"), std::string::npos) << bad.error;
  EXPECT_FALSE(win::WinExec("", "x").started);
}

TEST(WinExec, NotepadMeansTheEditorInTheForeground) {
  TTempDir tmp;
  std::string script = RecorderScript(tmp, "myeditor", tmp / "argv.txt");
  TEnv visual("VISUAL", script + " --wait");
  std::vector<bool> handovers;
  win::SetTerminalHandover([&](bool suspend) { handovers.push_back(suspend); });
  win::ExecResult r = win::WinExec("C:\\WINDOWS\\NotePad.EXE", "/tmp/mok file");
  win::SetTerminalHandover(nullptr);
  ASSERT_TRUE(r.started) << r.error;
  // Foreground: the editor has finished when WinExec returns.
  EXPECT_EQ(ReadBytes(tmp / "argv.txt"), "--wait\n/tmp/mok file\n");
  EXPECT_EQ(handovers, (std::vector<bool>{true, false}));
  // Also in a host folder named in UTF-8 ("あ" ends in a byte that looks like a lead byte).
  ASSERT_TRUE(win::WinExec(tmp / "\xE3\x81\x82/notepad.exe", "x").started);
  EXPECT_EQ(ReadBytes(tmp / "argv.txt"), "--wait\nx\n");
}

TEST(WinExec, EditorFallsBackToEditorAndViewerToPager) {
  TTempDir tmp;
  std::string script = RecorderScript(tmp, "mypager", tmp / "argv.txt");
  {
    TEnv visual("VISUAL", std::nullopt);
    TEnv editor("EDITOR", script);
    ASSERT_TRUE(win::WinExec("notepad.exe", "e").started);
    EXPECT_EQ(ReadBytes(tmp / "argv.txt"), "e\n");
  }
  {
    TEnv pager("PAGER", script);
    ASSERT_TRUE(win::WinExecViewer("NOTEPAD.EXE", "v").started);
    EXPECT_EQ(ReadBytes(tmp / "argv.txt"), "v\n");
  }
  // A viewer that is not the default runs as itself.
  std::string other = RecorderScript(tmp, "other", tmp / "other.txt");
  ASSERT_TRUE(win::WinExecViewer(other, "w").started);
  EXPECT_EQ(WaitForFile(tmp / "other.txt"), "w\n");
  // No editor anywhere: the failure names the variables to set.
  TEnv visual("VISUAL", std::nullopt);
  TEnv editor("EDITOR", std::nullopt);
  TEnv path("PATH", tmp / "empty");
  win::ExecResult none = win::WinExec("notepad.exe", "x");
  EXPECT_FALSE(none.started);
  EXPECT_NE(none.error.find("EDITOR"), std::string::npos);
}

}  // namespace
