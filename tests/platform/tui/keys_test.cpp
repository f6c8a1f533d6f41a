// Key translation: what curses reports to the action on the model.
#include <gtest/gtest.h>

#include "platform/tui/colors.h"
#include "platform/tui/keys.h"
#include "platform/tui/terminal.h"

namespace {

using tui::TAction;
using tui::TKeyAction;
using tui::TKeyInput;
namespace kc = tui::keycode;

// An input is a code, a flag for a curses function key and a flag for Alt. The second is needed
// because the number ranges overlap: curses' KEY_DOWN is 258, which is also the character U+0102.
TEST(TranslateKey, Table) {
  // Ctrl with a letter arrives as the letter's place in the alphabet: C is 3, L is 12 and W is 23.
  // Alt with a letter expects lower case, the form AcceleratorOf returns, so the two can be
  // compared directly. Alt-Up and Alt-Down give the same action, which makes OpenList a toggle.
  struct {
    const char* what;
    TKeyInput in;
    TKeyAction out;
  } cases[] = {
      {"Tab moves on", {'\t', false, false}, {TAction::NextControl}},
      {"Shift-Tab moves back", {kc::kBackTab, true, false}, {TAction::PrevControl}},
      {"arrows", {kc::kUp, true, false}, {TAction::Up}},
      {"down", {kc::kDown, true, false}, {TAction::Down}},
      {"Alt-Down drops a list", {kc::kDown, true, true}, {TAction::OpenList}},
      {"Alt-Up closes it again", {kc::kUp, true, true}, {TAction::OpenList}},
      {"F4 drops a list", {kc::F(4), true, false}, {TAction::OpenList}},
      {"Alt-F4 closes the window", {kc::F(4), true, true}, {TAction::CloseWindow}},
      {"page keys", {kc::kNextPage, true, false}, {TAction::PageDown}},
      {"page up", {kc::kPrevPage, true, false}, {TAction::PageUp}},
      {"Shift-Up extends a selection", {kc::kShiftUp, true, false}, {TAction::ExtendUp}},
      {"Shift-Down", {kc::kShiftDown, true, false}, {TAction::ExtendDown}},
      {"Home", {kc::kHome, true, false}, {TAction::Home}},
      {"End", {kc::kEnd, true, false}, {TAction::End}},
      {"Enter as CR", {'\r', false, false}, {TAction::Enter}},
      {"Enter as LF", {'\n', false, false}, {TAction::Enter}},
      {"keypad Enter", {kc::kEnter, true, false}, {TAction::Enter}},
      {"Esc is command 2", {27, false, false}, {TAction::Cancel}},
      {"Space keeps its character for edits", {' ', false, false}, {TAction::Space, U' '}},
      {"F10 opens the menu", {kc::F(10), true, false}, {TAction::Menu}},
      {"Alt+letter is an accelerator, lower case", {'F', false, true}, {TAction::Accelerator, U'f'}},
      {"Alt+digit", {'1', false, true}, {TAction::Accelerator, U'1'}},
      {"a letter is typed", {'a', false, false}, {TAction::Char, U'a'}},
      {"a kanji from the input method is typed", {0x6F22, false, false}, {TAction::Char, U'漢'}},
      {"Backspace as DEL", {127, false, false}, {TAction::Backspace}},
      {"Backspace key", {kc::kBackspace, true, false}, {TAction::Backspace}},
      {"Delete", {kc::kDelete, true, false}, {TAction::Delete}},
      {"F6 raises the next window", {kc::F(6), true, false}, {TAction::NextWindow}},
      {"F7 moves the window", {kc::F(7), true, false}, {TAction::MoveWindow}},
      {"Ctrl-W closes", {23, false, false}, {TAction::CloseWindow}},
      {"Ctrl-C closes the program", {3, false, false}, {TAction::Interrupt}},
      {"Ctrl-L redraws", {12, false, false}, {TAction::Redraw}},
      {"resize", {kc::kResize, true, false}, {TAction::Resize}},
      {"mouse", {kc::kMouse, true, false}, {TAction::Mouse}},
      {"other control characters do nothing", {1, false, false}, {TAction::None}},
      {"unknown function keys do nothing", {kc::F(2), true, false}, {TAction::None}},
  };
  // A failing row does not stop the loop, and its label tells which one it was.
  for (const auto& c : cases) EXPECT_EQ(tui::TranslateKey(c.in), c.out) << c.what;
}

// The indices follow the terminal's order, red 1 and blue 4, with the bright form 8 higher. Red
// 200 is 55 away from 255 but 72 from 128, so it becomes 9. With 8 colours there is no bright half
// and it falls back to 1.
TEST(NearestColor, MapsWindowColoursOntoThePalette) {
  struct {
    const char* what;
    owl::TColor color;
    int colors;
    int index;
  } cases[] = {
      {"the settings' default background is light grey", owl::Rgb(176, 179, 176), 16, 7},
      {"white", owl::Rgb(250, 250, 250), 16, 15},
      {"a bright red nearer 255 than 128", owl::Rgb(200, 0, 0), 16, 9},
      {"with 8 colours the same red is the dark one", owl::Rgb(200, 0, 0), 8, 1},
      {"dark blue", owl::Rgb(0, 0, 100), 16, 4},
      {"black", owl::Rgb(0, 0, 0), 16, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(owl::NearestColor(c.color, c.colors), c.index) << c.what;
  // Text has to stand out from its background: black on light grey, bright white on dark blue.
  EXPECT_EQ(tui::TextColorOn(7), 0);
  EXPECT_EQ(tui::TextColorOn(4), 15);
}

}  // namespace

namespace {

// An empty result means the program can start; otherwise the string is the message for the user.
// The smallest size, 80 by 24, is itself accepted.
TEST(StartProblem, RefusesTerminalsThatCannotShowTheProgram) {
  EXPECT_FALSE(tui::StartProblem("UTF-8", 80, 24));
  EXPECT_FALSE(tui::StartProblem("UTF-8", 200, 60));
  // This is the name the C library on Linux gives for plain ASCII in the C locale, a common case
  // when no locale is set.
  auto encoding = tui::StartProblem("ANSI_X3.4-1968", 80, 24);
  // The check must stop the test here, as the lines below read through the optional.
  ASSERT_TRUE(encoding);
  // The message names both the encoding that is needed and the one that was found.
  EXPECT_NE(encoding->find("UTF-8"), std::string::npos);
  EXPECT_NE(encoding->find("ANSI_X3.4-1968"), std::string::npos);
  // One column short is enough to be refused, and the message states the actual size. The last
  // check does the same for one row.
  auto narrow = tui::StartProblem("UTF-8", 79, 24);
  ASSERT_TRUE(narrow);
  EXPECT_NE(narrow->find("79x24"), std::string::npos);
  EXPECT_TRUE(tui::StartProblem("UTF-8", 80, 23));
}

}  // namespace
