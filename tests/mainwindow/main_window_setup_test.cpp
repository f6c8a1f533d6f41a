// The main window's start and end: picture area, small-screen flag, placement, start-up patrol window,
// monthly archive offer, timer start, closing after an aborted first run, bad settings and stores.
#include <gtest/gtest.h>

#include <algorithm>

#include "mainwindow/main_window_fixture.h"

namespace {

using testsupport::LocalTime;
using testsupport::TMainWindowTest;
using testsupport::WriteBytes;

TEST(PictureRectTest, ScalesWithTheClientWidth) {
  EXPECT_EQ(PictureRectFor(640), (owl::TRect{570, 0, 634, 64}));
  EXPECT_EQ(PictureRectFor(320), (owl::TRect{285, 0, 317, 32}));
}

TEST_F(TMainWindowTest, OpensWithTheIdlePictureInItsArea) {
  WriteSettings({});
  TMainWindow& main = Start();
  EXPECT_EQ(main.ClientArea.Width(), 640);
  ASSERT_TRUE(main.Picture());
  EXPECT_EQ(main.Picture()->bitmap, 33);
  EXPECT_EQ(main.Picture()->rect, (owl::TRect{570, 0, 634, 64}));
  EXPECT_EQ(Frame().Caption(), "MOKTUR");
  EXPECT_TRUE(Frame().Menu()->FindItem(355)->checked);

  // The frames run 1..32 and start again.
  for (int i = 1; i <= 33; ++i) main.AnimationStep();
  EXPECT_EQ(main.Picture()->bitmap, 1);
  EXPECT_EQ(main.AnimationFrame, 1);
}

TEST_F(TMainWindowTest, SmallScreenFlagFromTheDesktopWidth) {
  WriteSettings({});
  for (auto [width, expected] : {std::pair{800, false}, std::pair{799, true}}) {
    desktop_ = {width, 600};
    EXPECT_EQ(Start().Settings().setnote, expected) << width;
  }
}

TEST_F(TMainWindowTest, PlacementComesFromTheSettingsAndIsSavedAtClosing) {
  WriteSettings({"window_left=10", "window_top=20", "window_right=500", "window_bottom=400", "icon_x=3",
                 "icon_y=4"});
  Start();
  owl::TWindowPlacement p = Frame().Placement();
  EXPECT_EQ(p.normalPosition, (owl::TRect{10, 20, 500, 400}));
  EXPECT_EQ(p.minPosition, (owl::TPoint{3, 4}));
  EXPECT_TRUE(p.flags & owl::WPF_SETMINPOSITION);

  p.normalPosition = owl::TRect{30, 40, 600, 450};
  Frame().SetWindowPlacement(p);
  Quit();
  EXPECT_FALSE(Frame().IsWindow());
  const std::string saved = SettingsText();
  EXPECT_NE(saved.find("window_left=30\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("window_bottom=450\r\n"), std::string::npos);
}

TEST_F(TMainWindowTest, StartUpPatrolRunsOnlyInsideItsWindow) {
  const struct {
    int hour, minute;
    bool runs;
  } cases[] = {{9, 0, true}, {10, 0, true}, {10, 1, false}, {8, 59, false}};
  for (const auto& c : cases) {
    // The built-in engine: its window opens; the patrol itself runs only when the clock moves.
    WriteSettings({"enableauto=TRUE", "autoopen=540", "autoclose=600", "mainmode=0", "terminal=TRUE",
                   "rtcflag=TRUE"});
    std::filesystem::remove(env_.Cwd() / "mok" / "ttlmok");
    clock_.Set(LocalTime(1996, 1, 16, c.hour, c.minute));
    TMainWindow& main = Start();
    EXPECT_EQ(PatrolState().StartBlock, c.runs) << c.hour << ":" << c.minute;
    EXPECT_EQ(main.Settings().autoRun, c.runs);
    EXPECT_EQ(main.Settings().mainmode, c.runs ? 1 : 0);
    EXPECT_EQ(std::filesystem::exists(env_.Cwd() / "mok" / "ttlmok"), c.runs);
    EXPECT_EQ(PatrolState().LastMailCheck, c.hour * 60 + c.minute);
    if (c.runs) {
      // The start-up patrol writes no *RTC, and the member's setting stays, also in the saved file.
      EXPECT_EQ(testsupport::ReadBytes(env_.Cwd() / "mok" / "ttlmok").find("*RTC"), std::string::npos);
      EXPECT_TRUE(main.Settings().rtcflag);
      EXPECT_NE(SettingsText().find("rtcflag=TRUE\r\n"), std::string::npos);
    }
  }
}

TEST_F(TMainWindowTest, StartsInTheStoredModeWithTheRadiosOfTheSettings) {
  const struct {
    std::vector<std::string> settings;
    std::vector<int> checked;  // of 280 279 278, 110 276 109 277, 102, 112 116
    const char* button1;
    const char* status;
    int course;
  } cases[] = {
      {{"login=TRUE", "logout=TRUE", "highspeed=3", "skipmok=TRUE", "idsel=1", "mainmode=1"},
       {279, 110, 116}, "巡回１(&1)", "巡回モード　全リスト", 0},
      {{"login=TRUE", "highspeed=2", "skipmok=FALSE", "mainmode=2"}, {280, 276, 102, 112}, "設定１(&1)",
       "設定モード　全フォーラムリスト", 5},
      {{"highspeed=1", "mainmode=0", "listflag=TRUE"}, {278, 109, 102, 112}, "リスト更新(&1)",
       "閲覧モード　最新リスト表示", 0},
      {{"highspeed=7", "mainmode=9", "listflag=FALSE"}, {278, 277, 102, 112}, "リスト更新(&1)",
       "閲覧モード　全フォーラムリスト", 0},
  };
  for (const auto& c : cases) {
    WriteSettings(c.settings);
    TMainWindow& main = Start();
    for (int id : {280, 279, 278, 110, 276, 109, 277, 102, 112, 116}) {
      const bool expected = std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end();
      EXPECT_EQ(main.Control(id)->check, expected ? 1 : 0) << id << " " << c.settings.back();
    }
    EXPECT_EQ(main.Control(162)->text, c.button1);
    EXPECT_EQ(Status(), c.status);
    EXPECT_EQ(PatrolState().Course, c.course);
  }
}

TEST_F(TMainWindowTest, MonthlyArchiveIsOfferedFromItsDayOnOnceAMonth) {
  // Last archived in December 1995; now January 1996.
  const std::string base = "dividerun=TRUE";
  WriteSettings({base, "autodivide=TRUE", "divide_period=10", "prev_divide=199512"});

  clock_.Set(LocalTime(1996, 1, 9));
  Start();
  EXPECT_TRUE(boxes_.empty());

  clock_.Set(LocalTime(1996, 1, 10));
  answers_ = {win::IDNO};
  EXPECT_FALSE(Start().Settings().dividerun);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].flags, win::MB_YESNO | win::MB_ICONQUESTION);

  // Yes: the archive runs (without an archive folder it has nothing to do) and the month is recorded.
  boxes_.clear();
  answers_ = {win::IDYES};
  TMainWindow& main = Start();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(main.Settings().prev_divide, 199601u);
  EXPECT_TRUE(main.Settings().dividerun);
  Quit();
  boxes_.clear();
  clock_.Set(LocalTime(1996, 1, 20));
  Start();
  EXPECT_TRUE(boxes_.empty()) << "asked twice in one month";
}

TEST_F(TMainWindowTest, TimerStartsOnlyWhenSwitchedOnAndARefusalTurnsItOff) {
  WriteSettings({"timeroff=FALSE"});
  TMainWindow& main = Start();
  EXPECT_TRUE(app_->HasTimer(main.Handle(), TMainWindow::TimerId));

  app_ = nullptr;
  app_ = std::make_unique<TMokturMainTask>("", &factory_, &clock_);
  app_->SetTimersRefused(true);
  app_->Services().messageBox = [this](std::string_view text, std::string_view caption, unsigned flags) {
    boxes_.push_back({std::string(text), std::string(caption), flags});
    return win::IDOK;
  };
  app_->InitMainWindow();
  app_->MainWindow()->Create();
  EXPECT_TRUE(Main().Settings().timeroff);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, Message().GetError(56));
  EXPECT_EQ(boxes_[0].flags, win::MB_ICONSTOP);
}

