// The front-end on the demo frame: what it draws, and what keys and the mouse do to the model.
#include <gtest/gtest.h>

#include "platform/owl/controls.h"
#include "platform/owl/user_input.h"
#include "tui_fixture.h"

namespace {

using tui::TAction;
using tui_test::Shows;
using tui_test::TDemoScreen;
using namespace tui_demo;

TEST(Screen, DrawsMenuBarCaptionAndControls) {
  TDemoScreen s;
  std::string screen = s.Screen();
  std::string bar = s.grid.RowText(0);
  EXPECT_TRUE(Shows(bar, u8"F:ファイル")) << screen;
  EXPECT_TRUE(Shows(bar, u8"MOKTUR デモ")) << screen;
  EXPECT_TRUE(Shows(screen, u8"押した回数: 0")) << screen;
  EXPECT_TRUE(Shows(screen, u8"[ ] 確認(K)")) << screen;
  EXPECT_TRUE(Shows(screen, u8"[ 押す(P) ]")) << screen;
  EXPECT_TRUE(Shows(screen, u8"< OK >")) << screen;  // the default button
  EXPECT_TRUE(Shows(screen, u8"├───三番 ★")) << screen;
  EXPECT_TRUE(Shows(screen, u8"赤")) << screen;
  // The accelerator letter is underlined, its & not drawn.
  EXPECT_FALSE(Shows(screen, u8"&")) << screen;
}

TEST(Screen, TabMovesFocusAndSpacePressesTheButton) {
  TDemoScreen s;
  EXPECT_EQ(s.Dialog().FocusId(), kName);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.Key(TAction::NextControl));
  EXPECT_EQ(s.Dialog().FocusId(), kPress);
  s.Screen();
  // The focused button is drawn in the focus role: "[ 押す(P) ]" starts at column 44 of row 4.
  EXPECT_EQ(s.grid.At(44, 4).role, tui::TRole::Focus);
  EXPECT_TRUE(s.Key(TAction::Space));
  EXPECT_TRUE(s.Key(TAction::Enter));  // Enter presses the focused button
  EXPECT_EQ(s.Dialog().Presses(), 2);
  EXPECT_TRUE(Shows(s.Screen(), u8"押した回数: 2"));
  // Shift-Tab goes back; from the first control it wraps to the last.
  EXPECT_TRUE(s.Key(TAction::PrevControl));
  EXPECT_EQ(s.Dialog().FocusId(), kCheck);
  EXPECT_TRUE(s.Key(TAction::Space));
  EXPECT_EQ(s.Control(kCheck).check, 1);
  for (int i = 0; i < 3; ++i) s.Key(TAction::PrevControl);
  EXPECT_EQ(s.Dialog().FocusId(), owl::IDCANCEL);
}

TEST(Screen, ListCaretSelectionMarkAndScrolling) {
  TDemoScreen s;
  s.Key(TAction::NextControl);
  ASSERT_EQ(s.Dialog().FocusId(), kList);
  s.Key(TAction::Down);  // a list without a caret starts at its first row
  EXPECT_EQ(s.Control(kList).caret, 0);
  s.Key(TAction::Down);
  s.Key(TAction::Down);
  const owl::TControlState& list = s.Control(kList);
  EXPECT_EQ(list.caret, 2);
  EXPECT_FALSE(list.items[2].selected);  // a multiple-selection list moves the caret only
  s.Key(TAction::Space);
  EXPECT_TRUE(list.items[2].selected);
  // Row 2 of the list: the caret mark, the selection mark, the text.
  EXPECT_TRUE(Shows(s.Row(8), u8">*├───三番 ★")) << s.Screen();
  s.Key(TAction::End);
  EXPECT_EQ(list.caret, 11);
  EXPECT_LE(list.top, 11);
  EXPECT_GT(list.top + 10, 11);
  s.Key(TAction::Home);
  EXPECT_EQ(list.caret, 0);
  EXPECT_EQ(list.top, 0);
}

