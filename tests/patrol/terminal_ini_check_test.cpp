// The outside terminal's INI check at start-up: completing SARFUNDO.INI with the system's hosts,
// reading it into TCominit, the folders it names, the set-up patrol file, and the script check.
#include <gtest/gtest.h>

#include <filesystem>

#include "dll/communication_settings.h"
#include "dll/message_text.h"
#include "patrol/terminal_ini_check.h"
#include "platform/owl/controls.h"
#include "platform/text/cp932.h"
#include "resources/communication_templates.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "support/driver/driver.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// Ends every line with CR LF, the last one too; an empty string becomes a blank line.
// {"[SarFundo]", ""} gives "[SarFundo]\r\n\r\n".
std::string CrLf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\r\n";
  return bytes;
}

// Builds one host section, in which only the name, rate and number vary. It serves both as input
// and as expected output, and the files are compared byte by byte, so the order of the keys
// matters. No blank line follows the section.
std::vector<std::string> Section(const std::string& host, const std::string& baud, const std::string& dial) {
  return {"[" + host + "]", "Baudrate=" + baud, "LocalEdit=yes", "AutoBPLUS=yes", "DialNo=" + dial, "DialNo2=",
          "ScriptFile=MOKTUR.SCR", "ModemInit=", "UploadProtocol=bplus", "DownloadProtocol=bplus"};
}

// The order of the members matters: com is built from settings, and the driver gets the address of
// registry, so settings and registry must be declared first. They are then also destroyed later
// than the objects that use them.
struct TIniCheckTest : ::testing::Test {
  testsupport::TSettingsEnv env;
  res::TTemplateRegistry registry;
  std::unique_ptr<driver::TDriver> drv;
  TInitial settings;
  TCominit com{settings};
  Message texts;
  int firstSetups = 0;
  int patrols = 0;

  TIniCheckTest() {
    // The templates are registered before the driver is created on the registry, so they are in
    // place when a test opens a dialog.
    res::AddCommunicationTemplates(registry);
    drv = std::make_unique<driver::TDriver>(&registry);
    settings.mokpath = (env.Cwd() / "mok").string();
    settings.logpath = (env.Cwd() / "log").string();
    settings.termpath = (env.Cwd() / "term" / "SARFUNDO.EXE").string();
    settings.user_name = "もくたろう";
    fs::create_directories(env.Cwd() / "mok");
    fs::create_directories(env.Cwd() / "log");
  }
  // Makes a new checker for each call, but on the same settings, com and texts, so results carry
  // over from one check to the next. The hooks just count, and tests read from the counters
  // whether the first set-up or a patrol was started.
  TTerminalIniCheck Check() {
    TTerminalCheckHooks hooks;
    hooks.runFirstSetup = [this] { ++firstSetups; };
    hooks.startPatrol = [this] { ++patrols; };
    return TTerminalIniCheck(settings, com, texts, std::move(hooks));
  }
  fs::path Ini() const { return env.Cwd() / "SARFUNDO.INI"; }
  // Writes the INI, reads it back with ReadWholeLines and hands over those lines, so the check
  // works on what is really on disk. A failed ASSERT here leaves only this helper; the calling
  // test goes on.
  void Setup(const std::vector<std::string>& lines) {
    WriteBytes(Ini(), CrLf(lines));
    TIniLines ini;
    ASSERT_TRUE(ReadWholeLines(Ini().string(), ini));
    Check().SetupTerminalIni(ini, Ini().string());
  }
  // A script whose first line carries `version` from its 71st character.
  static std::string Script(const std::string& version) {
    // "; script" has 8 characters and 62 spaces follow, which makes 70, so the version begins at
    // the 71st.
    return "; script" + std::string(62, ' ') + version + "\r\npatrol ttlmok.\r\n";
  }
};

