// The main menu's commands through the running main window: each library dialog opened from its
// command, filled and confirmed, with what it wrote; the MOK appenders, the macro reservation, the
// record files, the masked patrol file, the windows of other libraries, the log-month switch and
// the monthly archive at start-up (also with a full disk).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <functional>

#include "dll/tool_dialogs.h"
#include "mainwindow/main_window_fixture.h"
#include "mainwindow/menu_record_files.h"
#include "platform/owl/help_viewer.h"
#include "support/driver/driver.h"
#include "resources/library_dialog_templates.h"

namespace testsupport {
namespace {

using owl::TUserInput;
using namespace res::libdlg;

// Runs the modal dialogs the commands open: each must be the next one the script expects.
class TModalScript : public owl::TEventSource {
 public:
  using THandler = std::function<void(owl::TDialog&)>;
  // Handles of closed windows are given out again: only the dialogs of this script count.
  void Expect(owl::TTemplateRef ref, THandler handler) {
    // Within one script the handles are kept, so that a dialog its handler left open is noticed.
    // They are dropped when a new script begins, because a new dialog may get an old handle.
    if (script_.empty()) handled_.clear();
    script_.emplace_back(std::move(ref), std::move(handler));
  }
  // True as soon as the last expected dialog has come up, since an entry is removed before its
  // handler runs. An unexpected dialog leaves the script as it was.
  bool Done() const { return script_.empty(); }
  std::vector<long> helps;

  // Called while the application has nothing else to do. It returns true after acting on a modal
  // dialog and false when there is none, which lets the loop come to rest.
  bool Idle(owl::TApplication& app) override {
    owl::TDialog* modal = app.ModalDialog();
    if (!modal || !modal->IsWindow()) return false;
    // Help viewers need no Expect: their context number is noted for the test and they are closed
    // at once.
    if (auto* help = dynamic_cast<owl::THelpViewer*>(modal)) {
      helps.push_back(help->Context());
      help->CloseWindow(owl::IDOK);
      return true;
    }
    // The handler has already run for this dialog and did not close it. Destroying it ends the
    // modal loop, which would otherwise wait for input that never comes.
    if (std::find(handled_.begin(), handled_.end(), modal->Handle()) != handled_.end()) {
      ADD_FAILURE() << "dialog left open: " << modal->Template().Text();
      modal->Destroy(owl::IDCANCEL);
      return true;
    }
    handled_.push_back(modal->Handle());
    if (script_.empty() || !(script_.front().first == modal->Template())) {
      ADD_FAILURE() << "unexpected dialog " << modal->Template().Text();
      modal->Destroy(owl::IDCANCEL);
      return true;
    }
    // The entry is moved out and removed before the call, because the handler may open a further
    // dialog or extend the script, and either would need the next entry at the front.
    THandler handler = std::move(script_.front().second);
    script_.pop_front();
    handler(*modal);
    return true;
  }

