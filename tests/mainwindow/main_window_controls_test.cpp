// What a member sees of the started main window in each size class: its buttons, radios and toggle
// by their labels, the labels the five mode buttons show in each mode, and the menu bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "mainwindow/main_window_fixture.h"

namespace {

using owl::TControlKind;
using testsupport::TMainWindowTest;

// Starts the main window and reads its controls and menu as a member would find them, by label and
// title more than by number. The first test restarts the program with a different font size in
// each round and expects the same controls each time. The second clicks through the modes and
// compares the five shared buttons and the status line. The third searches the menu bar for the
// popup that holds a given command.
class MainWindowControlsTest : public TMainWindowTest {
 protected:
  // Gives the first control with exactly this text, or null. The pointer leads into the window's
  // own control list, so it must not be kept across another Start.
  const owl::TControlState* Labelled(const std::string& label) {
    const auto& controls = Main().Controls();
    const auto c = std::find_if(controls.begin(), controls.end(), [&](const auto& c) { return c.text == label; });
    return c == controls.end() ? nullptr : &*c;
  }
  std::vector<std::string> ModeLabels() {
    std::vector<std::string> labels;
    // The ids are listed by key, &1 to &5, which is not their numeric order; the expected label
    // lists depend on this order.
    for (int id : {162, 161, 113, 114, 163}) labels.push_back(Main().Control(id)->text);
    return labels;
  }
};

TEST_F(MainWindowControlsTest, EverySizeClassShowsTheSameControls) {
  const struct {
    const char* label;
    TControlKind kind;
  } controls[] = {
      {"TOP(&T)", TControlKind::Button},       {"巡回(&A)", TControlKind::Button},
      {"閲覧(&B)", TControlKind::Button},      {"設定(&S)", TControlKind::Button},
      {"メール(&M)", TControlKind::Button},    {"LIB補足(&L)", TControlKind::Button},
      {"ＭＯＫ(&P)", TControlKind::Button},    {"&ID SEL", TControlKind::Button},
      {"S&ETUP", TControlKind::Button},        {"LOGINのみ", TControlKind::RadioButton},
      {"LOGOUTせず", TControlKind::RadioButton}, {"通常巡回", TControlKind::RadioButton},
      {"TCP/IP", TControlKind::RadioButton},   {"高速回線", TControlKind::RadioButton},
      {"中速回線", TControlKind::RadioButton}, {"低速回線", TControlKind::RadioButton},
      {"MOK処理", TControlKind::RadioButton},  {"個人ID", TControlKind::RadioButton},
      {"業務ID", TControlKind::RadioButton},
  };
  // The three font sizes select the size classes. Start drops the previous application, so each
  // round looks at a newly built window.
  for (const char* point : {"-13", "-14", "-17"}) {
    SCOPED_TRACE(point);
    WriteSettings({}, std::string("[FONT]\r\nfont1_point=") + point + "\r\n\r\n");
    Start();
    for (const auto& c : controls) {
      const owl::TControlState* control = Labelled(c.label);
      // The check has to end the test here, since the next lines read through the pointer. Labels
      // are converted to UTF-8 for the failure text.
      ASSERT_NE(control, nullptr) << cp932::ToUtf8(c.label);
      EXPECT_EQ(control->kind, c.kind) << cp932::ToUtf8(c.label);
      EXPECT_TRUE(control->visible && control->enabled) << cp932::ToUtf8(c.label);
    }
    // The main list takes several rows at once; the mode buttons and the status line are there.
    ASSERT_NE(Main().Control(101), nullptr);
    EXPECT_TRUE(Main().Control(101)->style & owl::CS_MULTIPLE);
    EXPECT_EQ(ModeLabels().size(), 5u);
    EXPECT_EQ(Status(), "閲覧モード　全フォーラムリスト");
  }
}

TEST_F(MainWindowControlsTest, ModeButtonsShowTheLabelsOfTheMode) {
  WriteSettings({});
  Start();
  const struct {
    int modeButton;
    std::vector<std::string> labels;
    const char* status;
  } modes[] = {
      {105, {"巡回１(&1)", "巡回２(&2)", "巡回３(&3)", "巡回４(&4)", "直ちに巡回(&5)"}, "巡回モード　全リスト"},
      {106, {"設定１(&1)", "設定２(&2)", "設定３(&3)", "設定４(&4)", "全リスト(&5)"}, "設定モード　全フォーラムリスト"},
      {104, {"リスト更新(&1)", "未読(&2)", "最新(&3)", "全部(&4)", "ライブラリ(&5)"}, "閲覧モード　全フォーラムリスト"},
  };
  // The window starts in browsing mode, so patrol, setup and browsing in this order make every
  // click a real change of mode, the last one back to the start.
  for (const auto& m : modes) {
    SCOPED_TRACE(m.modeButton);
    Click(m.modeButton);
    EXPECT_EQ(ModeLabels(), m.labels);
    EXPECT_EQ(Status(), m.status);
  }
}

TEST_F(MainWindowControlsTest, MenuBarHoldsThePopupsAndTheCommandsTheWindowDrives) {
  WriteSettings({});
  Start();
  const owl::TMenu* menu = Frame().Menu();
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> popups;
  for (const owl::TMenuItem& item : menu->Items()) popups.push_back(item.title);
  EXPECT_EQ(popups, (std::vector<std::string>{"&F:ログ処理", "&L:ログ切替", "&S:サービス", "&T:ツール", "&R:記録",
                                              "&H:ヘルプ"}));
  // Where a member finds what the window itself acts on: quitting, the log months, the title agent.
  const auto popupOf = [&](int command) -> std::string {
    for (const owl::TMenuItem& popup : menu->Items())
      for (const owl::TMenuItem& item : popup.popup)
        if (item.command == command) return popup.title;
    return "";
  };
  EXPECT_EQ(popupOf(306), "&F:ログ処理");
  EXPECT_EQ(menu->FindItem(306)->title, "&X:終了");
  EXPECT_EQ(popupOf(355), "&L:ログ切替");
  // The twelve months take the commands 343 to 354, right before 355.
  for (int command = 343; command <= 354; ++command) EXPECT_EQ(popupOf(command), "&L:ログ切替") << command;
  EXPECT_EQ(popupOf(377), "&T:ツール");
}

}  // namespace