TEST_F(TMainWindowTest, EnterAndEscapeDoNothing) {
  WriteSettings({});
  Start();
  owl::TUserInput::PressEnter(Main());
  owl::TUserInput::Command(Main(), owl::IDCANCEL);
  app_->RunUntilIdle();
  EXPECT_TRUE(Main().IsWindow());
  EXPECT_TRUE(Frame().IsWindow());
}

TEST_F(TMainWindowTest, ClosingAfterAnAbortedFirstRunDeletesOnlyWhatItCreated) {
  // A first start: no settings file, no engine. Loading creates the settings file in the Windows
  // directory, and a page of the set-up writes the engine's INI file beside it.
  std::filesystem::remove(env_.Cwd() / "lembrak.ini");
  TMainWindow& fresh = Start();
  ASSERT_EQ(factory_.requests.size(), 1u);
  EXPECT_EQ(factory_.requests[0].kind, TWindowKind::FirstSetup);
  const std::filesystem::path created = env_.Windows() / "MOKTUR.INI";
  ASSERT_TRUE(std::filesystem::exists(created));
  WriteBytes(env_.Windows() / "lembrak.ini", "[LEMBRAK]\r\n");
  fresh.FirstRunPending = true;
  Quit();
  EXPECT_FALSE(std::filesystem::exists(created));
  EXPECT_FALSE(std::filesystem::exists(env_.Windows() / "lembrak.ini"));

  // A member's settings file with forums survives an abandoned set-up, and so does an engine file
  // that was there before.
  WriteSettings({}, "[FORUM]\r\nFPCUSER=パソコン初心者\r\n\r\n");
  WriteBytes(env_.Cwd() / "lembrak.ini", "[LEMBRAK]\r\n");
  const std::string before = SettingsText();
  TMainWindow& member = Start();
  member.FirstRunPending = true;
  Quit();
  EXPECT_EQ(SettingsText(), before);
  EXPECT_TRUE(std::filesystem::exists(env_.Cwd() / "lembrak.ini"));
}