 private:
  std::deque<std::pair<owl::TTemplateRef, THandler>> script_;
  std::vector<owl::HWND> handled_;
};

class TMenuTest : public TMainWindowTest {
 protected:
  // The editor path leads nowhere, so a command that opens the editor ends in a message box
  // instead of a running program. The event source is attached after Start, so dialogs during
  // start-up are not scripted. The two forums are put into the table in memory, as rows 0 and 1 of
  // the forum lists.
  TMainWindow& StartMenu(std::vector<std::string> lines = {}) {
    lines.push_back("editpath=/nonexistent/editor");
    WriteSettings(lines);
    TMainWindow& main = Start();
    app_->SetEventSource(&modals_);
    TInitial& s = main.Settings();
    s.forums[0].code = "FABC";
    s.forums[0].title = "＜ＡＢＣフォーラム＞";
    s.forums[1].code = "FDEF";
    s.forums[1].title = "＜ＤＥＦフォーラム＞";
    return main;
  }
  void Menu(int command) {
    // The application runs until idle afterwards, so by the time Menu returns the dialog's handler
    // has finished and the results can be checked.
    EXPECT_TRUE(TUserInput::MenuCommand(Frame(), command)) << command;
    app_->RunUntilIdle();
  }
  // The MOK file's lines with "\n" ends.
  std::string Mok() {
    std::string bytes = ReadBytes(env_.Cwd() / "mok" / "mok");
    std::string out;
    for (char c : bytes)
      if (c != '\r') out += c;
    return out;
  }
  TModalScript modals_;
};

// Writes through an edit wrapper for the given id, which also works for kList in those templates
// where that id is a text field.
void Set(owl::TDialog& d, int id, std::string_view text) { owl::TEdit(&d, id).SetText(text); }
void Ok(owl::TDialog& d) { TUserInput::Click(d, owl::IDOK); }

TEST_F(TMenuTest, EachReservingDialogWritesItsBlock) {
  struct TRow {
    int command;
    int family;                 // the library template (7000 + the menu's number)
    std::vector<int> answers;   // message boxes in order
    std::function<void(owl::TDialog&)> fill;
    std::string mok;            // what the MOK file holds afterwards
  } rows[] = {
      {312, 7023, {win::IDOK}, [](owl::TDialog& d) { Set(d, kField, "123"); }, "*SHARE\n123\n"},
      {371, 7023, {win::IDYES, win::IDOK}, [](owl::TDialog& d) { TUserInput::SelectRow(d, kList, 1); },
       "*QUIT\nFDEF\n"},
      {324, 7058, {win::IDOK},
       [](owl::TDialog& d) {
         TUserInput::SelectRow(d, kList, 0);
         Set(d, kField2, "新ハンドル");
       },
       "*CHGHANDLE\nFABC\n新ハンドル\n"},
      {365, 7072, {win::IDOK},
       [](owl::TDialog& d) {
         // Both rows stay chosen, and the MOK file gets a *GO and *ANN pair for each of them.
         TUserInput::SelectRow(d, kList, 0, false, true);
         TUserInput::SelectRow(d, kList, 1, false, true);
       },
       "*GO FABC\n*ANN\n*GO FDEF\n*ANN\n"},
      {314, 7021, {win::IDOK}, [](owl::TDialog& d) { Set(d, kList, "趣味は読書\r\nよろしく"); },
       "*SETPROF\n趣味は読書\nよろしく\n/POST\n"},
      {318, 7038, {win::IDOK}, [](owl::TDialog&) {}, "*NEWS\n"},
      {334, 7048, {win::IDOK}, [](owl::TDialog& d) { Set(d, kList, "3　5"); }, "*TOPIC\n3\n5\n*END\n"},
      {303, 7050, {win::IDOK}, [](owl::TDialog& d) { Set(d, kList, "bbs.example.jp"); }, "*TELNET bbs.example.jp 23\n"},
      {325, 7041, {win::IDOK}, [](owl::TDialog& d) { Set(d, kList, "GAME LZH"); }, "*FILE\nGAME\nLZH\n*END\n"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.command);
    // Every row starts the program afresh, but the sandbox folder lasts for the whole test. The
    // MOK file is therefore removed at the end of a round, as the next command would append to it.
    StartMenu();
    modals_.Expect(row.family, [&](owl::TDialog& d) {
      row.fill(d);
      Ok(d);
    });
    answers_.assign(row.answers.begin(), row.answers.end());
    boxes_.clear();
    Menu(row.command);
    EXPECT_TRUE(modals_.Done());
    EXPECT_EQ(Mok(), row.mok);
    // An answer left over means that an expected message box did not appear; a box too many
    // already fails in the fixture.
    EXPECT_TRUE(answers_.empty());
    ASSERT_FALSE(boxes_.empty());
    EXPECT_EQ(boxes_.back().text, Message().GetText(msg::kTextMokWritten));
    std::filesystem::remove(env_.Cwd() / "mok" / "mok");
    Quit();
  }
}

TEST_F(TMenuTest, RefusedInputWritesNothingAndTheDialogStaysOpen) {
  StartMenu();
  modals_.Expect(7050, [&](owl::TDialog& d) {
    Set(d, kList, "-oProxyCommand=x");  // not a host name
    // One answer for the one error box this OK brings up. It is set inside the handler because the
    // box appears while the dialog is still running.
    answers_ = {win::IDOK};
    Ok(d);
    EXPECT_TRUE(d.IsWindow());
    Set(d, kList, "host");
    // The port is out of range, as 65535 is the highest, and it is refused with the same message
    // as the bad host name.
    Set(d, kField, "70000");
    answers_ = {win::IDOK};
    Ok(d);
    EXPECT_TRUE(d.IsWindow());
    // The handler must close the dialog itself, or the script would report it as left open.
    TUserInput::Click(d, owl::IDCANCEL);
  });
  Menu(303);
  modals_.Expect(7021, [&](owl::TDialog& d) {
    Set(d, kList, "こんにちは\r\n*GO FABC");  // would read as a forum block
    answers_ = {win::IDOK};
    Ok(d);
    EXPECT_TRUE(d.IsWindow());
    TUserInput::Click(d, owl::IDCANCEL);
  });
  Menu(314);
  EXPECT_EQ(Mok(), "");
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[0].text, Message().GetError(msg::kErrorHostName));
  EXPECT_EQ(boxes_[1].text, Message().GetError(msg::kErrorHostName));
  // The message is searched for inside the box text, which may hold more than the message alone.
  EXPECT_NE(boxes_[2].text.find(Message().GetError(msg::kErrorUnsafeText)), std::string::npos);
}

TEST_F(TMenuTest, PaymentCheckOfTheSecondNumberOnlyMovesTheDate) {
  TMainWindow& main = StartMenu();
  modals_.Expect(7060, [](owl::TDialog& d) {
    Set(d, kField, "77");
    Ok(d);
  });
  answers_ = {win::IDOK};
  Menu(356);
  // The block holds the number, an empty line where an earlier check's date would stand, and
  // today's date from the test clock.
  EXPECT_EQ(Mok(), "*CHECKSHARE\n77\n\n0116\n");  // 16 January, no check before
  EXPECT_EQ(main.Settings().share1, 0);
  EXPECT_EQ(main.Settings().share2, 77);
  EXPECT_EQ(main.Settings().sharedate, "0116");
}

TEST_F(TMenuTest, AbsenceNoticeTwiceAndTheOtherFixedBlocks) {
  StartMenu();
  // Each absence notice opens the editor (here one that cannot start, which says so).
  answers_ = {win::IDOK, win::IDOK};
  Menu(319);
  Menu(319);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_NE(boxes_[1].text.find("/nonexistent/editor"), std::string::npos);
  // No answer is queued for this command, so a message box here would fail the test: the block is
  // written without a word.
  Menu(320);
  answers_ = {win::IDOK};
  Menu(366);
  // The second notice is appended after the first and does not replace it, so the blocks stand in
  // the order of the commands.
  EXPECT_EQ(Mok(), "*SETFUZAI\n\n/POST\n*SETFUZAI\n\n/POST\n*RESETFUZAI\n*RECEIVEGIFT\n");
  EXPECT_EQ(boxes_.back().text, Message().GetText(msg::kTextMokWritten));
}

TEST_F(TMenuTest, MacroReservationCopiesTheChosenFileAndCancelAppendsNothing) {
  StartMenu();
  WriteBytes(env_.Cwd() / "mok" / "week.mac", "*GO FABC\r\n*MES 1\r\n*#3\r\n");
  modals_.Expect(7083, [](owl::TDialog& d) { TUserInput::Click(d, owl::IDCANCEL); });
  Menu(376);
  EXPECT_EQ(Mok(), "");
  EXPECT_TRUE(boxes_.empty());

  modals_.Expect(7083, [](owl::TDialog& d) {
    // The macro is found in the MOK folder, where the test put it, and is listed by its bare file
    // name.
    EXPECT_EQ(driver::TDriver::Rows(d, kList), std::vector<std::string>{"week.mac"});
    TUserInput::SelectRow(d, kList, 0);
    Ok(d);
  });
  answers_ = {win::IDOK};
  Menu(376);
  EXPECT_EQ(Mok(), "*GO FABC\n*MES 1\n*#3\n");
  // One box in total: the cancelled run before must not have shown any.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, Message().GetText(42));
}

TEST_F(TMenuTest, DividedForumRequestRegistersTheSubForums) {
  TMainWindow& main = StartMenu({"user_name=たろう"});
  // This request is taken up by the patrol timer and not by a menu command, so the test needs no
  // Menu call.
  main.Settings().dividedForumRequest = true;
  modals_.Expect(7068, [](owl::TDialog& d) {
    Set(d, kList, "fabc1 FABC2 FABC");  // FABC is known already
    Ok(d);
  });
  answers_ = {win::IDOK};
  // The timer must be allowed to act: no patrol running and the timer not switched off. The test
  // clock stands still until it is advanced, so ten seconds pass at once and the idle run then
  // opens the dialog.
  PatrolState().Patrolling = false;
  main.Settings().timeroff = false;
  main.Patrol().StartTimer();
  clock_.AdvanceMs(10000);
  app_->RunUntilIdle();
  EXPECT_TRUE(modals_.Done());
  EXPECT_FALSE(main.Settings().dividedForumRequest);
  // The codes are written in capitals, each with the user name from the settings. FABC is left out
  // because the table already has it.
  EXPECT_EQ(Mok(), "*NEWFORUM\nFABC1\nたろう\n*NEWFORUM\nFABC2\nたろう\n");
  // ScanForum gives MaxForum for an unknown code, so a smaller result means the forum is in the
  // table.
  EXPECT_LT(main.Settings().ScanForum("FABC2"), main.Settings().MaxForum());
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(store_.Root()) / "FABC1.frm"));
}

