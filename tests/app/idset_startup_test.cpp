// The start in an ID set: the stored set switched to without saving, a typed member ID that wins,
// stored names that are refused, two starts on one set, and the ID SEL button of the running window.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>

#include "app/program_windows.h"
#include "dll/message_text.h"
#include "mainwindow/main_window_fixture.h"
#include "resources/id_sel_template.h"
#include "setup/id_sel_dialog.h"
#include "support/driver/driver.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// Both names are eight characters long, the length the start-up accepts as a member ID. The tests
// derive a set's file names from them: YYYY0001.INI for the settings, YYYY0001.VAR and
// YYYY0001.SFU for the terminal's copies.
constexpr const char* kY = "YYYY0001";
constexpr const char* kZ = "ZZZZ0002";

// Runs each modal dialog through the next handler.
class TModalHandlers : public owl::TEventSource {
 public:
  // Handlers run in the order they were queued, one per dialog, so a test queues its handler
  // before the click that opens the dialog.
  void Expect(std::function<void(owl::TDialog&)> handler) { handlers_.push_back(std::move(handler)); }
  bool Idle(owl::TApplication& app) override {
    owl::TDialog* modal = app.ModalDialog();
    if (!modal || !modal->IsWindow()) return false;
    // A dialog nobody planned for fails the test and is cancelled, because nothing else would
    // close it and the modal loop would go on waiting.
    if (handlers_.empty()) {
      ADD_FAILURE() << "unexpected dialog " << modal->Template().Text();
      modal->Destroy(owl::IDCANCEL);
      return true;
    }
    // The handler leaves the queue before it runs, so a dialog opened from inside it takes the
    // next handler and not the same one again.
    auto handler = std::move(handlers_.front());
    handlers_.pop_front();
    handler(*modal);
    return true;
  }

 private:
  std::deque<std::function<void(owl::TDialog&)>> handlers_;
};

class TIdSetStartTest : public testsupport::TMainWindowTest {
 protected:
  // A settings file <stem>.INI in the current directory for the outside terminal in term/.
  void WriteSet(const std::string& stem, const std::vector<std::string>& lines) {
    // The caller's lines follow these defaults in the same section. The button test passes a
    // second terminal= and logpath= this way and relies on the later line being the one that
    // counts.
    std::string bytes = "[MOKTUR]\r\nlogpath=" + store_.Root() + "\r\nmokpath=" + (env_.Cwd() / "mok").string() +
                        "\r\ntermpath=" + Term("SARFUNDO.EXE").string() + "\r\nterminal=FALSE\r\nchkhide=FALSE\r\n";
    for (const std::string& line : lines) bytes += line + "\r\n";
    // The extra line end leaves an empty line after the last key, which closes the section.
    WriteBytes(env_.Cwd() / (stem + ".INI"), bytes + "\r\n");
    // The terminal's scripts are current, so the start-up's check leaves them alone.
    WriteBytes(env_.Cwd() / "mok" / "MOKTUR.SCR", "; script" + std::string(62, ' ') + "3.33\r\n");
  }
  fs::path Term(const std::string& name) const { return env_.Cwd() / "term" / name; }
  fs::path Win(const std::string& name) const { return env_.Windows() / name; }
  // The terminal's live files and a copy of set Y.
  void WriteTerminalFiles() {
    // The variable files lie in the terminal's folder and the ini files in the Windows folder.
    // Each has its own text, so a later check can tell which one was copied over the live file.
    WriteBytes(Term("VARIABLE.TXT"), "standard vars");
    WriteBytes(Win("SARFUNDO.INI"), "standard ini");
    WriteBytes(Term(std::string(kY) + ".VAR"), "y vars");
    WriteBytes(Win(std::string(kY) + ".SFU"), "y ini");
  }
  std::string Text(msg::Error e) const { return Message().GetError(e); }
};