TEST(Screen, ScaledWindowKeepsTheCaretInTheRowsItShows) {
  TDemoScreen s;
  s.script.rows = 12;  // the 20-row dialog shrinks to 11 rows: the list shows 5 rows, not 10
  s.Key(TAction::NextControl);
  s.Key(TAction::PageDown);
  s.Key(TAction::PageDown);
  const owl::TControlState& list = s.Control(kList);
  s.script.layout.Compute(s.app, s.script.view, 80, 12);
  int shown = tui::ShownRows(*s.script.layout.Find(&s.Dialog()), list);
  EXPECT_LT(shown, 10);
  EXPECT_GE(list.caret, list.top);
  EXPECT_LT(list.caret, list.top + shown);
}

TEST(Screen, TypedUtf8BecomesCp932AndWhatCp932CannotHoldIsRefused) {
  TDemoScreen s;
  ASSERT_EQ(s.Dialog().FocusId(), kName);
  EXPECT_TRUE(s.Key(TAction::Char, U'漢'));
  EXPECT_TRUE(tui::TInput::TypeUtf8(s.app, s.script.view, tui_test::U8(u8"字カナ")));
  EXPECT_EQ(s.Control(kName).text, "漢字カナ");
  EXPECT_FALSE(s.Key(TAction::Char, 0x1F600));  // an emoji: no such character in CP932
  EXPECT_FALSE(tui::TInput::TypeUtf8(s.app, s.script.view, "\xED\x95\x9C"));  // a hangul syllable
  EXPECT_EQ(s.Control(kName).text, "漢字カナ");
  // Backspace and the cursor work by characters, never half of one.
  s.Key(TAction::Backspace);
  EXPECT_EQ(s.Control(kName).text, "漢字カ");
  s.Key(TAction::Left);
  s.Key(TAction::Char, U'a');
  EXPECT_EQ(s.Control(kName).text, "漢字aカ");
  s.Key(TAction::Home);
  s.Key(TAction::Delete);
  EXPECT_EQ(s.Control(kName).text, "字aカ");
  // A full edit refuses more.
  s.Dialog().MutableControl(kName)->textLimit = 6;
  EXPECT_FALSE(s.Key(TAction::Char, U'漢'));
  EXPECT_EQ(s.Control(kName).text, "字aカ");
  EXPECT_TRUE(Shows(s.Screen(), u8"字aカ"));
}

TEST(Screen, PasswordEditShowsStars) {
  TDemoScreen s;
  ASSERT_TRUE(owl::TUserInput::Focus(s.Dialog(), kPassword));
  tui::TInput::TypeUtf8(s.app, s.script.view, "secret");
  EXPECT_EQ(s.Control(kPassword).text, "secret");
  std::string screen = s.Screen();
  EXPECT_TRUE(Shows(screen, u8"******")) << screen;
  EXPECT_FALSE(Shows(screen, u8"secret")) << screen;
}

TEST(Screen, ComboListOpensOnEnterAndAltDown) {
  TDemoScreen s;
  ASSERT_TRUE(owl::TUserInput::Focus(s.Dialog(), kCombo));
  EXPECT_TRUE(s.Key(TAction::Enter));
  EXPECT_TRUE(s.Control(kCombo).dropped);
  EXPECT_TRUE(Shows(s.Screen(), u8"緑"));
  s.Key(TAction::Down);
  s.Key(TAction::Enter);
  EXPECT_FALSE(s.Control(kCombo).dropped);
  EXPECT_EQ(s.Control(kCombo).text, "緑");
  s.Key(TAction::OpenList);
  EXPECT_TRUE(s.Control(kCombo).dropped);
  s.Key(TAction::Down);
  s.Key(TAction::Cancel);  // Esc closes the list and keeps the choice
  EXPECT_FALSE(s.Control(kCombo).dropped);
  EXPECT_EQ(s.Control(kCombo).text, "緑");
  s.Key(TAction::Down);  // a closed list steps its choice
  EXPECT_EQ(s.Control(kCombo).text, "青");
}