TEST_F(TMenuTest, ADividedForumEntersTheTableOnlyOnceItsJoinIsReserved) {
  TMainWindow& main = StartMenu({"user_name=たろう"});
  main.Settings().dividedForumRequest = true;
  // The folder does not exist, so the MOK file cannot be written and the reservation fails.
  main.Settings().mokpath = (std::filesystem::path(store_.Root()) / "no such folder").string();
  modals_.Expect(7068, [](owl::TDialog& d) {
    Set(d, kList, "FABC1");
    Ok(d);  // refused: the dialog stays for another try
    EXPECT_TRUE(d.IsWindow());
    TUserInput::Click(d, owl::IDCANCEL);
  });
  answers_ = {win::IDOK};
  PatrolState().Patrolling = false;
  main.Settings().timeroff = false;
  main.Patrol().StartTimer();
  clock_.AdvanceMs(10000);
  app_->RunUntilIdle();
  EXPECT_TRUE(modals_.Done());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, Message().GetError(msg::kErrorMokFile));
  // The table and the .frm file come after the reservation. In the other order a failed write
  // would leave a forum that looks joined without a request to join it.
  EXPECT_EQ(main.Settings().ScanForum("FABC1"), main.Settings().MaxForum());  // not registered
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(store_.Root()) / "FABC1.frm"));
}