TEST_F(TIdSetStartTest, TwoStartsOnTheStoredSetKeepItsChanges) {
  // The standard file only points to the set through previd; the program is started without a
  // command line, so this key alone decides the switch.
  WriteSet("MOKTUR", {"user_id=STAN0000", std::string("previd=") + kY});
  WriteSet(kY, {std::string("user_id=") + kY});
  WriteTerminalFiles();
  TMainWindow& first = Start();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(first.Settings().user_id, kY);
  EXPECT_EQ(first.Settings().inipath, std::string(kY) + ".INI");
  EXPECT_EQ(ReadBytes(Term("VARIABLE.TXT")), "y vars");
  // The live file is saved as the standard set's copy before Y's copy replaces it. Reversing the
  // two steps would put "y vars" here and lose the standard text.
  EXPECT_EQ(ReadBytes(Term("MOKTUR.VAR")), "standard vars");
  EXPECT_EQ(ReadBytes(Win("SARFUNDO.INI")), "y ini");
  // One setting and both live files change while Y is in use. The second start must find all three
  // as they were left.
  first.Settings().user_name = "Ｙの名前";
  WriteBytes(Term("VARIABLE.TXT"), "y vars changed");
  WriteBytes(Win("SARFUNDO.INI"), "y ini changed");
  // Quitting writes the new user_name into Y's settings file, which the second start reads, so it
  // has to come before that start.
  Quit();

  TMainWindow& second = Start();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(second.Settings().user_name, "Ｙの名前");
  // Y's files are already live at this point. Copying YYYY0001.VAR in again would bring back "y
  // vars" and lose the change.
  EXPECT_EQ(ReadBytes(Term("VARIABLE.TXT")), "y vars changed");
  EXPECT_EQ(ReadBytes(Win("SARFUNDO.INI")), "y ini changed");
  EXPECT_EQ(ReadBytes(Term("MOKTUR.VAR")), "standard vars");  // the standard set's copy untouched
  // The standard set's copy is named after MOKTUR, not after the user_id STAN0000 in its settings.
  EXPECT_FALSE(fs::exists(Term("STAN0000.VAR")));
  Quit();
}

TEST_F(TIdSetStartTest, ATypedMemberIdWinsOverTheStoredSet) {
  WriteSet("MOKTUR", {"user_id=STAN0000"});
  // The typed set itself stores another set in previd. The start must stop at ABCD1234 and not
  // follow the key on to ZZZZ0002.
  WriteSet("ABCD1234", {"user_id=ABCD1234", std::string("previd=") + kZ});
  WriteSet(kZ, {std::string("user_id=") + kZ});
  WriteBytes(Term("VARIABLE.TXT"), "standard vars");
  WriteBytes(Term("ABCD1234.VAR"), "abcd vars");
  WriteBytes(Term(std::string(kZ) + ".VAR"), "z vars");
  WriteBytes(Win("SARFUNDO.INI"), "standard ini");
  WriteBytes(Win("ABCD1234.SFU"), "abcd ini");
  TMainWindow& main = Start("ABCD1234 /high");
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(main.Settings().user_id, "ABCD1234");
  // The file said ZZZZ0002; the start replaces that with the set it really uses.
  EXPECT_EQ(main.Settings().previd, "ABCD1234");  // the set in use
  EXPECT_EQ(main.Settings().highspeed, 2);
  EXPECT_EQ(ReadBytes(Term("VARIABLE.TXT")), "abcd vars");
  EXPECT_EQ(ReadBytes(Term("MOKTUR.VAR")), "standard vars");  // saved before it was replaced
  // The old live text is kept twice, in the standard set's copy and in the backup file.
  EXPECT_EQ(ReadBytes(Term("variable.bak")), "standard vars");
  EXPECT_EQ(ReadBytes(Term(std::string(kZ) + ".VAR")), "z vars");
  WriteBytes(Term("VARIABLE.TXT"), "abcd vars changed");
  Quit();
  // The next start with the same ID finds its own file live and keeps the change.
  Start("ABCD1234");
  EXPECT_EQ(ReadBytes(Term("VARIABLE.TXT")), "abcd vars changed");
  // The member's copy still holds the older text, so the live file was neither overwritten from it
  // nor saved into it on the way.
  EXPECT_EQ(ReadBytes(Term("ABCD1234.VAR")), "abcd vars");
  Quit();
}

TEST_F(TIdSetStartTest, AStoredSetThatCannotBeUsedLeavesTheStandardSet) {
  struct Case {
    const char* previd;
    msg::Error error;
  } cases[] = {
      {"..\\X", msg::kErrorIdSetStoredName},         // never a path
      {"QQQQ0000", msg::kErrorIdSetStoredMissing},  // a member ID without its settings file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.previd);
    // Both cases share one fixture, so the boxes, the settings file and the terminal files are set
    // up anew; otherwise the first case's box would be counted again and its emptied previd would
    // be read.
    boxes_.clear();
    WriteSet("MOKTUR", {"user_id=STAN0000", std::string("previd=") + c.previd});
    WriteTerminalFiles();
    answers_ = {win::IDOK};
    TMainWindow& main = Start();
    ASSERT_EQ(boxes_.size(), 1u);
    // Position 0 means that the box begins with the message; further text may follow it.
    EXPECT_EQ(boxes_[0].text.find(Text(c.error)), 0u) << driver::Show(boxes_[0].text);
    EXPECT_EQ(main.Settings().user_id, "STAN0000");
    EXPECT_EQ(main.Settings().previd, "");
    // Y's copies exist here too, but a refused name must not cause any swap.
    EXPECT_EQ(ReadBytes(Term("VARIABLE.TXT")), "standard vars");
    Quit();
    // The value has to be directly followed by the line end: the key stays in the file, emptied
    // when the program quits.
    EXPECT_NE(SettingsText().find("previd=\r\n"), std::string::npos);  // the next start does not try again
  }
}

