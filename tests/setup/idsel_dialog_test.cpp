// The ID selector: the list, refused and accepted additions, deletions that keep the files, and
// switches between sets with the built-in engine, the outside terminal and one shared settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "dll/communication_settings.h"
#include "dll/message_text.h"
#include "resources/id_sel_template.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "setup/id_sel_dialog.h"
#include "support/driver/driver.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// These tests run the ID selector over a temporary current directory, terminal folder and Windows
// directory, and check what adding, choosing and deleting a set does to the files there. Begin
// writes the standard settings file and loads the settings and communication settings from it; the
// helpers then open a fresh selector for each action, so state passes between steps only through
// those two objects and the files. A switch has to store the set being left before it brings in
// the chosen one, and most checks look for one set's values turning up in another.
constexpr const char* kY = "YYYY0001";
constexpr const char* kZ = "ZZZZ0002";

// A member whose standard set (member ID STAN0000) lives in the current directory, with the outside
// terminal in term/ (VARIABLE.TXT) and its INI file in the Windows directory, unless `engine`.
struct TIdSelTest : ::testing::Test {
  testsupport::TSettingsEnv env;
  res::TTemplateRegistry registry;
  // The driver is given a pointer to the registry, so the registry is declared before it and
  // outlives it.
  std::unique_ptr<driver::TDriver> drv;
  std::unique_ptr<TInitial> settings;
  // Built on a reference to *settings, so it is declared after settings and destroyed before it.
  std::unique_ptr<TCominit> com;
  Message texts;

  TIdSelTest() {
    res::AddIdSelTemplates(registry);
    drv = std::make_unique<driver::TDriver>(&registry);
  }

  // Writes MOKTUR.INI anew and loads both settings objects from it. `more` adds lines of the form
  // key=value. A test may call it a second time to go on with the other kind of terminal; files
  // left by earlier steps stay on disk.
  void Begin(bool engine, const std::string& more = "") {
    WriteBytes(env.Cwd() / "MOKTUR.INI", "[MOKTUR]\r\nlogpath=" + (env.Cwd() / "log").string() +
                                             "\r\ntermpath=" + (env.Root() / "term" / "SARFUNDO.EXE").string() +
                                             "\r\nuser_id=STAN0000\r\nterminal=" + (engine ? "TRUE" : "FALSE") +
                                             "\r\n" + more + "\r\n");
    fs::create_directories(env.Cwd() / "log");
    settings = std::make_unique<TInitial>();
    ASSERT_TRUE(settings->Load());
    com = std::make_unique<TCominit>(*settings);
    com->Load();
  }
  fs::path Term(const std::string& name) const { return env.Root() / "term" / name; }
  fs::path Win(const std::string& name) const { return env.Windows() / name; }
  fs::path Here(const std::string& name) const { return env.Cwd() / name; }

  // Runs the selector; `act` drives it.
  void Run(const std::function<void(owl::TDialog&)>& act) {
    drv->ExpectModal(owl::TTemplateRef(61), act);
    TIdSelDialog dialog(nullptr, 61, *com);
    dialog.Execute();
  }
  // Cancel is needed because the selector stays open after an addition, accepted or refused. A box
  // that the name provokes must be expected before this call.
  void Add(const std::string& name) {
    Run([&](owl::TDialog& d) {
      drv->Type(d, res::kIdSelName, name);
      drv->Click(d, res::kIdSelAdd);
      drv->Click(d, owl::IDCANCEL);
    });
  }
  // Finds the row by its text, because positions shift as sets are added and sorted. No Cancel
  // follows OK: a successful switch is expected to close the dialog by itself.
  void Select(const std::string& row) {
    Run([&](owl::TDialog& d) {
      const std::vector<std::string> rows = driver::TDriver::Rows(d, res::kIdSelList);
      const auto at = std::find(rows.begin(), rows.end(), row);
      // The assertion leaves only this lambda, not the test that called Select.
      ASSERT_NE(at, rows.end()) << row;
      drv->SelectRow(d, res::kIdSelList, static_cast<int>(at - rows.begin()));
      drv->Click(d, owl::IDOK);
    });
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    Run([&](owl::TDialog& d) {
      rows = driver::TDriver::Rows(d, res::kIdSelList);
      drv->Click(d, owl::IDCANCEL);
    });
    return rows;
  }
};