TEST_F(TMenuTest, WindowsOfOtherLibrariesComeFromTheFactory) {
  StartMenu({"terminal=TRUE"});
  struct TRow {
    int command;
    TWindowKind kind;
    int templateNumber;
    int index;
  } rows[] = {
      {316, TWindowKind::AccessGift, 42, 0},     {361, TWindowKind::UnreadPosition, 65, 0},
      {333, TWindowKind::BoardNotices, 38, 0},   {327, TWindowKind::ForumOrder, 46, 0},
      {330, TWindowKind::ForumOrder, 46, 3},     {335, TWindowKind::ForumRename, 47, 0},
      {377, TWindowKind::KeywordEditor, 90, 0},  {307, TWindowKind::PasswordChange, 7051, 0},
      {342, TWindowKind::AutoLog, 78, 0},        {301, TWindowKind::SettingsNotebook, 84, 0},
      {358, TWindowKind::IdSelect, 61, 0},
  };
  // With autodivide set, command 342 asks the factory for the automatic log window; without it the
  // same command opens the old-log dialog tested below.
  Main().Settings().autodivide = true;
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.command);
    factory_.requests.clear();
    // The settings notebook is not modal, so it never reaches the script, and an Expect for it
    // would stay open and upset the next row.
    const bool modal = row.kind != TWindowKind::SettingsNotebook;
    if (modal) modals_.Expect(owl::TTemplateRef("PLACEHOLDER"), [](owl::TDialog& d) { d.CloseWindow(owl::IDCANCEL); });
    if (row.command == 301 || row.command == 358) {
      Click(row.command);
    } else {
      Menu(row.command);
    }
    // The list was cleared for this row, so the count covers this command alone. Commands 327 and
    // 330 share kind and template and differ in the index, 0 and 3.
    ASSERT_EQ(factory_.requests.size(), 1u);
    EXPECT_EQ(factory_.requests[0].kind, row.kind);
    EXPECT_EQ(factory_.requests[0].templateRef, owl::TTemplateRef(row.templateNumber));
    EXPECT_EQ(factory_.requests[0].index, row.index);
    EXPECT_EQ(factory_.requests[0].parent, &Main());
  }
  EXPECT_TRUE(modals_.Done());
}

