// The settings object: its name from the command line, defaults, where the settings file is found
// or created, the backup, and a save that reports failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/dosfs/dosfs.h"
#include "settings/initial.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TSettingsEnv;
using testsupport::WriteBytes;

// Masking with perms::all leaves the nine read, write and execute bits, so a set-id or sticky bit
// cannot upset a comparison with kOwnerOnly.
fs::perms PermsOf(const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; }
constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

// A settings file of its own needs a first word of exactly eight letters and digits. Any other
// first word gives the standard name, which also keeps separators and dots out of the file name.
TEST(InitialTest, SettingsFileNameFromTheFirstWord) {
  TSettingsEnv env;
  const std::pair<const char*, const char*> cases[] = {
      {"ABCD1234 /LOW", "ABCD1234.INI"},
      {"abcd1234", "abcd1234.INI"},      // as typed
      {"ABCDEFG /LOW", "MOKTUR.INI"},    // 7 characters
      {"ABCDEFGHI", "MOKTUR.INI"},       // 9 characters
      {"/LOW ABCD1234", "MOKTUR.INI"},   // begins with "/"
      {"../../ab", "MOKTUR.INI"},        // 8 characters, but not letters and digits
      {"ABC/1234", "MOKTUR.INI"},
      {"", "MOKTUR.INI"},
  };
  for (const auto& [line, name] : cases) {
    auto ini = std::make_unique<TInitial>(line);
    EXPECT_EQ(ini->iniName, name) << line;
    EXPECT_EQ(ini->inipath, name) << line;
    // The whole command line is kept here even when its first word was refused as a file name.
    EXPECT_EQ(ini->engineId, line);
  }
}

TEST(InitialTest, Defaults) {
  TSettingsEnv env;
  auto ini = std::make_unique<TInitial>();
  // The default folders are built from the current directory at construction, so the environment
  // has to exist before the object does.
  EXPECT_EQ(ini->logpath, dosfs::Join(dosfs::CurrentDirectory(), "log"));
  EXPECT_EQ(ini->oldlogname[0], "1月");
  EXPECT_EQ(ini->oldlogname[11], "12月");
  EXPECT_EQ(ini->headerTemplate[0], "#%N: %H  さん");
  EXPECT_EQ(ini->headerTemplate[9], "%H  さん");
  EXPECT_EQ(ini->headerTemplate[10], "　さん");
  EXPECT_EQ(ini->footerTemplate[5], std::string(36, ' ') + "%H／%I (%D %T)");
  EXPECT_EQ(ini->script, "\"MOKTUR\"");
  EXPECT_TRUE(ini->timeroff);
  EXPECT_TRUE(ini->checkmok);
  EXPECT_EQ(ini->libstart, 3905);
  EXPECT_EQ(ini->window_bottom, 473);
  EXPECT_EQ(ini->dialogSize, 12);
  EXPECT_EQ(ini->forums[0].schedule, 256);
  EXPECT_EQ(ini->bg_color, MakeRgb(176, 179, 176));
}

