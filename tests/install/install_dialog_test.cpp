// The install program without a screen: the dialog's set-up, then OK on a distribution folder into
// new, missing and older installations, with and without a backup, and a second run.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "install/install_app.h"
#include "install/install_dialog.h"
#include "platform/owl/controls.h"
#include "resources/install_template.h"
#include "resources/template_registry.h"
#include "support/driver/driver.h"
#include "support/env_var.h"
#include "support/sjis_file.h"
#include "tools/dist/szdd_compressor.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// The literal is split after \x7F because a hex escape takes in following hex digits, and 'E' is
// one. The zero bytes and the bytes above 0x7F show that the program is copied as binary data.
const std::string kProgram = "\x7F" "ELF" + std::string(5000, '\0') + "moktur itself" + std::string(5000, '\x90');
const std::string kHelp = "[1000]\r\nMOKTUR は巡回の計画と、取ったログの閲覧・返信を行います。\r\n\r\n";

// A distribution folder as the current directory, an empty home, the installer's frame and the
// driver that answers its boxes.
class TInstallTest : public ::testing::Test {
 protected:
  // The old current directory is saved before the body changes it. The program and the help file
  // are stored compressed and the others plain, so one installation covers both expanding and
  // plain copying.
  TInstallTest() : oldCwd_(fs::current_path()) {
    fs::create_directories(Dist());
    fs::create_directories(Home());
    WriteBytes(Dist() / "moktur.exe", *szdd::Compress(kProgram));
    ::chmod((Dist() / "moktur.exe").c_str(), 0755);
    WriteBytes(Dist() / "moktur.hlp", *szdd::Compress(kHelp));
    WriteBytes(Dist() / "phone.dat", "03,東京,03-0000-0000\r\n");
    for (const char* script : {"moktur.scr", "moktur1.scr", "inet_cis.scr"})
      WriteBytes(Dist() / script, std::string("; ") + script + "\r\n");
    // The installer finds its sources relative to the current directory, which is why failed
    // sources are later named without a path.
    fs::current_path(Dist());
  }
  // This body runs before the members are destroyed, so the process has left the temporary folder
  // by the time dir_ goes.
  ~TInstallTest() override { fs::current_path(oldCwd_); }

  fs::path Dist() const { return dir_.path() / "dist"; }
  fs::path Home() const { return dir_.path() / "home"; }
  // The folder the dialog proposes by default. The constructor does not create it, so a test that
  // writes nothing there starts as a first installation.
  fs::path Target() const { return Home() / "MOKTUR"; }

  // Opens the installer's frame as the program does.
  installTDLGClient& Open() {
    // A second call replaces the previous frame, so a dialog reference from an earlier call must
    // not be used after it.
    frame_ = std::make_unique<SDIDecFrame>(std::make_unique<installTDLGClient>(nullptr));
    EXPECT_TRUE(frame_->Create());
    return static_cast<installTDLGClient&>(*frame_->Client());
  }

  // OK on the dialog, expecting the copy failures of these sources and then the closing note (after
  // any boxes the test expects itself; an unexpected box fails the test).
  void InstallExpectingFailures(installTDLGClient& dialog, const std::vector<std::string>& failedSources) {
    // The answers have to be queued before the click, because the click runs the whole
    // installation, boxes included.
    for (std::size_t i = 0; i < failedSources.size(); ++i) drv_.ExpectBox("コピーに失敗しました");
    drv_.ExpectBox("インストール先のmoktur.exeを実行して下さい");
    drv_.Click(dialog, owl::IDOK);
    // Without this check the unsigned subtraction below could wrap around and index far outside
    // the list.
    ASSERT_GE(drv_.Boxes().size(), failedSources.size() + 1);
    // Counting back from the end skips boxes that the test expected itself. With one such box and
    // no failures there are two boxes, so first is 2 - 0 - 1 = 1, the closing note.
    const std::size_t first = drv_.Boxes().size() - failedSources.size() - 1;
    for (std::size_t i = 0; i < failedSources.size(); ++i) {
      EXPECT_EQ(drv_.Boxes()[first + i].caption, failedSources[i]);
      EXPECT_EQ(drv_.Boxes()[first + i].flags, win::MB_ICONERROR);
    }
    EXPECT_EQ(drv_.Boxes().back().caption, "INSTALL終了");
    EXPECT_EQ(drv_.Boxes().back().flags, win::MB_ICONWARNING);
    EXPECT_FALSE(frame_->IsWindow());  // the program ends
  }