TEST(Screen, MenuOpensRunsCommandsAndRefusesGreyedItems) {
  TDemoScreen s;
  EXPECT_TRUE(s.Key(TAction::Menu));
  EXPECT_TRUE(Shows(s.Screen(), u8"P:押す"));
  EXPECT_TRUE(s.Key(TAction::Enter));
  EXPECT_EQ(s.Dialog().Presses(), 1);
  EXPECT_FALSE(s.script.view.menu.open);
  // Down skips the separator to the greyed item, which Enter refuses.
  s.Key(TAction::Menu);
  s.Key(TAction::Down);
  EXPECT_EQ(s.script.view.menu.path, (std::vector<int>{0, 2}));
  EXPECT_FALSE(s.Key(TAction::Enter));
  EXPECT_EQ(s.Dialog().Presses(), 1);
  s.Key(TAction::Cancel);
  EXPECT_FALSE(s.script.view.menu.open);
  // Alt+H: no control has it, so it opens the menu's H popup, with its check mark.
  EXPECT_TRUE(s.Key(TAction::Accelerator, U'h'));
  EXPECT_EQ(s.script.view.menu.path[0], 1);
  EXPECT_TRUE(Shows(s.Screen(), u8"\u2713 A:デモについて"));
  s.Key(TAction::Cancel);
  // Alt+P belongs to a button, which wins over the menu.
  EXPECT_TRUE(s.Key(TAction::Accelerator, U'p'));
  EXPECT_EQ(s.Dialog().Presses(), 2);
  EXPECT_FALSE(s.script.view.menu.open);
  // The menu follows retitles and check marks that the program makes.
  s.app.MainWindow()->MutableMenu()->SetTitle(kPress, "&P:押す二");
  s.Key(TAction::Menu);
  EXPECT_TRUE(Shows(s.Screen(), u8"P:押す二"));
}

// A list window with a menu of its own, recording its commands.
class TMenuWindow : public owl::TWindow {
 public:
  TMenuWindow() : owl::TWindow(nullptr, "一覧") {
    SetMenu(owl::TMenu({owl::TMenuItem::Popup("&T:ツール", {owl::TMenuItem::Command("&B:予約", 700)})}));
  }
  void CmReserve() { ++reserved; }
  int reserved = 0;
  DECLARE_RESPONSE_TABLE(TMenuWindow);
};
DEFINE_RESPONSE_TABLE(TMenuWindow, owl::TWindow, EV_COMMAND(700, TMenuWindow::CmReserve));

TEST(Screen, TheActiveWindowsOwnMenuTakesTheMenuBar) {
  TDemoScreen s;
  TMenuWindow list;
  ASSERT_TRUE(list.Create());
  s.app.Activate(&list);
  EXPECT_TRUE(Shows(s.Row(0), u8"T:ツール"));
  EXPECT_FALSE(Shows(s.Row(0), u8"F:ファイル"));
  EXPECT_TRUE(s.Key(TAction::Menu));
  EXPECT_TRUE(s.Key(TAction::Enter));
  EXPECT_EQ(list.reserved, 1);
  EXPECT_TRUE(s.Key(TAction::Accelerator, U't'));  // Alt+letter opens its popups too
  EXPECT_TRUE(s.Key(TAction::Char, U'b'));
  EXPECT_EQ(list.reserved, 2);
  EXPECT_EQ(s.Dialog().Presses(), 0);
  // Back on the main window, its menu again.
  s.app.Activate(s.app.MainWindow());
  EXPECT_TRUE(Shows(s.Row(0), u8"F:ファイル"));
}

TEST(Screen, ASubmenuShowsOnlyWhileOpenAndEscapeTakesItOffTheScreen) {
  TDemoScreen s;
  owl::TMenuItem nested{"&N:入れ子...", 0, false, false, {owl::TMenuItem{"&A:贈呈", 601, false, false, {}}}};
  owl::TMenuItem top{"&S:サービス", 0, false, false, {owl::TMenuItem{"&F:ファイル", 600, false, false, {}}, nested}};
  s.app.MainWindow()->SetMenu(owl::TMenu({top}));
  s.Key(TAction::Menu);
  s.Key(TAction::Down);  // the item with the submenu is highlighted, not opened
  EXPECT_FALSE(Shows(s.Screen(), u8"A:贈呈"));
  s.Key(TAction::Right);
  EXPECT_TRUE(Shows(s.Screen(), u8"A:贈呈"));
  s.Key(TAction::Cancel);
  const std::string screen = s.Screen();
  EXPECT_FALSE(Shows(screen, u8"A:贈呈")) << screen;
  EXPECT_TRUE(Shows(screen, u8"N:入れ子"));
}