TEST_F(TIdSelTest, NamesThatAreNotMemberIdsOrNameAnExistingSetAreRefused) {
  Begin(true);
  // An engine file alone, without a settings file, is enough to make the set exist and be listed.
  WriteBytes(Here(std::string(kY) + ".TUR"), "[LEMBRAK]\r\nPassword=y\r\n");
  // The first two fail by length, with 3 and 9 characters. The other three have exactly 8
  // characters, so only a check of the characters themselves can refuse them.
  for (const char* name : {"ABC", "ABCDEFGHI", "..\\ABCDE", "AB CD123", "ABCD/123"}) {
    drv->ExpectBox(texts.GetError(msg::kErrorIdSetName));
    Add(name);
  }
  drv->ExpectBox(texts.GetError(msg::kErrorIdSetExists));
  // The existing set is found although the case differs, so the lower-case name cannot overwrite
  // YYYY0001.TUR.
  Add("yyyy0001");
  EXPECT_EQ(ReadBytes(Here(std::string(kY) + ".TUR")), "[LEMBRAK]\r\nPassword=y\r\n");
  EXPECT_FALSE(fs::exists(Here(std::string(kY) + ".INI")));
  std::vector<std::string> expected = {kY, TIdSelDialog::kStandardRow.data()};
  EXPECT_EQ(Rows(), expected);  // sorted: ASCII names before the two-byte label
  EXPECT_EQ(settings->inipath, "MOKTUR.INI");
}