  // Compares with the unpacked contents, so a compressed file copied as it is would fail. The mode
  // 0755 is the one the constructor gave the compressed program, which the installed copy has to
  // take over.
  void ExpectInstalled(const fs::path& target) const {
    EXPECT_EQ(ReadBytes(target / "moktur.exe"), kProgram);
    EXPECT_EQ(ReadBytes(target / "moktur.hlp"), kHelp);
    EXPECT_EQ(ReadBytes(target / "phone.dat"), "03,東京,03-0000-0000\r\n");
    EXPECT_EQ(ReadBytes(target / "inet_cis.scr"), "; inet_cis.scr\r\n");
    struct stat st;
    ASSERT_EQ(::stat((target / "moktur.exe").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
  }

  std::vector<std::string> Names(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order; sorting makes the lists comparable. Subfolders are
    // listed as well as files.
    std::sort(names.begin(), names.end());
    return names;
  }

  // The order of these members matters: home_ calls Home(), which needs dir_ to exist already.
  // Destruction runs in reverse, so the frame goes while the driver is still there.
  testsupport::TTempDir dir_;
  testsupport::TEnv home_{"HOME", Home().string()};
  fs::path oldCwd_;
  driver::TDriver drv_{&res::ProgramResources()};
  std::unique_ptr<SDIDecFrame> frame_;
};

TEST_F(TInstallTest, SetupOffersTheHomeFolderAndOverwrite) {
  installTDLGClient& dialog = Open();
  EXPECT_EQ(frame_->Caption(), "MOKTURインストール");
  EXPECT_EQ(frame_->Icon(), 1001u);
  EXPECT_EQ(dialog.Caption(), "ＭＯＫＴＵＲインストール");
  EXPECT_EQ(driver::TDriver::Text(dialog, res::kInstallTarget), Target().string());
  EXPECT_EQ(driver::TDriver::Control(dialog, res::kInstallTarget).textLimit, 511u);
  // Overwrite starts checked and the TCP/IP option unchecked, so one click in the later tests
  // turns the first off and the second on.
  EXPECT_EQ(driver::TDriver::Check(dialog, res::kInstallOverwrite), 1);
  EXPECT_EQ(driver::TDriver::Check(dialog, res::kInstallNoTcpIp), 0);
  // Of the values tried, 0 and 7 pass through unchanged, while 3 becomes 1.
  EXPECT_EQ(installApp::FrameShowCommand(0), 0);
  EXPECT_EQ(installApp::FrameShowCommand(7), 7);
  EXPECT_EQ(installApp::FrameShowCommand(3), 1);
}

TEST_F(TInstallTest, NewFolderGetsEveryFileAndTheSourcesMove) {
  WriteBytes(Dist() / "wirlo_dl.exe", "#!/bin/sh\n");  // TCP/IP stays on: deleted, never started
  WriteBytes(Dist() / "$oktur.exe", "kept");
  installTDLGClient& dialog = Open();
  drv_.Type(dialog, res::kInstallTarget, "~/MoKtUr");  // the home, and the name as typed
  InstallExpectingFailures(dialog, {});
  // A single entry shows that no default MOKTUR folder and no second spelling was made beside the
  // typed name.
  EXPECT_EQ(Names(Home()), std::vector<std::string>{"MoKtUr"});
  EXPECT_EQ(dialog.Target(), (Home() / "MoKtUr").string());
  ExpectInstalled(Home() / "MoKtUr");
  EXPECT_EQ(Names(Home() / "MoKtUr"), (std::vector<std::string>{"inet_cis.scr", "moktur.exe", "moktur.hlp", "moktur.scr",
                                                        "moktur1.scr", "phone.dat"}));
  // Copied sources are deleted, and so is the changer. The saved $oktur.exe stays here, unlike in
  // the run without TCP/IP.
  EXPECT_EQ(Names(Dist()), std::vector<std::string>{"$oktur.exe"});
}

TEST_F(TInstallTest, FolderTheInstallerCannotUseLeavesTheDialogOpen) {
  struct {
    const char* behaviour;
    std::string typed;
    const char* text;
  } cases[] = {
      {"two missing levels: only the last one is made", (Home() / "A" / "B").string(), "新しいディレクトリが作成出来ません"},
      {"the distribution folder itself", ".", "インストール先が配布ファイルのディレクトリと同じです"},
  };
  // Both cases use one dialog, so a refusal must leave it able to take another folder and another
  // OK.
  installTDLGClient& dialog = Open();
  for (const auto& c : cases) {
    drv_.Type(dialog, res::kInstallTarget, c.typed);
    drv_.ExpectBox(c.text);
    drv_.Click(dialog, owl::IDOK);
    EXPECT_EQ(drv_.Boxes().back().caption, "警告") << c.behaviour;
    EXPECT_EQ(drv_.Boxes().back().flags, win::MB_ICONERROR) << c.behaviour;
    EXPECT_TRUE(dialog.IsWindow()) << c.behaviour;
  }
  EXPECT_TRUE(fs::is_empty(Home()));
  // The six are the files the constructor wrote: program, help, phone table and three scripts.
  EXPECT_EQ(Names(Dist()).size(), 6u);  // nothing moved
}

TEST_F(TInstallTest, FirstInstallKeepingTheOldVersionReportsEachMissingBackup) {
  installTDLGClient& dialog = Open();
  drv_.Click(dialog, res::kInstallOverwrite);
  const std::string target = Target().string();
  // With overwrite off, five files are due to move into the backup folder. None exists yet, so
  // each gives a box with its full target path, in this order, and the installation still goes on
  // to copy everything.
  InstallExpectingFailures(dialog, {target + "/moktur.hlp", target + "/_archive.pif", target + "/phone.dat",
                                    target + "/moktur.exe", target + "/moktur.dll"});
  EXPECT_TRUE(fs::is_directory(Target() / "backup"));
  EXPECT_TRUE(fs::is_empty(Target() / "backup"));
  ExpectInstalled(Target());
}

TEST_F(TInstallTest, KeepingTheOldVersionMovesItIntoTheBackupFolder) {
  WriteBytes(Target() / "moktur.exe", "old program");
  WriteBytes(Target() / "moktur.dll", "old library");
  WriteBytes(Target() / "moktur.scr", "old script");
  // Backups from an earlier run: the program's is replaced by the newer old version, while the
  // phone table's has no successor in the target and must survive.
  WriteBytes(Target() / "backup/moktur.exe", "older program");
  WriteBytes(Target() / "backup/phone.dat", "older table");
  installTDLGClient& dialog = Open();
  drv_.Click(dialog, res::kInstallOverwrite);
  const std::string target = Target().string();
  // Of the five files to back up, the program and the library exist and move without a box; the
  // other three are reported.
  InstallExpectingFailures(dialog, {target + "/moktur.hlp", target + "/_archive.pif", target + "/phone.dat"});
  EXPECT_EQ(ReadBytes(Target() / "backup/moktur.exe"), "old program");
  EXPECT_EQ(ReadBytes(Target() / "backup/moktur.dll"), "old library");
  EXPECT_EQ(ReadBytes(Target() / "backup/phone.dat"), "older table");  // no newer one to replace it
  EXPECT_FALSE(fs::exists(Target() / "backup/moktur.scr"));  // the scripts stay and are renewed
  EXPECT_FALSE(fs::exists(Target() / "moktur.dll"));
  ExpectInstalled(Target());
  EXPECT_EQ(ReadBytes(Target() / "moktur.scr"), "; moktur.scr\r\n");
}

TEST_F(TInstallTest, OverwriteWithAFailedCopyKeepsTheOldVersion) {
  WriteBytes(Target() / "moktur.exe", "old program");
  WriteBytes(Target() / "moktur.dll", "old library");
  WriteBytes(Target() / "_archive.pif", "old pif");
  WriteBytes(Target() / "phone.dat", "old table");
  std::string packed = *szdd::Compress(kProgram);
  WriteBytes(Dist() / "moktur.exe", packed.substr(0, packed.size() / 2));  // a damaged download
  installTDLGClient& dialog = Open();
  // The bare name marks a failed copy from the distribution folder; a failed backup would carry
  // the target path.
  InstallExpectingFailures(dialog, {"moktur.exe"});
  EXPECT_EQ(ReadBytes(Target() / "moktur.exe"), "old program");
  EXPECT_TRUE(fs::exists(Dist() / "moktur.exe"));  // a source that was not copied stays
  EXPECT_EQ(ReadBytes(Target() / "phone.dat"), "03,東京,03-0000-0000\r\n");
  EXPECT_FALSE(fs::exists(Target() / "moktur.dll"));  // no new copy replaces them on Linux
  EXPECT_FALSE(fs::exists(Target() / "_archive.pif"));
  EXPECT_EQ(Names(Target()), (std::vector<std::string>{"inet_cis.scr", "moktur.exe", "moktur.hlp", "moktur.scr",
                                                        "moktur1.scr", "phone.dat"}));  // no temporary left
}

TEST_F(TInstallTest, SecondRunFromTheSameFolderFindsNoSources) {
  InstallExpectingFailures(Open(), {});
  // The first run deleted its sources, so now all six copies fail. A failure does not end the run:
  // the program comes last and is still tried.
  InstallExpectingFailures(Open(), {"moktur.hlp", "phone.dat", "moktur.scr", "moktur1.scr", "inet_cis.scr",
                                    "moktur.exe"});
  ExpectInstalled(Target());  // the first run's files stay in place
}

TEST_F(TInstallTest, WithoutTcpIpTheChangersRunAndTheirFilesGo) {
  // A real script with the execute bit set below, because in this test the installer starts it and
  // reports its completion.
  WriteBytes(Dist() / "wirlo_dl.exe", "#!/bin/sh\nexit 0\n");
  ::chmod((Dist() / "wirlo_dl.exe").c_str(), 0755);
  WriteBytes(Dist() / "$oktur.exe", "saved program");
  WriteBytes(Dist() / "$oktur.dll", "saved library");
  installTDLGClient& dialog = Open();
  drv_.Click(dialog, res::kInstallNoTcpIp);
  // Queued before the helper adds the closing note, since the changer's box appears first.
  drv_.ExpectBox("変更完了");  // wirlo.exe is not shipped: passed over
  InstallExpectingFailures(dialog, {});
  EXPECT_EQ(drv_.Boxes().front().caption, "wirlo_dl.exe");
  EXPECT_EQ(drv_.Boxes().front().flags, win::MB_OK);
  // Nothing may remain: the six sources, the changer and both saved $oktur files are gone.
  EXPECT_TRUE(fs::is_empty(Dist()));
  ExpectInstalled(Target());
}

// Cancel closes the frame without creating the target folder, and the six distribution files stay
// where they were.
TEST_F(TInstallTest, CancelChangesNothing) {
  installTDLGClient& dialog = Open();
  drv_.Click(dialog, owl::IDCANCEL);
  EXPECT_FALSE(frame_->IsWindow());
  EXPECT_TRUE(fs::is_empty(Home()));
  EXPECT_EQ(Names(Dist()).size(), 6u);
}

}  // namespace