TEST(Screen, PopupTallerThanTheScreenScrollsWithItsHighlight) {
  TDemoScreen s;
  owl::TMenuItem tall{"&L:長い", 0, false, false, {}};
  for (int i = 0; i < 30; ++i) tall.popup.push_back(owl::TMenuItem{"項目" + std::to_string(i), 500 + i, false, false, {}});
  s.app.MainWindow()->SetMenu(owl::TMenu({tall}));
  s.Key(TAction::Menu);
  EXPECT_TRUE(Shows(s.Screen(), u8"項目0 "));
  s.Key(TAction::End);
  std::string screen = s.Screen();
  EXPECT_TRUE(Shows(screen, u8"項目29")) << screen;
  EXPECT_FALSE(Shows(screen, u8"項目0 ")) << screen;
  // A click on the last row shown chooses the item drawn there.
  s.script.layout.Compute(s.app, s.script.view, 80, 24);
  tui::TCellRect box = tui::PopupRect(*s.app.MainWindow()->Menu(), s.script.view.menu.path, 1, 80, 24);
  EXPECT_TRUE(s.Mouse(box.x + 2, box.Bottom() - 2));
  EXPECT_FALSE(s.script.view.menu.open);
}

TEST(Screen, MessageBoxTakesTheKeyboardUntilAnswered) {
  TDemoScreen s;
  s.script.keys = {{TAction::Menu}, {TAction::Enter}};  // refused under the box; Enter: the default はい
  EXPECT_TRUE(s.Key(TAction::Accelerator, U'q'));
  EXPECT_EQ(s.Control(kCounter).text, "答え: はい");
  ASSERT_FALSE(s.script.screens.empty());
  EXPECT_TRUE(Shows(s.script.screens[0], u8"？")) << s.script.screens[0];
  EXPECT_TRUE(Shows(s.script.screens[0], u8"続けますか?")) << s.script.screens[0];
  EXPECT_TRUE(Shows(s.script.screens[0], u8"< はい(Y) >")) << s.script.screens[0];
  EXPECT_EQ(s.Dialog().Presses(), 0);
  // A plain letter picks its button; Esc does nothing in a yes/no box, and a box whose input runs
  // dry answers No.
  s.script.keys = {{TAction::Char, U'n'}};
  s.Key(TAction::Accelerator, U'q');
  EXPECT_EQ(s.Control(kCounter).text, "答え: いいえ");
  s.script.keys = {{TAction::Cancel}};
  s.Key(TAction::Accelerator, U'q');
  EXPECT_EQ(s.Control(kCounter).text, "答え: いいえ");
  EXPECT_EQ(s.app.ModalDialog(), nullptr);
}

TEST(Screen, MouseClicksButtonsSelectsRowsAndScrolls) {
  TDemoScreen s;
  EXPECT_TRUE(s.Mouse(46, 4));  // on "[ 押す(P) ]"
  EXPECT_EQ(s.Dialog().Presses(), 1);
  EXPECT_TRUE(s.Mouse(6, 9));  // list row 3
  EXPECT_TRUE(s.Control(kList).items[3].selected);
  EXPECT_EQ(s.Dialog().FocusId(), kList);
  EXPECT_TRUE(s.Mouse(6, 9, tui::TMouseEvent::WheelDown));
  EXPECT_EQ(s.Control(kList).top, 2);  // 12 rows, 10 shown: the wheel stops at the end
  // A click in the edit puts the cursor under it: "漢字" starts at column 13 of row 4.
  owl::TUserInput::TypeText(s.Dialog(), kName, "漢字");
  EXPECT_TRUE(s.Mouse(15, 4));
  EXPECT_EQ(s.Dialog().FocusId(), kName);
  s.Key(TAction::Char, U'a');
  EXPECT_EQ(s.Control(kName).text, "漢a字");
  EXPECT_TRUE(s.Mouse(3, 0));  // the menu bar
  EXPECT_TRUE(s.script.view.menu.open);
  EXPECT_TRUE(s.Mouse(40, 20));  // elsewhere: closes it
  EXPECT_FALSE(s.script.view.menu.open);
}