// Every key of [MOKTUR] with its default, in writing order; "@" stands for the start directory.
TEST(InitialTest, DefaultMokturSectionInWritingOrder) {
  // The order matters as much as the values: the text is compared as one string, so a key that is
  // added, moved or given another default must be changed here too.
  TSettingsEnv env;
  std::string expected =
      "logpath=@/log\nmokpath=@/mok\ninipath=MOKTUR.INI\nviewpath=notepad.exe\neditpath=notepad.exe\n"
      "termpath=\ndownpath=@/download\nendpath=\ncopypath=temp.txt\nmergepath=@/archive\nbookmark=\n"
      "workpath=\noldlogpath1=\noldlogname1=1月\noldlogpath2=\noldlogname2=2月\noldlogpath3=\noldlogname3=3月\n"
      "oldlogpath4=\noldlogname4=4月\noldlogpath5=\noldlogname5=5月\noldlogpath6=\noldlogname6=6月\n"
      "oldlogpath7=\noldlogname7=7月\noldlogpath8=\noldlogname8=8月\noldlogpath9=\noldlogname9=9月\n"
      "oldlogpath10=\noldlogname10=10月\noldlogpath11=\noldlogname11=11月\noldlogpath12=\noldlogname12=12月\n"
      "oldlogcommon=@/oldlog\nscript=\"MOKTUR\"\nmidscript=\"MOKTURMID\"\nhighscript=\"MOKTURHIGH\"\n"
      "user_name=\nuser_name2=\nuser_name3=\nuser_id=\nuser_id2=\nprevid=\nhellomsg=こんにちは\nhost_name=\n"
      "dest_name=localhost\nhost_ip=\ndest_ip=\nlistflag=FALSE\nviewer=FALSE\nlzh_del=TRUE\n"
      "enableauto=FALSE\nnewmail=TRUE\nexpert=TRUE\niconic=FALSE\nlogin=FALSE\nlogout=FALSE\nmaildel=TRUE\n"
      "mread=TRUE\nmodem=FALSE\nlogsel=FALSE\nhosoku=TRUE\ngetlib=FALSE\nbrowser=TRUE\nterminal=FALSE\n"
      "header=FALSE\ntitlelmt=FALSE\narticlelmt=FALSE\ninternet=FALSE\ncheckmok=TRUE\nskipmok=FALSE\n"
      "scriptflag=FALSE\nscriptend=FALSE\nservice=FALSE\nmyarticle=FALSE\nrtcflag=FALSE\nfreerun=FALSE\n"
      "idcheck=TRUE\nlibscan=FALSE\nnewlib=FALSE\nlibscanall=FALSE\ndisclose=FALSE\ntimeroff=TRUE\n"
      "timermchk=FALSE\ntimerauto=FALSE\ntimerfix=FALSE\ntimermok=FALSE\nendcmd=FALSE\nnocomment=FALSE\n"
      "oldlogdel=FALSE\noldlogapp=FALSE\nmergelogdel=FALSE\nautoshut=FALSE\ntimeshut=FALSE\n"
      "shareauto=FALSE\nmaillist=FALSE\nsendmoney=TRUE\nmonitor=TRUE\nchkhide=TRUE\noverwrite=FALSE\n"
      "mesalways=TRUE\ntimestamp=FALSE\nendlink=FALSE\ncheckrate=FALSE\ndelnull=TRUE\nmokfirst=FALSE\n"
      "cutmail=FALSE\ncutmailetc=FALSE\ncomment=FALSE\ncloseend=FALSE\ndlm_on=FALSE\nautodivide=FALSE\n"
      "dividerun=FALSE\nsetnote=FALSE\ncommenthead=FALSE\nanimation=FALSE\nscantitle=FALSE\n"
      "browsekeep=FALSE\ninishare=FALSE\nbplusresume=FALSE\nhighspeed=0\nlzh_ptn=0\nlzh_fil=\nmainmode=0\n"
      "newsdate=0\nautoopen=0\nautoclose=0\nlibstart=3905\nlibtemp=3905\nheadersel=0\nidsel=0\nlimit=100\n"
      "artlimit=50\nsethandle=0\noldlogsel=0\nwindow_left=0\nwindow_top=0\nwindow_right=648\n"
      "window_bottom=473\nicon_x=0\nicon_y=0\nshare1=0\nshare2=0\nshare3=0\nicon_no=1\ndivide_period=10\n"
      "prev_divide=0\nmin_mes=10\ninsertchar=｜\nautoroot=1\nset1h=\nset1m=\nset2h=\nset2m=\nset3h=\nset3m=\n"
      "set4h=\nset4m=\nsharedate=\nsetp=2.0\nmailp=2.0\nmailforum=\n";
  const std::string start = dosfs::CurrentDirectory();
  std::string lines = "[MOKTUR]\r\n";
  // Expands the template into the bytes on disk. For example, "logpath=@/log" and its line feed
  // become "logpath=", the start directory, "/log" and CR LF.
  for (char c : expected) {
    if (c == '@') {
      lines += start;
    } else if (c == '\n') {
      lines += "\r\n";
    } else {
      lines += c;
    }
  }
  lines += "\r\n";  // the empty line that ends the section
  auto ini = std::make_unique<TInitial>();
  // Saving without a Load before it writes to the bare name MOKTUR.INI, which lands in the current
  // directory.
  ASSERT_TRUE(ini->Save());
  const std::string bytes = ReadBytes(env.Cwd() / "MOKTUR.INI");
  // Everything before [FORUM] is the [MOKTUR] section with its closing empty line. Cutting there
  // leaves the later sections to other tests.
  EXPECT_EQ(bytes.substr(0, bytes.find("[FORUM]")), lines);
}