TEST_F(TMainWindowTest, OpensOnMissingFoldersAndBrokenOrEmptyStores) {
  // A settings file whose log and MOK folders do not exist.
  const std::string nowhere = (env_.Root() / "nowhere" / "log").string();
  WriteBytes(env_.Cwd() / "MOKTUR.INI", "[MOKTUR]\r\nlogpath=" + nowhere +
                                             "\r\nmokpath=" + (env_.Root() / "nowhere" / "mok").string() +
                                             "\r\nterminal=TRUE\r\n\r\n");
  answers_ = {win::IDOK};
  Start();
  EXPECT_TRUE(Main().IsWindow());
  // The member is told which log folder is missing.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, Message().GetError(msg::kErrorLogFolder) + "\n" + nowhere + "\n" +
                                Message().GetText(msg::kTextCauseFolderMissing));
  EXPECT_EQ(Status(), "閲覧モード　全フォーラムリスト");
  Click(105);
  EXPECT_EQ(Rows().front(), "送信簿");  // the fixed areas are there without a store
  Quit();

  // Menu files of one line, of binary junk and an empty one next to a good forum.
  store_.File("BAD1.frm", "*GO BAD1\r\n");
  store_.File("BAD2.frm", std::string("\x00\xff\x81\r\n\x81", 6));
  store_.File("EMPTY.frm", "");
  store_.Forum("FGOOD", "ＧＯＯＤフォーラム").Room(1, "雑談").Messages(1, 2);
  WriteSettings({});
  Start();
  Click(114);  // 全部(&4)
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find("FGOOD"), std::string::npos) << cp932::ToUtf8(rows[0]);
}

TEST_F(TMainWindowTest, StartUpCompletesASplitKilledInTheLastRunOrSaysWhyItCannot) {
  WriteSettings({});
  const std::filesystem::path mok = env_.Cwd() / "mok";
  WriteBytes(mok / "mok.jnl", "MOKJOURNAL\nFABC.MOK.~sp\tFABC.MOK\nmok.buf\tmok\nEND\n");
  WriteBytes(mok / "FABC.MOK", "*GO FABC\r\n*ANN\r\n");  // renamed before the kill
  WriteBytes(mok / "mok.buf", "kept\r\n");
  WriteBytes(mok / "mok", "*GO FABC\r\n*ANN\r\nkept\r\n");
  Start();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(testsupport::ReadBytes(mok / "mok"), "kept\r\n");
  EXPECT_FALSE(std::filesystem::exists(mok / "mok.jnl"));
  Quit();

  // A journal whose rename cannot be made: the member is told which file, the journal stays.
  WriteBytes(mok / "mok.jnl", "MOKJOURNAL\nFXYZ.MOK.~sp\tFXYZ.MOK\nEND\n");
  WriteBytes(mok / "FXYZ.MOK.~sp", "*QUIT\r\nFXYZ\r\n");
  WriteBytes(mok / "FXYZ.MOK" / "x", "");
  answers_ = {win::IDOK};
  Start();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, Message().GetError(msg::kErrorMokRecovery) + "\n" + dosfs::Join(Main().Settings().mokpath, "FXYZ.MOK"));
  EXPECT_TRUE(std::filesystem::exists(mok / "mok.jnl"));
}

}  // namespace