TEST(Screen, AReleaseWithoutItsPressIsAClickAndAPressActsOnce) {
  // curses gives a press and release read at once as a release alone.
  TDemoScreen s;
  EXPECT_TRUE(s.Mouse(46, 4, tui::TMouseEvent::Release));
  EXPECT_EQ(s.Dialog().Presses(), 1);
  EXPECT_TRUE(s.Mouse(46, 4, tui::TMouseEvent::Press));
  EXPECT_TRUE(s.Mouse(46, 4, tui::TMouseEvent::Release));
  EXPECT_EQ(s.Dialog().Presses(), 2);
}

TEST(Screen, AFocusedListShowsTheCursorOnItsCaretRowOrItsFirstRow) {
  TDemoScreen s;
  s.Key(TAction::NextControl);
  ASSERT_EQ(s.Dialog().FocusId(), kList);
  auto cursor = [&s] {
    s.script.layout.Compute(s.app, s.script.view, 80, 24);
    tui::TCellGrid grid;
    return tui::TPainter(16).Paint(s.app, s.script.view, s.script.layout, grid);
  };
  s.script.layout.Compute(s.app, s.script.view, 80, 24);
  tui::TCellRect r = s.script.layout.Find(&s.Dialog())->ControlRect(s.Control(kList));
  EXPECT_EQ(cursor(), (owl::TPoint{r.x, r.y}));  // no caret yet
  s.Key(TAction::Down);
  s.Key(TAction::Down);
  EXPECT_EQ(cursor(), (owl::TPoint{r.x, r.y + 1}));
  owl::TListBox(&s.Dialog(), kList).ClearList();
  EXPECT_EQ(cursor(), (owl::TPoint{r.x, r.y}));  // an empty list still shows where the focus is
}

TEST(Screen, ModelessWindowsRaiseMoveAndClose) {
  TDemoScreen s;
  owl::TDialog extra(nullptr, "DEMO_1");
  extra.SetCaption("二つ目");
  ASSERT_TRUE(extra.Create());
  s.app.Activate(&extra);
  std::string screen = s.Screen();
  EXPECT_TRUE(Shows(screen, u8"二つ目")) << screen;
  s.script.layout.Compute(s.app, s.script.view, 80, 24);
  int x = s.script.layout.Find(&extra)->outer.x;
  EXPECT_TRUE(s.Key(TAction::MoveWindow));
  EXPECT_TRUE(s.Key(TAction::Left));
  EXPECT_TRUE(s.Key(TAction::Enter));
  s.script.layout.Compute(s.app, s.script.view, 80, 24);
  EXPECT_EQ(s.script.layout.Find(&extra)->outer.x, x - 1);
  // F6 raises the main window; keys then go to it.
  EXPECT_TRUE(s.Key(TAction::NextWindow));
  EXPECT_EQ(s.app.ActiveWindow(), s.app.MainWindow());
  EXPECT_TRUE(s.Key(TAction::NextWindow));
  EXPECT_EQ(s.app.ActiveWindow(), &extra);
  EXPECT_TRUE(s.Key(TAction::CloseWindow));
  EXPECT_FALSE(extra.IsWindow());
  EXPECT_TRUE(s.app.MainWindow()->IsWindow());
}

TEST(Screen, EscapeEndsTheDemo) {
  TDemoScreen s;
  EXPECT_TRUE(s.Key(TAction::Cancel));
  s.app.RunUntilIdle();
  EXPECT_FALSE(s.app.MainWindow()->IsWindow());
}

}  // namespace