TEST(InitialTest, LongHostPathsAreKeptWhole) {
  TSettingsEnv env;
  const fs::path deep = env.Cwd() / std::string(70, 'd');  // deeper than a 64-byte field
  fs::create_directories(deep);
  // The move must come before the object is made, because the constructor reads the current
  // directory for its default folders.
  fs::current_path(deep);
  auto ini = std::make_unique<TInitial>();
  EXPECT_EQ(ini->logpath, dosfs::Join(dosfs::CurrentDirectory(), "log"));
  EXPECT_EQ(ini->oldlogcommon, dosfs::Join(dosfs::CurrentDirectory(), "oldlog"));
  // No settings file exists yet, so this Load creates one in the Windows directory and points
  // inipath at it. The Save below writes there, and the second object finds the same file.
  ASSERT_TRUE(ini->Load());
  ini->oldlogpath[0] = ini->oldlogcommon + "/202611";
  ini->mailGroups[0] = {ini->logpath + "/mailid1.def", "友人"};
  ASSERT_TRUE(ini->Save());
  auto again = std::make_unique<TInitial>();
  ASSERT_TRUE(again->Load());
  EXPECT_EQ(again->logpath, ini->logpath);
  // Load also copies logpath into curLogPath, so the long path has to survive in both fields.
  EXPECT_EQ(again->curLogPath, ini->logpath);
  EXPECT_EQ(again->oldlogpath[0], ini->oldlogpath[0]);
  EXPECT_EQ(again->mailGroups[0].path, ini->mailGroups[0].path);
}

TEST(InitialTest, MissingFileIsCreatedInTheWindowsDirectory) {
  TSettingsEnv env;
  auto ini = std::make_unique<TInitial>();
  // Set before Load to show that a missing file is created from the values the object holds, not
  // from fresh defaults.
  ini->user_name = "花子";
  ASSERT_TRUE(ini->Load());
  const fs::path created = env.Windows() / "MOKTUR.INI";
  EXPECT_EQ(fs::path(ini->inipath), created);
  const std::string bytes = ReadBytes(created);
  EXPECT_EQ(bytes.rfind("[MOKTUR]\r\nlogpath=", 0), 0u);
  EXPECT_NE(bytes.find("\r\nuser_name=花子\r\n"), std::string::npos);
  // Creation by Load writes the [MOKTUR] section alone. The other sections appear with the first
  // Save.
  EXPECT_EQ(bytes.find("[FORUM]"), std::string::npos);
  // The last four bytes are the end of the last key line and the empty line that closes the
  // section.
  EXPECT_EQ(bytes.substr(bytes.size() - 4), "\r\n\r\n");
  EXPECT_EQ(PermsOf(created), kOwnerOnly);
  EXPECT_FALSE(fs::exists(env.Cwd() / "MOKTUR.INI"));
}

TEST(InitialTest, NextStartFindsTheFileCreatedInTheWindowsDirectory) {
  TSettingsEnv env;
  auto first = std::make_unique<TInitial>();
  ASSERT_TRUE(first->Load());
  first->user_id = "kept";
  first->forums[0].code = "FA";
  // Load left inipath on the created file, so this Save goes to the Windows directory and not to
  // the current one.
  ASSERT_TRUE(first->Save());
  auto next = std::make_unique<TInitial>();
  ASSERT_TRUE(next->Load());
  // The new object starts with the bare name again. It must find the earlier file by searching,
  // otherwise each start would lose the user's settings.
  EXPECT_EQ(fs::path(next->inipath), env.Windows() / "MOKTUR.INI");
  EXPECT_EQ(next->user_id, "kept");
}

TEST(InitialTest, OpenSearchesCurrentDirectoryThenPath) {
  TSettingsEnv env;
  // Only the PATH folder has the file at first, so the first Load has to pass the current
  // directory without a hit. Bare line feeds are accepted as line ends.
  WriteBytes(env.PathDir() / "ABCD1234.INI", "[MOKTUR]\nuser_id=onpath\n\n");
  auto ini = std::make_unique<TInitial>("ABCD1234");
  ASSERT_TRUE(ini->Load());
  EXPECT_EQ(ini->user_id, "onpath");
  // inipath takes the full place where the file was found, replacing the bare name from the
  // constructor.
  EXPECT_EQ(fs::path(ini->inipath), env.PathDir() / "ABCD1234.INI");

  // With the same name in both places the current directory wins, because it is searched first.
  WriteBytes(env.Cwd() / "ABCD1234.INI", "[MOKTUR]\nuser_id=here\n\n");
  auto local = std::make_unique<TInitial>("ABCD1234");
  ASSERT_TRUE(local->Load());
  EXPECT_EQ(local->user_id, "here");
}