namespace {

using testsupport::TMainWindowTest;

TEST_F(TMainWindowTest, FrameCarriesTheMenuAndTheTemplateOfTheSizeClass) {
  WriteSettings({"terminal=TRUE"}, "[FONT]\r\nfont1_point=-13\r\n\r\n");
  Start();
  EXPECT_EQ(Main().Template(), owl::TTemplateRef("DIALOG_101"));
  ASSERT_NE(Frame().Menu(), nullptr);
  EXPECT_EQ(Frame().Menu()->Items().size(), 6u);
  EXPECT_EQ(Frame().Menu()->FindItem(343)->title, "1月");  // the month labels of the settings
  EXPECT_FALSE(Frame().Menu()->FindItem(377)->grayed);     // the built-in engine is set up
}

TEST_F(TMainWindowTest, LogMonthSwitchKeepsOneItemChecked) {
  WriteSettings({"oldlogpath3=" + (env_.Root() / "1996_01").string()});
  TMainWindow& main = Start();
  owl::TUserInput::MenuCommand(Frame(), 345);  // month 3
  EXPECT_EQ(main.Settings().curLogPath, (env_.Root() / "1996_01").string());
  EXPECT_TRUE(Frame().Menu()->FindItem(345)->checked);
  EXPECT_FALSE(Frame().Menu()->FindItem(355)->checked);
  owl::TUserInput::MenuCommand(Frame(), 355);
  EXPECT_EQ(main.Settings().curLogPath, main.Settings().logpath);
  for (int id = 343; id <= 355; ++id) EXPECT_EQ(Frame().Menu()->FindItem(id)->checked, id == 355) << id;
}

TEST_F(TMainWindowTest, AMemberIdStartTakesItsSettingsAndTerminalFiles) {
  WriteBytes(env_.Cwd() / "ABCD1234.INI",
             "[MOKTUR]\r\nlogpath=" + store_.Root() + "\r\nterminal=TRUE\r\n\r\n[FONT]\r\nfont1_point=-17\r\n\r\n");
  WriteBytes(env_.Cwd() / "variable.txt", "common");
  WriteBytes(env_.Cwd() / "ABCD1234.var", "member");
  WriteBytes(env_.Windows() / "SARFUNDO.INI", "[common]");
  WriteBytes(env_.Windows() / "ABCD1234.sfu", "[member]");
  TMainWindow& main = Start("ABCD1234 /high /selicon7");
  EXPECT_EQ(app_->SettingsFileName(), "ABCD1234.INI");
  EXPECT_EQ(main.Template(), owl::TTemplateRef("DIALOG_201"));
  EXPECT_EQ(main.CommandLine(), "ABCD1234 /HIGH /SELICON7");
  EXPECT_EQ(main.Settings().highspeed, 2);
  // The settings see the upper-cased switch; the frame's icon tests the line as typed.
  EXPECT_EQ(main.Settings().icon_no, 7);
  EXPECT_EQ(Frame().Icon(), 1);
  EXPECT_EQ(testsupport::ReadBytes(env_.Cwd() / "variable.txt"), "member");
  EXPECT_EQ(testsupport::ReadBytes(env_.Cwd() / "variable.bak"), "common");
  EXPECT_EQ(testsupport::ReadBytes(env_.Windows() / "SARFUNDO.INI"), "[member]");
  EXPECT_EQ(testsupport::ReadBytes(env_.Windows() / "SARFUNDO.BAK"), "[common]");
  EXPECT_FALSE(std::filesystem::exists(env_.Cwd() / "MOKTUR.INI"));
  Quit();
  EXPECT_NE(testsupport::ReadBytes(env_.Cwd() / "ABCD1234.INI").find("highspeed=2"), std::string::npos);
}

TEST_F(TMainWindowTest, WithoutTheEngineTheTitleAgentIsGrayed) {
  std::filesystem::remove(env_.Cwd() / "lembrak.ini");
  WriteSettings({"terminal=TRUE"});
  // Nor the terminal's INI file: the first-run set-up is asked of the factory.
  TMainWindow& main = Start();
  ASSERT_EQ(factory_.requests.size(), 1u);
  EXPECT_EQ(factory_.requests[0].kind, TWindowKind::FirstSetup);
  EXPECT_EQ(factory_.requests[0].parent, &main);
  EXPECT_FALSE(main.Settings().terminal);
  EXPECT_TRUE(Frame().Menu()->FindItem(377)->grayed);

  // With the terminal's INI file but no terminal program named, the member is asked for the set-up.
  WriteBytes(env_.Cwd() / "SARFUNDO.INI", "[SARFUNDO]\r\n");
  factory_.requests.clear();
  boxes_.clear();
  answers_ = {win::IDYES};
  EXPECT_FALSE(Start().Settings().terminal);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, Message().GetText(122));
  ASSERT_EQ(factory_.requests.size(), 1u);
  EXPECT_EQ(factory_.requests[0].kind, TWindowKind::FirstSetup);
}

}  // namespace