TEST_F(TIdSetStartTest, AMemberIdWithoutItsCopiesKeepsTheLiveFilesAndSaysSo) {
  WriteSet("ABCD1234", {"user_id=ABCD1234"});
  WriteBytes(Term("VARIABLE.TXT"), "standard vars");
  WriteBytes(Win("SARFUNDO.INI"), "standard ini");
  // Neither ABCD1234.VAR nor ABCD1234.SFU exists. Two boxes are expected, so two answers are
  // needed, and the text of the first one is checked.
  answers_ = {win::IDOK, win::IDOK};
  Start("ABCD1234");
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].text.find(Text(msg::kErrorIdSetCopyMissing)), 0u);
  EXPECT_EQ(ReadBytes(Term("VARIABLE.TXT")), "standard vars");
  EXPECT_EQ(ReadBytes(Win("SARFUNDO.INI")), "standard ini");
  Quit();
}

TEST_F(TIdSetStartTest, TheIdSelButtonSwitchesAndTheWindowShowsTheNewSet) {
  // Each set gets a log store with one forum of its own title, so the title in the window's list
  // shows which store is being read.
  testsupport::TStoreBuilder storeY(dosfs::Join(env_.Cwd().string(), "logy"));
  store_.Forum("FSTAN", "標準のフォーラム").Room(1, "雑談");
  storeY.Forum("FYSET", "Ｙのフォーラム").Room(1, "雑談");
  WriteSet("MOKTUR", {"user_id=STAN0000", "terminal=TRUE"});
  WriteSet(kY, {std::string("user_id=") + kY, "terminal=TRUE", "logpath=" + storeY.Root()});
  // The communication settings live in a separate file of the set. ATY appears only here, so
  // finding it after the switch proves that this file was loaded as well.
  WriteBytes(env_.Cwd() / (std::string(kY) + ".TUR"), "[LEMBRAK]\r\nModemInit=ATY\r\n");
  TWindowMakers makers;
  // This test builds the application itself instead of calling Start, to pass the program's own
  // window makers and the modal handlers. Both are in place before the main window is created.
  app::AddProgramWindows(makers);
  TModalHandlers modals;
  app_ = std::make_unique<TMokturMainTask>("", &makers, &clock_);
  app_->SetDesktopSize(desktop_);
  app_->SetEventSource(&modals);
  app_->InitMainWindow();
  ASSERT_TRUE(app_->MainWindow()->Create());
  app_->RunUntilIdle();
  // The rows are read anew at each call, so the same check serves before and after the switch.
  auto rowsHave = [&](std::string_view title) {
    for (const std::string& row : Rows())
      if (row.find(title) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(rowsHave("標準のフォーラム"));

  modals.Expect([&](owl::TDialog& d) {
    // A failed assertion leaves only this handler, with the dialog still open. The next Idle call
    // then finds no handler and cancels it.
    ASSERT_NE(dynamic_cast<TIdSelDialog*>(&d), nullptr);
    // The order matters because the next line selects by position: row 0 is Y and the standard set
    // comes after it.
    EXPECT_EQ(driver::TDriver::Rows(d, res::kIdSelList), (std::vector<std::string>{kY, "標準設定"}));
    owl::TUserInput::SelectRow(d, res::kIdSelList, 0);
    owl::TUserInput::Click(d, owl::IDOK);
  });
  // The queued handler runs while this click is being handled, so the checks below already see the
  // new set.
  Click(358);
  EXPECT_EQ(Main().Settings().user_id, kY);
  EXPECT_EQ(Main().ComSettings().ModemInit, "ATY");
  EXPECT_TRUE(rowsHave("Ｙのフォーラム"));
  EXPECT_FALSE(rowsHave("標準のフォーラム"));
  Quit();
  // The choice is stored in the standard settings file, where the next start looks for the set to
  // use.
  EXPECT_NE(SettingsText().find(std::string("previd=") + kY), std::string::npos);
}

}  // namespace