// A file found through PATH is passed over when its group or others may write it. Load then acts
// as if there were none: user_id keeps its empty default and a new file is made in the Windows
// directory.
TEST(InitialTest, FileOnPathThatOthersMayWriteIsNotUsed) {
  TSettingsEnv env;
  const fs::path shared = env.PathDir() / "MOKTUR.INI";
  WriteBytes(shared, "[MOKTUR]\nuser_id=planted\n\n");
  fs::permissions(shared, fs::perms::group_write | fs::perms::others_write, fs::perm_options::add);
  auto ini = std::make_unique<TInitial>();
  ASSERT_TRUE(ini->Load());
  EXPECT_EQ(ini->user_id, "");
  EXPECT_EQ(fs::path(ini->inipath), env.Windows() / "MOKTUR.INI");
}

TEST(InitialTest, SaveMakesTheBackupAndKeepsTheFilePrivate) {
  TSettingsEnv env;
  const std::string previous = "[MOKTUR]\nuser_id=before\n\n[HP]\nH1=owner pass\n\n";
  WriteBytes(env.Cwd() / "MOKTUR.INI", previous);
  auto ini = std::make_unique<TInitial>();
  ASSERT_TRUE(ini->Load());
  ini->user_id = "after";
  ASSERT_TRUE(ini->Save());
  // The backup equals the old file byte for byte, bare line feeds included, although the new file
  // is written with CR LF. It is therefore a copy of the file, not a second writing of the loaded
  // values.
  EXPECT_EQ(ReadBytes(env.Cwd() / "MOKTUR.bak"), previous);
  EXPECT_NE(ReadBytes(env.Cwd() / "MOKTUR.INI").find("user_id=after\r\n"), std::string::npos);
  EXPECT_EQ(PermsOf(env.Cwd() / "MOKTUR.INI"), kOwnerOnly);  // it holds the area passwords
  // The backup carries the same passwords as the file it was made from, so it needs the same
  // narrow permissions.
  EXPECT_EQ(PermsOf(env.Cwd() / "MOKTUR.bak"), kOwnerOnly);
  EXPECT_EQ(ini->openMode, "wt");
}

// Only the extension changes. The folder part stays as it is, with backslashes or with slashes.
TEST(InitialTest, BackupName) {
  EXPECT_EQ(BackupName("C:\\MOKTUR\\MOKTUR.INI"), "C:\\MOKTUR\\MOKTUR.bak");
  EXPECT_EQ(BackupName("/home/me/ABCD1234.INI"), "/home/me/ABCD1234.bak");
}

TEST(InitialTest, SaveToAFolderThatIsGoneFindsOrCreatesTheFile) {
  TSettingsEnv env;
  auto ini = std::make_unique<TInitial>();
  ini->inipath = (env.Root() / "gone" / "MOKTUR.INI").string();
  ini->forums[0].code = "FA";
  // The folder in inipath does not exist and is not made. Save falls back to the Windows
  // directory, moves inipath there and still writes all sections, unlike the short file that Load
  // creates.
  ASSERT_TRUE(ini->Save());
  EXPECT_EQ(fs::path(ini->inipath), env.Windows() / "MOKTUR.INI");
  // The forum has a code but no title, so its line ends directly after the equals sign.
  EXPECT_NE(ReadBytes(env.Windows() / "MOKTUR.INI").find("[FORUM]\r\nFA=\r\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(env.Root() / "gone"));
}

TEST(InitialTest, FailedSaveIsReported) {
  TSettingsEnv env;
  // A folder cannot be opened for writing as a file. Save must answer false here, since a caller
  // has no other sign in this test that nothing was stored.
  fs::create_directories(env.Cwd() / "MOKTUR.INI");  // a folder where the file should be
  auto ini = std::make_unique<TInitial>();
  EXPECT_FALSE(ini->Save());
}

TEST(InitialTest, StoredInipathDoesNotRedirectTheSave) {
  TSettingsEnv env;
  const fs::path elsewhere = env.Root() / "elsewhere" / "X.INI";
  // The inipath key is written for the record but not followed on reading. Otherwise a file copied
  // from another place would send later saves back to that place.
  WriteBytes(env.Cwd() / "MOKTUR.INI", "[MOKTUR]\ninipath=" + elsewhere.string() + "\n\n");
  // The first word has eight characters but contains dots and slashes, so the standard name is
  // used and the file above is the one loaded.
  auto ini = std::make_unique<TInitial>("../../ab /LOW");
  ASSERT_TRUE(ini->Load());
  EXPECT_EQ(ini->inipath, "MOKTUR.INI");
  ASSERT_TRUE(ini->Save());
  EXPECT_FALSE(fs::exists(elsewhere));
  // Saving replaces the stored path with the one really in use.
  EXPECT_NE(ReadBytes(env.Cwd() / "MOKTUR.INI").find("inipath=MOKTUR.INI\r\n"), std::string::npos);
}

}  // namespace