// In [HostList] the new hosts follow the last entry with numbers above the largest one: after A=1
// and B=5 come 6, 7 and 8, and the gap is not filled. In [HostInMenu] the yes lines go directly
// below the heading, before existing entries.
TEST_F(TIniCheckTest, MissingHostsAreAddedToTheLists) {
  struct TCase {
    const char* name;
    std::vector<std::string> before;
    // Holds the expected lines up to the end of the lists; the loop below appends the three host
    // sections, which are the same for each case.
    std::vector<std::string> after;
  } cases[] = {
      {"two other hosts: entries 3, 4 and 5, three yes lines, three sections",
       {"[SarFundo]", "PortNo=2", "", "[HostList]", "NIFTY=1", "PCVAN=2", "", "[HostInMenu]", "NIFTY=yes", ""},
       {"[SarFundo]", "PortNo=2", "", "[HostList]", "NIFTY=1", "PCVAN=2", "MOKTUR=3", "MOKTURHIGH=4", "MOKTURMID=5", "",
        "[HostInMenu]", "MOKTUR=yes", "MOKTURHIGH=yes", "MOKTURMID=yes", "NIFTY=yes", ""}},
      {"numbers with a gap: new ones after the largest",
       {"[SarFundo]", "", "[HostList]", "A=1", "B=5", "", "[HostInMenu]", ""},
       {"[SarFundo]", "", "[HostList]", "A=1", "B=5", "MOKTUR=6", "MOKTURHIGH=7", "MOKTURMID=8", "", "[HostInMenu]",
        "MOKTUR=yes", "MOKTURHIGH=yes", "MOKTURMID=yes", ""}},
      {"neither list: both appended with 1, 2, 3",
       {"[SarFundo]", "PortNo=1", ""},
       {"[SarFundo]", "PortNo=1", "", "[HostList]", "MOKTUR=1", "MOKTURHIGH=2", "MOKTURMID=3", "[HostInMenu]",
        "MOKTUR=yes", "MOKTURHIGH=yes", "MOKTURMID=yes"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The settings keep the host names in quotation marks, while the INI lines and section
    // headings carry them bare.
    settings.script = "\"MOKTUR\"";
    settings.highscript = "\"MOKTURHIGH\"";
    settings.midscript = "\"MOKTURMID\"";
    settings.mainmode = 0;
    // The answer No keeps the case to completing the file: no dialog is queued, and the new
    // sections are expected with an empty DialNo.
    drv->ExpectBox(texts.GetText(87), owl::IDNO);
    drv->ExpectBox(texts.GetText(91));
    Setup(c.before);
    std::vector<std::string> expected = c.after;
    for (const char* host : {"MOKTUR", "MOKTURHIGH", "MOKTURMID"}) {
      // The new section of the plain host gets 9600 baud, the two others get 19200.
      const bool low = std::string(host) == "MOKTUR";
      const auto section = Section(host, low ? "9600" : "19200", "");
      expected.insert(expected.end(), section.begin(), section.end());
    }
    EXPECT_EQ(cp932::ToUtf8(ReadBytes(Ini())), cp932::ToUtf8(CrLf(expected)));
    // The backup holds the INI as it was before the change. The cases share one folder, so each
    // round must also replace the backup left by the round before.
    EXPECT_EQ(ReadBytes(env.Cwd() / "SARFUNDO.BAK"), CrLf(c.before));
    // Set to 0 above, so the 2 shows that adding the hosts changed the mode.
    EXPECT_EQ(settings.mainmode, 2);
  }
}

// All three hosts are listed and have sections, so the file must stay byte for byte as it is and
// get no backup. It has no [HostInMenu] list, which alone is no reason to rewrite it.
TEST_F(TIniCheckTest, ACompleteIniIsReadNotRewritten) {
  settings.script = "\"MOKTUR\"";
  settings.highscript = "\"MOKTURHIGH\"";
  settings.midscript = "\"MOKTURMID\"";
  std::vector<std::string> lines = {"[SarFundo]", "PortNo=3", "FlowControl=x", "PushPhone=yes", "Baudrate=19200",
                                    "ModemInit=ATZ", "", "[HostList]", "MOKTUR=1", "MOKTURHIGH=2", "MOKTURMID=3", ""};
  for (auto host : {Section("MOKTUR", "9600", "127.0.0.1:2323"), Section("MOKTURHIGH", "38400", "hi"),
                    Section("MOKTURMID", "2400", "mid")}) {
    lines.insert(lines.end(), host.begin(), host.end());
    lines.push_back("");
  }
  // The sound names come from a file in the folder of termpath, not from the INI. User0 fills
  // SoundFiles[1] and the other key SoundFiles[2].
  WriteBytes(env.Cwd() / "term" / "SARFUNDO.idx", "[Sound Event]\r\nUser0=ding.wav\r\n電話が切れた=bye.wav\r\n\r\n");
  // The fixture's member name is cleared for this run, which expects text 92; the other runs keep
  // the name and do not expect that box.
  settings.user_name.clear();
  drv->ExpectBox(texts.GetText(92));
  Setup(lines);
  EXPECT_EQ(ReadBytes(Ini()), CrLf(lines));  // not rewritten
  EXPECT_FALSE(fs::exists(env.Cwd() / "SARFUNDO.BAK"));
  // The port name is made from the number: PortNo=3 gives COM3.
  EXPECT_EQ(com.PortName, "COM3");
  // The file says FlowControl=x, so a value that is not a known one is read as XON.
  EXPECT_EQ(com.FlowControl, "XON");
  EXPECT_TRUE(com.PushPhone);
  EXPECT_EQ(com.Baudrate, "38400");  // a larger host rate wins; the 9600 and 2400 never lower it
  EXPECT_EQ(com.LowDialNo, "127.0.0.1:2323");
  EXPECT_EQ(com.HighDialNo, "hi");
  EXPECT_EQ(com.MidDialNo, "mid");
  EXPECT_EQ(com.SoundFiles[1], "ding.wav");
  EXPECT_EQ(com.SoundFiles[2], "bye.wav");
}

// A script path is compared with mokpath in upper case. A path naming the same folder leaves the
// upper-case form in the settings, with text 85 if that changes the stored spelling. A folder that
// does not exist leaves mokpath alone and the member is told.
TEST_F(TIniCheckTest, ScriptAndLogPathsAreAdoptedOnlyForTheMembersFolders) {
  const std::string upperMok = cp932::ToUpperAscii(settings.mokpath);
  struct TCase {
    const char* name;
    std::string mokpath;
    std::string scriptPath;
    std::string boxText;  // "" = none
    std::string after;
  } cases[] = {
      {"same folder as the upper-case mokpath: silent", upperMok, settings.mokpath, "", upperMok},
      {"lower-case mokpath: text 85, the upper-case form stored", settings.mokpath, settings.mokpath,
       texts.GetText(85), upperMok},
      {"no such folder: kept, the member told", settings.mokpath, (env.Cwd() / "gone").string(),
       texts.GetText(msg::kTextTerminalPathKept), settings.mokpath},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    settings.mokpath = c.mokpath;
    TIniLines ini;
    ini.lines = {"ScriptPath=" + c.scriptPath, ""};
    // A box is queued only for the rows that name one; the silent row must get by without any.
    if (!c.boxText.empty()) drv->ExpectBox(c.boxText);
    EXPECT_EQ(Check().ReadTerminalSection(ini), 0);
    EXPECT_EQ(settings.mokpath, c.after);
  }
  TIniLines ini;
  ini.lines = {"PortNo=1", "[Other]", "x=1", "[HostList]"};
  // The section ends at the next heading, and the result is that line's index, 1 for [Other]. In
  // the rows above no heading follows, and the result is 0.
  EXPECT_EQ(Check().ReadTerminalSection(ini), 1);
}

// Follows the whole set-up path after Yes to text 87: the member's details, the host address, the
// confirming boxes, then the patrol file and the start of the patrol.
TEST_F(TIniCheckTest, NewMemberHostsStartTheSetUpPatrol) {
  settings.script = "\"MOKTUR\"";
  settings.highscript = "\"MOKTURHIGH\"";
  settings.midscript = "\"MOKTURMID\"";
  com.Password = "mokpass1";
  drv->ExpectBox(texts.GetText(87), owl::IDYES);
  // Boxes and dialogs are queued in the order in which they will open, since Setup runs through
  // all of them before it returns. Each function fills in its dialog when it appears and closes it
  // with OK.
  drv->ExpectModal(std::nullopt, [](owl::TDialog& d) {
    owl::TEdit(&d, res::comdlg::kId1).SetText("MOK00001");
    owl::TEdit(&d, res::comdlg::kHandle).SetText("もくたろう");
    owl::TUserInput::Click(d, owl::IDOK);
  });
  drv->ExpectModal(std::nullopt, [](owl::TDialog& d) {
    // The address typed here must arrive in two places, com.LowDialNo and the DialNo line of the
    // written INI.
    owl::TEdit(&d, res::comdlg::kHost).SetText("127.0.0.1:2323");
    owl::TUserInput::Click(d, owl::IDOK);
  });
  drv->ExpectBox(texts.GetText(7), owl::IDYES);
  drv->ExpectBox(texts.GetText(88), owl::IDNO);
  drv->ExpectBox(texts.GetText(89), owl::IDYES);
  drv->ExpectBox(texts.GetText(90));
  Setup({"[SarFundo]", ""});
  EXPECT_EQ(patrols, 1);
  EXPECT_EQ(com.LowDialNo, "127.0.0.1:2323");
  const std::string patrol = ReadBytes(env.Cwd() / "mok" / "ttlmok");
  // The file starts with the log folder, followed by the set-up command, the id typed in the
  // dialog and the password that com held beforehand.
  EXPECT_TRUE(patrol.starts_with(settings.logpath + "\r\n*SETUP\r\n*ID1 MOK00001\r\n*PASSWORD mokpass1\r\n"));
  // Both list commands are closed by *END at once, so the lists are sent empty.
  EXPECT_NE(patrol.find("*HPLIST\r\n*END\r\n*PATIOLIST\r\n*END\r\n"), std::string::npos);
  EXPECT_NE(patrol.find("*MYFORUM\r\n"), std::string::npos);
  // The patrol file contains the password in plain text, so the group must have no read permission
  // on it.
  EXPECT_EQ(fs::status(env.Cwd() / "mok" / "ttlmok").permissions() & fs::perms::group_read, fs::perms::none);
  EXPECT_NE(ReadBytes(Ini()).find("DialNo=127.0.0.1:2323"), std::string::npos);
}

TEST_F(TIniCheckTest, ScriptsAreRefreshedOnlyFromCompleteSourcesOfTheRightVersion) {
  const fs::path mok = env.Cwd() / "mok";
  const fs::path source = env.Root() / "start";
  // Writes all three scripts with one version. The later steps then spoil the set in one respect
  // at a time, first the version and then a missing file.
  auto sources = [&](const std::string& version) {
    for (const char* name : {"MOKTUR.SCR", "MOKTUR1.SCR", "INET_CIS.SCR"}) WriteBytes(source / name, Script(version));
  };
  // The version test reads from the 71st character: a shorter first line never passes.
  WriteBytes(mok / "MOKTUR.SCR", "; short 3.33\r\n");
  sources("3.33");
  // Error 78 reports the member's unsuitable script; text 106 follows only when the scripts have
  // been replaced. The two later attempts fail and therefore do not queue it.
  drv->ExpectBox(texts.GetError(78));
  drv->ExpectBox(texts.GetText(106));
  Check().CheckTerminalScripts(source.string());
  EXPECT_EQ(ReadBytes(mok / "MOKTUR.SCR"), Script("3.33"));
  // The member's former script is kept under .BAK, so local changes are not lost when it is
  // replaced.
  EXPECT_EQ(ReadBytes(mok / "MOKTUR.BAK"), "; short 3.33\r\n");
  EXPECT_FALSE(fs::exists(source / "MOKTUR.SCR"));  // moved once complete copies are in place
  // Right version now: nothing is looked at.
  Check().CheckTerminalScripts(source.string());

  // Sources of a wrong version: the member's scripts stay as they are, the sources too.
  WriteBytes(mok / "MOKTUR.SCR", Script("3.32"));
  // The member's 3.32 is not accepted, but 3.31 is not the required 3.33 either, so nothing may be
  // copied, moved or backed up.
  sources("3.31");
  drv->ExpectBox(texts.GetError(78));
  Check().CheckTerminalScripts(source.string());
  EXPECT_EQ(ReadBytes(mok / "MOKTUR.SCR"), Script("3.32"));
  EXPECT_TRUE(fs::exists(source / "INET_CIS.SCR"));

  // A missing source: nothing moves.
  fs::remove(source / "MOKTUR1.SCR");
  drv->ExpectBox(texts.GetError(78));
  // The sources still present carry the wrong version 3.31 as well, yet this step expects error 80
  // in addition to 78, which sets a missing file apart from a wrong version.
  drv->ExpectBox(texts.GetError(80));
  Check().CheckTerminalScripts(source.string());
  EXPECT_EQ(ReadBytes(mok / "MOKTUR.SCR"), Script("3.32"));
}

// Runs the start step three times in one folder, removing first the outside terminal's INI and
// then the built-in engine's, so that each run finds one file fewer than the last.
TEST_F(TIniCheckTest, TheStartStepLooksOnlyAtWhatTheEngineInUseNeeds) {
  // The built-in engine in use and set up: neither the INI file nor the scripts are looked at.
  WriteBytes(env.Cwd() / "LEMBRAK.INI", "[LEMBRAK]\r\n");
  WriteBytes(Ini(), "[SarFundo]\r\n");
  settings.terminal = true;
  Check().Run(env.Root().string());
  EXPECT_EQ(ReadBytes(Ini()), "[SarFundo]\r\n");
  // No box was queued and none may have appeared, so the incomplete INI was not even reported.
  EXPECT_TRUE(drv->Boxes().empty());

  // The outside terminal in use, without its INI file: error 76, and the script check.
  fs::remove(Ini());
  settings.terminal = false;
  drv->ExpectBox(texts.GetError(76));
  // Error 79 comes from the script check, which still runs although the INI file is missing.
  drv->ExpectBox(texts.GetError(79));
  Check().Run(env.Root().string());

  // Neither engine set up: the first-run set-up, and no script check after it.
  fs::remove(env.Cwd() / "LEMBRAK.INI");
  Check().Run(env.Root().string());
  // The count covers all three runs, so it also shows that the first two did not start the
  // first-run set-up. No box is queued for the third run.
  EXPECT_EQ(firstSetups, 1);
}

}  // namespace