TEST_F(TMenuTest, OldLogDialogRetitlesTheMonthMenu) {
  TMainWindow& main = StartMenu();
  modals_.Expect(7057, [](owl::TDialog& d) {
    // Row 2 is the third month: it fills oldlogname[2] and oldlogpath[2] and belongs to menu
    // command 343 + 2 = 345.
    TUserInput::SelectRow(d, kList, 2);
    Set(d, kField, "&3:旅行");
    Set(d, kField2, "/old/trip");
    TUserInput::Click(d, kField3);
    Ok(d);
  });
  Menu(342);
  EXPECT_EQ(main.Settings().oldlogname[2], "&3:旅行");
  EXPECT_EQ(main.Settings().oldlogpath[2], "/old/trip");
  EXPECT_EQ(Frame().Menu()->FindItem(345)->title, "&3:旅行");
}

TEST_F(TMenuTest, MonthSwitchLeavesOneItemChecked) {
  TMainWindow& main = StartMenu();
  Menu(345);
  EXPECT_EQ(main.Settings().curLogPath, main.Settings().oldlogpath[2]);
  Menu(355);
  EXPECT_EQ(main.Settings().curLogPath, main.Settings().logpath);
  // All thirteen items are looked at, so the mark set by 345 has to be gone after 355 was chosen.
  for (int id = 343; id <= 355; ++id) EXPECT_EQ(Frame().Menu()->FindItem(id)->checked, id == 355) << id;
}

TEST_F(TMenuTest, RecordFilesOfTheOutsideTerminalLieInItsFolder) {
  // RecordFile works on the settings and TCominit alone, so no window is started here.
  TInitial s;
  TCominit com(s);
  // What stands before the 12-character file name, /opt/term/, becomes the folder of the record
  // files.
  s.termpath = "/opt/term/SARFUNDO.EXE";
  s.terminal = false;
  s.logpath = "/log";
  EXPECT_EQ(RecordFile(336, s, com), "/opt/term/error.log");
  EXPECT_EQ(RecordFile(337, s, com), "/opt/term/scroll.txt");
  EXPECT_EQ(RecordFile(357, s, com), "/opt/term/phone.txt");
  s.termpath = "SF.EXE";  // shorter than 12 characters: the current directory
  EXPECT_EQ(RecordFile(336, s, com), "error.log");
  s.terminal = true;
  EXPECT_EQ(RecordFile(337, s, com), com.ScrollFile);
  EXPECT_EQ(RecordFile(375, s, com), "/log/link.dat");
}

