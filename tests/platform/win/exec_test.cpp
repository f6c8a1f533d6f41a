// WinExec: an argument vector without a shell, the editor and pager mapping, failures reported.
#include "platform/win/exec.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "platform/text/cp932.h"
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
  win::ExecResult r = win::WinExecFile(script, "c:\\moktur\\MOK.");
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(WaitForFile(tmp / "argv.txt"), (tmp / "MOKTUR/mok") + "\n");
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

namespace {

// An editor or pager that records the path and the text it was given, then runs `edit` on it.
std::string TerminalProgram(const TTempDir& tmp, const std::string& edit) {
  std::string path = tmp / "program";
  WriteBytes(path, "#!/bin/sh\nprintf '%s' \"$1\" > '" + (tmp / "path") + "'\ncat \"$1\" > '" + (tmp / "seen") + "'\n" +
                       edit + "\n");
  chmod(path.c_str(), 0755);
  return path;
}

TEST(WinExec, AProgramInTheTerminalGetsAUtf8CopyAndAnEditorsCopyGoesBackAsShiftJis) {
  const std::string text = "本文です\r\n";  // Shift-JIS bytes
  struct Case {
    const char* what;
    bool viewer;
    std::string edit;           // shell line run on the copy "$1"
    win::TCopyBack copyBack;
    std::string file;           // the file afterwards
    std::string kept;           // the kept copy (UTF-8), "" for none
  };
  const std::string added = "\xE8\xBF\xBD\xE5\x8A\xA0";  // "追加" in UTF-8
  const std::string emoji = "\xF0\x9F\x98\x80";          // no Shift-JIS for it
  const Case cases[] = {
      {"an edit in Japanese is saved as Shift-JIS", false, "printf '" + added + "\\n' >> \"$1\"",
       win::TCopyBack::Written, text + "追加\n", ""},
      {"an untouched copy leaves the file alone", false, "true", win::TCopyBack::Unchanged, text, ""},
      {"text Shift-JIS cannot hold is refused and kept beside the file", false,
       "printf '" + emoji + "\\n' >> \"$1\"", win::TCopyBack::Refused, text, cp932::ToUtf8(text) + emoji + "\n"},
      {"a viewer's copy is never written back", true, "printf 'x' >> \"$1\"", win::TCopyBack::None, text, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTempDir tmp;
    const std::string file = tmp / "mok";
    WriteBytes(file, text);
    TEnv visual("VISUAL", TerminalProgram(tmp, c.edit));
    TEnv pager("PAGER", TerminalProgram(tmp, c.edit));
    std::vector<win::ExecResult> notices;
    win::SetCopyBackNotice([&](const win::ExecResult& r) { notices.push_back(r); });
    const win::ExecResult r = c.viewer ? win::WinExecViewer("notepad.exe", file) : win::WinExec("notepad.exe", file);
    win::SetCopyBackNotice(nullptr);
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(ReadBytes(tmp / "seen"), cp932::ToUtf8(text));  // the program read UTF-8
    EXPECT_NE(ReadBytes(tmp / "path"), file);
    EXPECT_FALSE(std::filesystem::exists(ReadBytes(tmp / "path")));  // the copy is gone
    EXPECT_EQ(r.copyBack, c.copyBack);
    EXPECT_EQ(ReadBytes(file), c.file);
    EXPECT_EQ(notices.size(), c.kept.empty() ? 0u : 1u);
    if (!c.kept.empty()) {
      EXPECT_EQ(r.keptCopy, file + ".utf8");
      EXPECT_EQ(ReadBytes(r.keptCopy), c.kept);
    }
  }
}

TEST(WinExec, AFileThatIsNoShiftJisTextReachesTheEditorItselfAndTheViewerAsACopy) {
  TTempDir tmp;
  const std::string file = tmp / "notes";
  WriteBytes(file, "\xE3\x81\x82 utf-8\n");  // "あ" in UTF-8: no valid Shift-JIS
  TEnv visual("VISUAL", TerminalProgram(tmp, "true"));
  const win::ExecResult r = win::WinExec("notepad.exe", file);
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(ReadBytes(tmp / "path"), file);
  EXPECT_EQ(r.copyBack, win::TCopyBack::None);
  TEnv pager("PAGER", TerminalProgram(tmp, "true"));
  ASSERT_TRUE(win::WinExecViewer("notepad.exe", file).started);
  EXPECT_NE(ReadBytes(tmp / "path"), file);  // a copy, its bad bytes shown as U+FFFD
  EXPECT_EQ(ReadBytes(file), "\xE3\x81\x82 utf-8\n");
}

}  // namespace