TEST_F(TIdSelTest, AddCopiesTheSetInUseWithoutSwitching) {
  Begin(false);
  WriteBytes(Term("VARIABLE.TXT"), "standard vars");
  WriteBytes(Win("SARFUNDO.INI"), "standard ini");
  settings->user_name = "ハンドル";
  Add(kY);
  EXPECT_EQ(ReadBytes(Term(std::string(kY) + ".VAR")), "standard vars");
  EXPECT_EQ(ReadBytes(Win(std::string(kY) + ".SFU")), "standard ini");
  // The source is opened to group and others so that a copy which simply inherited its permissions
  // would fail the next check.
  fs::permissions(Term("VARIABLE.TXT"), fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  Add("COPY0000");
  EXPECT_EQ(fs::status(Term("COPY0000.VAR")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);  // the copies are the member's alone
  // A second settings object reads the new set's file. The name was set only in memory, so finding
  // it there shows that Add stores the live settings and does not just duplicate the file on disk.
  auto copy = std::make_unique<TInitial>();
  copy->inipath = Here(std::string(kY) + ".INI").string();
  ASSERT_TRUE(copy->Load());
  EXPECT_EQ(copy->user_name, "ハンドル");
  EXPECT_EQ(settings->inipath, "MOKTUR.INI");
  EXPECT_EQ(settings->previd, "");

  // With the built-in engine the new set gets the engine's settings, private to the member.
  Begin(true);
  // Changed only in memory: the new engine file must be written from the live object.
  com->Password = "secret";
  Add(kZ);
  EXPECT_NE(ReadBytes(Here(std::string(kZ) + ".TUR")).find("Password=secret"), std::string::npos);
  EXPECT_EQ(fs::status(Here(std::string(kZ) + ".TUR")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // Adding leaves the engine on the standard set, whose engineId is empty.
  EXPECT_EQ(settings->engineId, "");
}

TEST_F(TIdSelTest, RoundTripOfTheTerminalsFilesKeepsEachSetsChanges) {
  Begin(false);
  const std::string standardVars = "VAR1=\x95\x5C\r\nVAR2=x\r\n";  // bytes, not text
  WriteBytes(Term("VARIABLE.TXT"), standardVars);
  WriteBytes(Win("SARFUNDO.INI"), "[SarFundo]\r\nstandard\r\n");
  Add(kY);
  Add(kZ);
  EXPECT_EQ(Rows(), (std::vector<std::string>{kY, kZ, TIdSelDialog::kStandardRow.data()}));

  // Leaving the standard set stores the terminal's current files under MOKTUR, then puts Y's
  // stored copies in their place.
  Select(kY);
  EXPECT_EQ(settings->previd, kY);
  EXPECT_EQ(settings->inipath, std::string(kY) + ".INI");
  EXPECT_EQ(ReadBytes(Term("MOKTUR.VAR")), standardVars);  // named after the set, not STAN0000
  EXPECT_FALSE(fs::exists(Term("STAN0000.VAR")));
  // Stands for work done while Y is in use: one change in memory and two in the terminal's own
  // files. None is saved by the test, so the next switch has to store all three.
  settings->user_name = "Ｙの名前";
  WriteBytes(Term("VARIABLE.TXT"), "y vars");
  WriteBytes(Win("SARFUNDO.INI"), "y ini");

  Select(kZ);
  EXPECT_EQ(ReadBytes(Term(std::string(kY) + ".VAR")), "y vars");
  EXPECT_EQ(ReadBytes(Win(std::string(kY) + ".SFU")), "y ini");
  EXPECT_EQ(ReadBytes(Term("VARIABLE.TXT")), standardVars);  // Z began as a copy of the standard set
  // Z was copied while the name was still empty. Y's name appearing here would mean that values of
  // the set being left survive the load.
  EXPECT_EQ(settings->user_name, "");
  WriteBytes(Term("VARIABLE.TXT"), "z vars");

  // Going back stores Z's changed file and restores the standard one from MOKTUR.VAR. Y's stored
  // copy, two switches old, must not be touched.
  Select(TIdSelDialog::kStandardRow.data());
  EXPECT_EQ(ReadBytes(Term("VARIABLE.TXT")), standardVars);
  EXPECT_EQ(ReadBytes(Win("SARFUNDO.INI")), "[SarFundo]\r\nstandard\r\n");
  EXPECT_EQ(ReadBytes(Term(std::string(kZ) + ".VAR")), "z vars");
  EXPECT_EQ(ReadBytes(Term(std::string(kY) + ".VAR")), "y vars");
  EXPECT_EQ(settings->inipath, "MOKTUR.INI");
  EXPECT_EQ(settings->user_id, "STAN0000");
  // The standard set's choice is an empty previd, also in the file a start reads.
  EXPECT_EQ(settings->previd, "");
  EXPECT_NE(ReadBytes(Here("MOKTUR.INI")).find("previd=\r\n"), std::string::npos);

  Select(kY);
  // The name was only ever set in memory, so it comes back only if leaving Y wrote it to Y's
  // settings file.
  EXPECT_EQ(settings->user_name, "Ｙの名前");
  EXPECT_EQ(ReadBytes(Term("VARIABLE.TXT")), "y vars");
}

TEST_F(TIdSelTest, TheStandardFileRemembersTheLastChoiceForTheNextStart) {
  Begin(true);
  Add(kY);
  Add(kZ);
  Select(kY);
  Select(kZ);
  // Loads with the default path, MOKTUR.INI, as a start does; the live object now points to
  // ZZZZ0002.INI and would not show what the standard file holds.
  auto standard = std::make_unique<TInitial>();
  ASSERT_TRUE(standard->Load());
  EXPECT_EQ(standard->previd, kZ);  // not Y, the set left last
}

TEST_F(TIdSelTest, EachSetKeepsItsOwnEngineSettings) {
  Begin(true);
  // Never saved explicitly. It must reach the standard set's engine file when that set is left, or
  // the return below would find the old value.
  com->Password = "standard password";
  com->ModemInit = "ATZ";
  Add(kY);
  Select(kY);
  EXPECT_EQ(settings->engineId, kY);
  // The engine file follows the chosen set, so the password assigned next belongs to Y alone.
  EXPECT_EQ(com->TurPath(), std::string(kY) + ".TUR");
  com->Password = "y password";
  Select(TIdSelDialog::kStandardRow.data());
  EXPECT_EQ(com->Password, "standard password");  // the standard set saved before the first switch
  EXPECT_NE(ReadBytes(Here(std::string(kY) + ".TUR")).find("Password=y password"), std::string::npos);
  Select(kY);
  EXPECT_EQ(com->Password, "y password");
}

TEST_F(TIdSelTest, ASharedSettingsFileStaysAndOnlyTheTerminalsFilesChange) {
  Begin(false, "inishare=TRUE\r\n");
  WriteBytes(Term("VARIABLE.TXT"), "standard vars");
  Add(kY);
  // Y.VAR starts as a copy of the standard file; different content is needed to see that the
  // switch really brings it in.
  WriteBytes(Term(std::string(kY) + ".VAR"), "y vars");
  // Held only in memory. With a shared settings file nothing may be reloaded over it, so it must
  // survive the switch.
  settings->user_name = "共有";
  Select(kY);
  EXPECT_EQ(settings->inipath, "MOKTUR.INI");
  EXPECT_EQ(settings->user_name, "共有");
  EXPECT_EQ(settings->previd, kY);
  EXPECT_EQ(ReadBytes(Term("VARIABLE.TXT")), "y vars");
  // The outgoing terminal files are stored as in an ordinary switch, even though the settings file
  // stays the same.
  EXPECT_EQ(ReadBytes(Term("MOKTUR.VAR")), "standard vars");
}

TEST_F(TIdSelTest, SelectWithoutARowOrWithoutTheSetsFileStaysOpen) {
  Begin(true);
  WriteBytes(Here(std::string(kY) + ".TUR"), "[LEMBRAK]\r\n");  // listed, but no Y.INI
  Run([&](owl::TDialog& d) {
    drv->ExpectBox(texts.GetError(msg::kErrorChooseId));
    drv->Click(d, owl::IDOK);
    EXPECT_TRUE(d.IsWindow());
    // Row 0 is Y, since ASCII names sort before the standard row. The selection gets past the
    // first refusal and reaches the check for the set's settings file.
    drv->SelectRow(d, res::kIdSelList, 0);
    drv->ExpectBox(texts.GetError(msg::kErrorIdSetNoSettings));
    drv->Click(d, owl::IDOK);
    EXPECT_TRUE(d.IsWindow());
    drv->Click(d, owl::IDCANCEL);
  });
  EXPECT_EQ(settings->inipath, "MOKTUR.INI");
  EXPECT_EQ(settings->previd, "");
}

TEST_F(TIdSelTest, ASetInUseThatCannotBeSavedIsNotLeft) {
  Begin(true);
  Add(kY);
  // A directory of that name makes opening the file for writing fail, whatever rights the test
  // runs with.
  fs::create_directory(Here("MOKTUR.TUR"));  // the engine's settings of the set in use cannot be written
  drv->ExpectBox(texts.GetError(msg::kErrorIdSetSaveFirst));
  Run([&](owl::TDialog& d) {
    // The switch to Y has to be given up when the standard set cannot be stored; otherwise its
    // engine settings would be lost.
    drv->SelectRow(d, res::kIdSelList, 0);
    drv->Click(d, owl::IDOK);
    drv->Click(d, owl::IDCANCEL);
  });
  EXPECT_EQ(settings->inipath, "MOKTUR.INI");
  EXPECT_EQ(settings->previd, "");
}

TEST_F(TIdSelTest, DeleteKeepsTheSetInUseAndMovesAnotherSetsFilesAside) {
  Begin(false);
  WriteBytes(Term("VARIABLE.TXT"), "vars");
  WriteBytes(Win("SARFUNDO.INI"), "ini");
  Add(kY);
  Add(kZ);
  Select(kY);
  // Looks the row up by text, presses Delete and closes the selector, which a deletion leaves
  // open. The row must be in the list, and the expected box must be announced before the call.
  auto deleteRow = [&](const std::string& row) {
    Run([&](owl::TDialog& d) {
      const std::vector<std::string> rows = driver::TDriver::Rows(d, res::kIdSelList);
      drv->SelectRow(d, res::kIdSelList, static_cast<int>(std::find(rows.begin(), rows.end(), row) - rows.begin()));
      drv->Click(d, res::kIdSelDelete);
      drv->Click(d, owl::IDCANCEL);
    });
  };
  drv->ExpectBox(texts.GetError(msg::kErrorIdSetInUse));
  deleteRow(kY);
  drv->ExpectBox(texts.GetError(msg::kErrorIdSetInUse));
  // Y is in use here, not the standard set, yet the standard row is refused with the same message.
  deleteRow(TIdSelDialog::kStandardRow.data());
  EXPECT_TRUE(fs::exists(Here(std::string(kY) + ".INI")));
  EXPECT_TRUE(fs::exists(Here("MOKTUR.INI")));

  drv->ExpectBox(texts.GetText(msg::kTextIdSetDeleted));
  deleteRow(kZ);
  // All three files of the set move aside with the suffix added to the full name, for example
  // ZZZZ0002.INI to ZZZZ0002.INI.BAK.
  for (const fs::path& p : {Here(std::string(kZ) + ".INI"), Term(std::string(kZ) + ".VAR"), Win(std::string(kZ) + ".SFU")}) {
    EXPECT_FALSE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::exists(p.string() + ".BAK")) << p;
  }
  EXPECT_EQ(settings->inipath, std::string(kY) + ".INI");  // the next save still goes to Y's file
  EXPECT_EQ(Rows(), (std::vector<std::string>{kY, TIdSelDialog::kStandardRow.data()}));
}

TEST_F(TIdSelTest, DeletingTheSetTheStandardFileResumesForgetsIt) {
  Begin(true);
  Add(kY);
  Add(kZ);
  Select(kY);
  // Y is in use while the standard file resumes Z, as after choosing Z and starting with Y typed.
  std::string bytes = ReadBytes(Here("MOKTUR.INI"));
  // "previd=" is 7 characters and the ID 8, hence 15, and the new text has the same length. If the
  // saved file lacked the entry, replace would throw for the position npos and the test would fail
  // here.
  bytes.replace(bytes.find("previd=YYYY0001"), 15, "previd=ZZZZ0002");
  WriteBytes(Here("MOKTUR.INI"), bytes);
  drv->ExpectBox(texts.GetText(msg::kTextIdSetDeleted));
  Run([&](owl::TDialog& d) {
    drv->SelectRow(d, res::kIdSelList, 1);  // ZZZZ0002
    drv->Click(d, res::kIdSelDelete);
    drv->Click(d, owl::IDCANCEL);
  });
  // The live settings belong to Y, so the cleared entry can only be seen by loading the standard
  // file separately.
  auto standard = std::make_unique<TInitial>();
  ASSERT_TRUE(standard->Load());
  EXPECT_EQ(standard->previd, "");
}

}  // namespace