TEST_F(TMenuTest, ThePatrolFileIsShownWithItsPasswordsMasked) {
  // Holds a password in each form the masking knows: as the third line of an entry in both lists,
  // after *GO HP, after *GO PATIO, and on a *PASSWORD line.
  const std::string file =
      "/log\r\n\r\n*HPLIST\r\nhp01\r\nOWNER1\r\nsecret1\r\nhp02\r\nOWNER2\r\nsecret2\r\n*END\r\n*PATIOLIST\r\n"
      "pa01\r\nOWN\r\nsecret3\r\n*END\r\n*GO HP\r\nhp01\r\nOWNER1\r\nsecret1\r\n*GO PATIO\r\n*DOWNALL\r\npa01\r\nOWN\r\n"
      "secret3\r\n*PASSWORD secret4\r\n";
  const std::string masked = MaskPatrolFilePasswords(file);
  EXPECT_EQ(masked.find("secret"), std::string::npos) << masked;
  EXPECT_NE(masked.find("hp02\r\nOWNER2\r\n********\r\n"), std::string::npos);
  // *DOWNALL stands between *GO PATIO and the entry, and must not shift which line is taken for
  // the password.
  EXPECT_NE(masked.find("*DOWNALL\r\npa01\r\nOWN\r\n********\r\n"), std::string::npos);

  StartMenu();
  WriteBytes(env_.Cwd() / "mok" / "ttlmok", file);
  answers_ = {win::IDOK};  // the editor here cannot start
  Menu(315);
  const std::string copy = ReadBytes(env_.Cwd() / "mok" / "ttlmok_masked.txt");
  // The copy begins with a line of its own, which is skipped before the comparison with the masked
  // text.
  EXPECT_EQ(copy.substr(copy.find('\n') + 1), masked);
  // The patrol file itself must keep its passwords, byte for byte; the masking goes to the copy.
  EXPECT_EQ(ReadBytes(env_.Cwd() / "mok" / "ttlmok"), file);
}

TEST_F(TMenuTest, HelpAboutAndThePhoneRecord) {
  StartMenu({"terminal=TRUE"});
  Menu(305);
  EXPECT_EQ(modals_.helps, std::vector<long>{1000});
  modals_.Expect(owl::TTemplateRef("DIALOG_6"), [](owl::TDialog& d) {
    EXPECT_NE(driver::TDriver::Text(d, kField).find("MOKTUR.INI"), std::string::npos);
    Ok(d);
  });
  Menu(304);
  // The last column is the time the call ended. The first call runs past midnight, from 23:50:00
  // to 00:10:30, which is 20:30; with the 30 minutes of the second, which has a short year and no
  // seconds, January comes to 50:30.
  WriteBytes(env_.Cwd() / "phone.txt", "1996/01/05 23:50:00 00:10:30\r\n96/01/06 10:00 10:30\r\n1996/02/01 08:00:00 08:00:10\r\n");
  modals_.Expect(7074, [](owl::TDialog& d) {
    EXPECT_EQ(driver::TDriver::Rows(d, kList),
              (std::vector<std::string>{"1996/01    2回  0時間50分30秒", "1996/02    1回  0時間00分10秒"}));
    TUserInput::Click(d, owl::IDOK);
  });
  Menu(370);
  EXPECT_TRUE(modals_.Done());
}

TEST_F(TMenuTest, RawLogImportAsksForTheLog) {
  StartMenu();
  modals_.Expect(owl::TTemplateRef("FILEOPEN"), [](owl::TDialog& d) {
    EXPECT_EQ(d.Caption(), "生ログの取得");
    d.CloseWindow(owl::IDCANCEL);
  });
  Menu(369);
  EXPECT_TRUE(modals_.Done());
  // Cancelling the file dialog ends the command quietly, without a message box.
  EXPECT_TRUE(boxes_.empty());
}

// ---- the monthly archive at start-up ----

