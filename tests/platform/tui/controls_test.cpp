// The control kinds the demo does not hold: group box, multi-line edit, scroll bar, simple combo box
// and the picture area, drawn and driven in a dialog with a lent template.
#include <gtest/gtest.h>

#include "platform/owl/controls.h"
#include "platform/owl/user_input.h"
#include "platform/tui/picture_frames.h"
#include "tui_fixture.h"

namespace {

using owl::TControlKind;

// The rectangle holds left, top, right and bottom edges in dialog units, not a width and height. A
// control made without a style is no tab stop.
owl::TControlTemplate ControlAt(int id, TControlKind kind, std::string text, owl::TRect rect, unsigned style = 0) {
  return owl::TControlTemplate{id, kind, std::move(text), rect, style};
}
using tui::TAction;
using tui_test::Shows;
using tui_test::TDemoScreen;

enum : int { kGroup = 200, kMemo = 201, kBar = 202, kSimple = 203, kPicture = 204, kExtended = 205 };

// At full size a column is 4 units and a row is 8, so the client of 240 by 96 units takes 60 by 12
// cells.
owl::TDialogTemplate KindsTemplate() {
  owl::TDialogTemplate t;
  t.name = "KINDS";
  t.caption = "部品";
  t.width = 240;
  t.height = 96;
  // The order counts: the memo is the first control with CS_TABSTOP, so it has the focus once the
  // dialog is active, and the memo test starts typing without setting it.
  t.controls = {
      ControlAt(kGroup, TControlKind::GroupBox, "枠(&W)", {4, 0, 236, 92}),
      ControlAt(kMemo, TControlKind::Edit, "", {8, 8, 120, 40}, owl::CS_TABSTOP | owl::CS_MULTILINE | owl::CS_WANTRETURN),
      ControlAt(kBar, TControlKind::ScrollBar, "", {124, 8, 128, 56}, owl::CS_TABSTOP),
      ControlAt(kSimple, TControlKind::ComboBox, "", {136, 8, 232, 48}, owl::CS_TABSTOP | owl::CS_SIMPLE),
      ControlAt(kPicture, TControlKind::Picture, "", {8, 48, 40, 80}),
      ControlAt(kExtended, TControlKind::ListBox, "", {136, 56, 232, 88}, owl::CS_TABSTOP | owl::CS_EXTENDED),
  };
  return t;
}

// The screen is declared before the dialog, so the application exists when the dialog is created
// and outlives it at the end.
struct TKinds {
  TKinds() : dialog(nullptr, KindsTemplate()) {
    dialog.Create();
    s.app.Activate(&dialog);
    // The wrappers die with this constructor, yet the tests still see the rows: the strings live
    // in the dialog's control, found by its id.
    owl::TComboBox combo(&dialog, kSimple);
    combo.AddString("いち");
    combo.AddString("に");
    owl::TListBox list(&dialog, kExtended);
    for (const char* row : {"a", "b", "c", "d", "e"}) list.AddString(row);
  }
  TDemoScreen s;
  owl::TDialog dialog;
};

TEST(Controls, GroupBoxPictureAndSimpleComboAreDrawn) {
  TKinds k;
  // A temporary wrapper is enough here too, as the frame number stays with the control until the
  // next SetFrame.
  owl::TPictureArea(&k.dialog, kPicture).SetFrame(5);
  std::string screen = k.s.Screen();
  EXPECT_TRUE(Shows(screen, u8"┌ 枠(W) ─")) << screen;
  EXPECT_TRUE(Shows(screen, u8"いち")) << screen;  // a simple combo shows its list
  EXPECT_TRUE(Shows(screen, u8"@")) << screen;     // the animation's head
  owl::TPictureArea(&k.dialog, kPicture).SetFrame(tui::kIdlePicture);
  EXPECT_FALSE(Shows(k.s.Screen(), u8"@"));
}

// The arguments are the frame number, then columns and rows: frame 33 has a top row of 8
// characters and frame 32 has 4 rows. Frame 1 starts with the head in the top left corner.
TEST(Controls, PictureFramesMoveRoundTheEdge) {
  std::vector<std::string> first = tui::PictureFrame(1, 8, 4);
  std::vector<std::string> later = tui::PictureFrame(9, 8, 4);
  EXPECT_EQ(first[0][0], '@');
  EXPECT_NE(first, later);
  EXPECT_EQ(tui::PictureFrame(33, 8, 4)[0], "+      +");
  EXPECT_EQ(tui::PictureFrame(32, 8, 4).size(), 4u);
}

// CS_WANTRETURN lets Enter break the line instead of reaching a default button. The break is
// stored as the two bytes CR LF, but the cursor and Backspace treat it as one step.
TEST(Controls, MultiLineEditTakesLineBreaksAndMovesByLines) {
  TKinds k;
  ASSERT_EQ(k.dialog.FocusId(), kMemo);
  k.s.Key(TAction::Char, U'上');
  k.s.Key(TAction::Enter);
  k.s.Key(TAction::Char, U'下');
  EXPECT_EQ(k.dialog.Control(kMemo)->text, "上\r\n下");
  k.s.Key(TAction::Up);
  k.s.Key(TAction::End);
  k.s.Key(TAction::Char, U'x');
  EXPECT_EQ(k.dialog.Control(kMemo)->text, "上x\r\n下");
  k.s.Key(TAction::Down);
  k.s.Key(TAction::Home);
  k.s.Key(TAction::Backspace);  // the line break goes as a whole
  EXPECT_EQ(k.dialog.Control(kMemo)->text, "上x下");
}

// Reads the selection flags from the model, not from the screen, and gives the row numbers in
// ascending order.
std::vector<int> Selected(const owl::TDialog& d) {
  std::vector<int> rows;
  const auto& items = d.Control(kExtended)->items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].selected) rows.push_back(static_cast<int>(i));
  }
  return rows;
}

