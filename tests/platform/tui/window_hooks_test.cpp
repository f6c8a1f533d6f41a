// What a window of its own asks of the front-end: keys of its accelerator table before the focused
// control, its own menu on the menu bar, the whole screen when shown maximized, and clicks on its
// surface with either button.
#include <gtest/gtest.h>

#include <vector>

#include "platform/owl/controls.h"
#include "platform/owl/user_input.h"
#include "tui_fixture.h"

namespace {

using owl::TControlKind;
using tui::TAction;
using tui_test::TDemoScreen;

// kPage, kNext and kMenuItem belong to no control: they arrive only as commands from the
// accelerator table or the menu. kButton is both a control id and the command its press sends.
enum : int { kList = 101, kButton = 102, kPage = 500, kNext = 501, kMenuItem = 502 };

owl::TDialogTemplate ReaderLikeTemplate() {
  owl::TDialogTemplate t;
  t.name = "HOOKS";
  t.caption = "読む";
  t.width = 200;
  t.height = 96;
  t.controls = {
      {kList, TControlKind::ListBox, "", {4, 4, 196, 60}, owl::CS_TABSTOP | owl::CS_MULTIPLE | owl::CS_NOTIFY},
      {-1, TControlKind::Static, "見出し", {4, 64, 60, 72}, 0},
      {kButton, TControlKind::Button, "押す(&P)", {4, 76, 60, 90}, owl::CS_TABSTOP},
  };
  return t;
}

// Each response-table handler appends to a vector, so a test compares the whole sequence: a
// missing, extra or misrouted event fails the comparison, as does a wrong order.
class TRecordingDialog : public owl::TDialog {
 public:
  TRecordingDialog() : owl::TDialog(nullptr, ReaderLikeTemplate()) {}
  std::vector<int> commands;
  std::vector<int> clicks;  // 1 left, 2 right
  void Page() { commands.push_back(kPage); }
  void Next() { commands.push_back(kNext); }
  void Button() { commands.push_back(kButton); }
  void Item() { commands.push_back(kMenuItem); }
  void Left() { clicks.push_back(1); }
  void Right() { clicks.push_back(2); }
  DECLARE_RESPONSE_TABLE(TRecordingDialog);
};
DEFINE_RESPONSE_TABLE(TRecordingDialog, owl::TDialog,
    EV_COMMAND(kPage, TRecordingDialog::Page),
    EV_COMMAND(kNext, TRecordingDialog::Next),
    EV_COMMAND(kButton, TRecordingDialog::Button),
    EV_COMMAND(kMenuItem, TRecordingDialog::Item),
    EV_WM_LBUTTONDOWN(TRecordingDialog::Left),
    EV_WM_RBUTTONDOWN(TRecordingDialog::Right));

struct THooks {
  THooks() {
    dialog.Create();
    // The first field tells a virtual key code (true) from a typed character (false). Two keys
    // share kPage, so PageDown followed by Space records kPage twice.
    dialog.SetAccelerators({{true, owl::VK_NEXT, kPage}, {true, owl::VK_SPACE, kPage}, {false, 'n', kNext}});
    owl::TListBox list(&dialog, kList);
    // Two of the rows begin with "n", so an "n" that reached the list's type-to-find would have a
    // row to land on.
    for (const char* row : {"new", "next", "old"}) list.AddString(row);
    s.app.Activate(&dialog);
    owl::TUserInput::Focus(dialog, kList);
  }
  // Members are constructed in this order and destroyed in reverse: the application is set up
  // before the dialog exists and outlives it.
  TDemoScreen s;
  TRecordingDialog dialog;
};

TEST(WindowHooks, TableKeysGoBeforeTheFocusedListButNotBeforeAButtonsSpace) {
  THooks h;
  EXPECT_TRUE(h.s.Key(TAction::Char, U'n'));  // not the list's type-to-find
  EXPECT_TRUE(h.s.Key(TAction::PageDown));
  EXPECT_TRUE(h.s.Key(TAction::Space));       // not the list's toggle
  EXPECT_EQ(h.dialog.commands, (std::vector<int>{kNext, kPage, kPage}));
  // The caret is still unset after all three keys, which shows that the table consumed them before
  // the list could act.
  EXPECT_EQ(h.dialog.Control(kList)->caret, -1);
  EXPECT_TRUE(h.s.Key(TAction::Down));        // keys outside the table still reach the list
  EXPECT_EQ(h.dialog.Control(kList)->caret, 0);

  owl::TUserInput::Focus(h.dialog, kButton);
  // Dropping the earlier commands leaves only what arrives while the button has focus.
  h.dialog.commands.clear();
  EXPECT_TRUE(h.s.Key(TAction::Space));       // the focused button's press
  EXPECT_TRUE(h.s.Key(TAction::Char, U'n'));
  // Space is in the table for kPage, yet kButton is recorded; "n", which the button has no use
  // for, still goes through the table.
  EXPECT_EQ(h.dialog.commands, (std::vector<int>{kButton, kNext}));
}

TEST(WindowHooks, TheActiveWindowsMenuIsOnTheMenuBar) {
  THooks h;
  h.dialog.SetMenu(owl::TMenu({owl::TMenuItem::Popup("道具(&T)", {owl::TMenuItem::Command("印(&M)", kMenuItem)})}));
  EXPECT_TRUE(tui_test::Shows(h.s.Row(0), u8"道具(T)")) << h.s.Screen();
  EXPECT_TRUE(h.s.Key(TAction::Accelerator, U't'));  // no control has T: the menu opens
  EXPECT_TRUE(h.s.Key(TAction::Enter));
  EXPECT_EQ(h.dialog.commands, (std::vector<int>{kMenuItem}));
  h.s.app.Activate(h.s.app.MainWindow());
  EXPECT_TRUE(tui_test::Shows(h.s.Row(0), u8"ファイル")) << h.s.Screen();
}

TEST(WindowHooks, AMaximizedWindowFillsTheScreenUnderTheMenuBar) {
  THooks h;
  h.dialog.Show(owl::SW_SHOWMAXIMIZED);
  h.s.script.layout.Compute(h.s.app, h.s.script.view, 100, 30);
  const tui::TWindowPlace* p = h.s.script.layout.Find(&h.dialog);
  ASSERT_NE(p, nullptr);
  // Row 0 is left to the menu bar, so 30 rows give a height of 29 from y = 1. The client area
  // starts one cell further in on both axes, at (1, 2).
  EXPECT_EQ(p->outer, (tui::TCellRect{0, 1, 100, 29}));
  EXPECT_EQ(p->client.x, 1);
  EXPECT_EQ(p->client.y, 2);
  // Key computes the layout again at the fixture's own 80 by 24, so what p points to should not be
  // relied on after this call.
  EXPECT_FALSE(h.s.Key(TAction::MoveWindow));  // it cannot be moved
}

TEST(WindowHooks, ClicksOnTheSurfaceOrAStaticReachTheWindowWithTheirButton) {
  THooks h;
  h.s.script.layout.Compute(h.s.app, h.s.script.view, 80, 24);
  const tui::TWindowPlace* p = h.s.script.layout.Find(&h.dialog);
  ASSERT_NE(p, nullptr);
  // Both rectangles are copies, so they stay usable although each click recomputes the layout.
  const tui::TCellRect label = p->ControlRect(*h.dialog.Control(-1));
  const tui::TCellRect list = p->ControlRect(*h.dialog.Control(kList));
  // The fixture's Mouse has no parameter for the button, so the event is built here with its right
  // flag set.
  const auto click = [&](int x, int y, bool right) {
    h.s.script.layout.Compute(h.s.app, h.s.script.view, 80, 24);
    tui::TMouseEvent e{x, y, tui::TMouseEvent::Click};
    e.right = right;
    return tui::TInput::Mouse(h.s.app, h.s.script.view, h.s.script.layout, e);
  };
  EXPECT_TRUE(click(label.x, label.y, false));
  EXPECT_TRUE(click(label.x, label.y, true));
  EXPECT_TRUE(click(list.x, list.y, true));  // a right click on the list: the list ignores it
  // Three clicks were handled but only the two on the label are recorded: the right click on the
  // list did not pass through to the window.
  EXPECT_EQ(h.dialog.clicks, (std::vector<int>{1, 2}));
  EXPECT_FALSE(h.dialog.Control(kList)->items[0].selected);
}

}  // namespace