std::string MesMessage(int number, const std::string& date) {
  // The number appears in the header and in the subject, and the date on the second line decides
  // which month the archive puts the message in.
  char head[64];
  std::snprintf(head, sizeof head, "%05d/%05d ABC01234 ハンドル         件名%d", number, number, number);
  return std::string(head) + "\r\n       " + date + " 12:00\r\n本文\r\n\r\n";
}

class TStartUpArchive : public TMainWindowTest {
 protected:
  // Must run before Start, as the archive is offered during start-up. One file holds a message
  // from December 1995 and one from January 1996. The last archived month is 199512 and the test
  // clock stands in January 1996, so there is something to offer.
  void Prepare() {
    store_.Forum("FABC", "ＡＢＣフォーラム").Room(1, "雑談");
    store_.File("FABC/FABC.M01", MesMessage(1, "95/12/20") + MesMessage(2, "96/01/10"));
    WriteSettings({"dividerun=TRUE", "autodivide=TRUE", "divide_period=10", "prev_divide=199512", "oldlogdel=TRUE",
                   "oldlogcommon=" + (env_.Cwd() / "old").string()},
                  "[FORUM]\r\nFABC=＜ＡＢＣフォーラム＞\r\n\r\n");
  }
  std::filesystem::path Old(const std::string& rel) { return env_.Cwd() / "old" / rel; }
};

TEST_F(TStartUpArchive, TwoMonthsGoToTheirFoldersAndTheMenuShowsThem) {
  Prepare();
  // Queued before Start, because the question comes up while Start is still running.
  answers_ = {win::IDYES};
  TMainWindow& main = Start();
  EXPECT_EQ(ReadBytes(Old("1995_12/FABC/FABC.M01")), MesMessage(1, "95/12/20"));
  EXPECT_EQ(ReadBytes(Old("1996_01/FABC/FABC.M01")), MesMessage(2, "96/01/10"));
  // Both messages have moved out, so the source file is removed and not left empty.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(store_.Root()) / "FABC" / "FABC.M01"));
  EXPECT_EQ(main.Settings().prev_divide, 199601u);
  // The newest month takes the first item. December has the key C, the hexadecimal digit for 12,
  // so that one key is enough.
  EXPECT_EQ(Frame().Menu()->FindItem(343)->title, "&1:1月");
  EXPECT_EQ(Frame().Menu()->FindItem(344)->title, "&C:12月");
  EXPECT_EQ(boxes_.size(), 1u);  // the offer only
}

TEST_F(TStartUpArchive, AFullDiskLosesNothingAndSaysSo) {
  Prepare();
  const std::string body = ReadBytes(std::filesystem::path(store_.Root()) / "FABC" / "FABC.M01");
  answers_ = {win::IDYES, win::IDOK};
  struct sigaction ignore {};
  // A write beyond the file size limit raises SIGXFSZ, which ends the process by default. When the
  // signal is ignored the write fails with an error instead, much as on a full disk.
  ignore.sa_handler = SIG_IGN;
  struct sigaction old {};
  sigaction(SIGXFSZ, &ignore, &old);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // A single message is longer than 60 bytes, so even the first archive file cannot be completed.
  // Just the soft limit is lowered, which the process may raise again.
  small.rlim_cur = 60;
  setrlimit(RLIMIT_FSIZE, &small);
  Start();
  // The limit and the signal handling are put back before the checks, so that the test's own
  // output and later tests can write files again.
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &old, nullptr);
  EXPECT_EQ(ReadBytes(std::filesystem::path(store_.Root()) / "FABC" / "FABC.M01"), body);
  // The folder begun for December must be gone too, or half a copy would pass for an archive.
  EXPECT_FALSE(std::filesystem::exists(Old("1995_12")));
  ASSERT_EQ(boxes_.size(), 2u);
  // The box text has to begin with the failure message; details may follow it.
  EXPECT_EQ(boxes_[1].text.rfind(Message().GetText(msg::kTextArchiveFailed), 0), 0u);
}

}  // namespace
}  // namespace testsupport