TEST(Controls, ExtendedListArrowsSelectAndShiftArrowsExtend) {
  TKinds k;
  ASSERT_TRUE(owl::TUserInput::Focus(k.dialog, kExtended));
  // Two presses end on row 1, so the first one only enters the list at row 0. The second moves on
  // and drops row 0 from the selection.
  k.s.Key(TAction::Down);
  k.s.Key(TAction::Down);
  EXPECT_EQ(Selected(k.dialog), (std::vector<int>{1}));
  // Row 1 stays fixed as the start of the range while the other end moves: down to row 3, then
  // back up to row 2, which releases row 3.
  k.s.Key(TAction::ExtendDown);
  k.s.Key(TAction::ExtendDown);
  EXPECT_EQ(Selected(k.dialog), (std::vector<int>{1, 2, 3}));
  k.s.Key(TAction::ExtendUp);
  EXPECT_EQ(Selected(k.dialog), (std::vector<int>{1, 2}));
  k.s.Key(TAction::Down);  // a plain arrow selects one row again
  // The row left is 2, one below row 1 where the range began, not one below its moving end.
  EXPECT_EQ(Selected(k.dialog), (std::vector<int>{2}));
}

// A line step is 1 and a page step is 10, so Down and PageDown lead from 0 to 1 to 11. End and
// Home go to the limits of the range.
TEST(Controls, ScrollBarKeysAndClicksSendScrollCodes) {
  TKinds k;
  owl::TScrollBar bar(&k.dialog, kBar);
  bar.SetRange(0, 50);
  ASSERT_TRUE(owl::TUserInput::Focus(k.dialog, kBar));
  k.s.Key(TAction::Down);
  EXPECT_EQ(bar.GetPosition(), 1);
  k.s.Key(TAction::PageDown);
  EXPECT_EQ(bar.GetPosition(), 11);
  k.s.Key(TAction::End);
  EXPECT_EQ(bar.GetPosition(), 50);
  k.s.Key(TAction::Home);
  EXPECT_EQ(bar.GetPosition(), 0);
  // The bar's bottom arrow: one line down.
  k.s.script.layout.Compute(k.s.app, k.s.script.view, 80, 24);
  // Find needs the layout computed just before. The bar is 4 by 48 units, one column of 6 rows,
  // and Bottom() is one past the last row, so the arrow is at Bottom() - 1.
  tui::TCellRect r = k.s.script.layout.Find(&k.dialog)->ControlRect(*k.dialog.Control(kBar));
  EXPECT_TRUE(k.s.Mouse(r.x, r.Bottom() - 1));
  EXPECT_EQ(bar.GetPosition(), 1);
}

}  // namespace

namespace {

TEST(Controls, ArrowsChooseWithinARadioGroupAndStayInIt) {
  owl::TDialogTemplate t;
  t.name = "RADIOS";
  t.width = 120;
  t.height = 48;
  // CS_GROUP is added to the first radio and to OK only: it opens a group that runs up to the next
  // control carrying it, here ids 11 to 13.
  const unsigned radio = owl::CS_TABSTOP | owl::CS_AUTO;
  t.controls = {
      ControlAt(11, TControlKind::RadioButton, "一", {4, 4, 60, 12}, radio | owl::CS_GROUP),
      ControlAt(12, TControlKind::RadioButton, "二", {4, 12, 60, 20}, radio),
      ControlAt(13, TControlKind::RadioButton, "三", {4, 20, 60, 28}, radio),
      ControlAt(owl::IDOK, TControlKind::DefButton, "OK", {64, 4, 112, 12}, owl::CS_TABSTOP | owl::CS_GROUP),
  };
  TDemoScreen s;
  owl::TDialog d(nullptr, t);
  ASSERT_TRUE(d.Create());
  s.app.Activate(&d);
  ASSERT_TRUE(owl::TUserInput::Focus(d, 11));
  EXPECT_TRUE(s.Key(TAction::Down));
  EXPECT_EQ(d.FocusId(), 12);
  EXPECT_EQ(d.Control(12)->check, 1);  // reached by an arrow: chosen
  EXPECT_EQ(d.Control(11)->check, 0);
  // Right steps forward just as Down does, from 12 to 13, which makes the next Down the one that
  // wraps.
  s.Key(TAction::Right);
  s.Key(TAction::Down);  // from the last radio back to the first, never to the button
  EXPECT_EQ(d.FocusId(), 11);
  EXPECT_EQ(d.Control(11)->check, 1);
  s.Key(TAction::Up);
  EXPECT_EQ(d.FocusId(), 13);
  // Tab still leaves the group.
  s.Key(TAction::NextControl);
  EXPECT_EQ(d.FocusId(), owl::IDOK);
}

}  // namespace
