// Control operations and the user's actions on them.
#include <gtest/gtest.h>

#include "owl_fixture.h"
#include "platform/owl/controls.h"
#include "platform/owl/user_input.h"

namespace {

// A dialog that logs the notifications of its controls as pairs of id and code, in order of
// arrival, so that a test can check what a user action sent. Only ids above 100 are logged, which
// covers the controls of the template below and leaves out commands such as IDOK. Each message
// still goes on to the base class, so logging does not change the behaviour.
struct TRecording : owl::TDialog {
  using owl::TDialog::TDialog;
  std::vector<std::pair<int, unsigned>> notes;
  owl::LRESULT DefaultProcessing(const owl::TMessage& msg) override {
    if (msg.message == owl::WM_COMMAND && msg.Id() > 100) notes.emplace_back(msg.Id(), msg.Code());
    return owl::TDialog::DefaultProcessing(msg);
  }
};

// One template serves the list box and input tests. They add it to their model's resources before
// Create, because the dialog refers to it only by the name "DIALOG_9". The flags matter: lists
// 101, 102 and 103 are single, extended and sorted, and CS_GROUP starts a new radio group.
owl::TDialogTemplate Controls() {
  owl::TDialogTemplate t;
  t.name = "DIALOG_9";
  t.width = 200;
  t.height = 100;
  using K = owl::TControlKind;
  t.controls = {
      {101, K::ListBox, "", {0, 0, 50, 24}, owl::CS_NOTIFY},                       // 3 rows shown
      {102, K::ListBox, "", {0, 0, 50, 80}, owl::CS_NOTIFY | owl::CS_EXTENDED},
      {103, K::ListBox, "", {0, 0, 50, 80}, owl::CS_SORTED},
      {104, K::Edit, "", {0, 0, 50, 12}, 0},
      {105, K::ComboBox, "", {0, 0, 50, 12}, owl::CS_DROPDOWN},
      {110, K::RadioButton, "a", {0, 0, 10, 10}, owl::CS_AUTO | owl::CS_GROUP},
      {111, K::RadioButton, "b", {0, 0, 10, 10}, owl::CS_AUTO},
      {112, K::RadioButton, "c", {0, 0, 10, 10}, owl::CS_AUTO | owl::CS_GROUP},  // next group
      {113, K::CheckBox, "d", {0, 0, 10, 10}, 0},                                 // program-checked
      {114, K::ScrollBar, "", {0, 0, 10, 50}, 0},
  };
  return t;
}

TEST(ListBox, RowOperationsKeepCaretAndTopInStep) {
  owl_test::TModel model;
  model.resources.Add(Controls());
  TRecording d(nullptr, "DIALOG_9");
  ASSERT_TRUE(d.Create());
  owl::TListBox list(&d, 101);
  // With "first" inserted at row 0 below, the rows become first 0, alpha 1, beta 2, gamma 3, delta
  // 4. The indexes expected afterwards rest on this order.
  for (const char* s : {"alpha", "beta", "gamma", "delta"}) list.AddString(s);  // unsorted: appended
  EXPECT_EQ(list.InsertString("first", 0), 0);
  // Row 9 is past the end, so nothing is inserted and the count stays at 5.
  EXPECT_EQ(list.InsertString("nowhere", 9), owl::LB_ERR);
  EXPECT_EQ(list.GetCount(), 5);
  EXPECT_EQ(list.FindString("GAM"), 3);          // prefix, ASCII case ignored
  // The search tries rows 2, 3, 4, 0 and then 1. "beta" and "gamma" contain an "a" but do not
  // begin with it.
  EXPECT_EQ(list.FindString("a", 1), 1);         // starts after row 1, wraps to "alpha"
  EXPECT_EQ(list.FindStringExact("beta"), 2);
  EXPECT_EQ(list.FindString("zeta"), owl::LB_ERR);
  EXPECT_EQ(list.SetSelIndex(4), 4);
  // With three rows visible, the smallest scroll that shows row 4 puts row 4 - 3 + 1 = 2 at the
  // top.
  EXPECT_EQ(list.GetTopIndex(), 2);              // scrolled so row 4 shows among 3 rows
  EXPECT_EQ(list.GetSelIndex(), 4);
  EXPECT_EQ(list.DeleteString(4), 4);
  // Deleting the selected row leaves no selection; it does not pass to a neighbour.
  EXPECT_EQ(list.GetSelIndex(), owl::LB_ERR);
  EXPECT_EQ(list.GetString(9), "");
  EXPECT_EQ(list.SetSel(0, true), owl::LB_ERR);  // multi-row calls refuse a single list
  list.ClearList();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetCaretIndex(), 0);

  owl::TListBox sorted(&d, 103);
  for (const char* s : {"b", "c", "a"}) sorted.AddString(s);
  EXPECT_EQ(sorted.GetString(0), "a");
  // The list holds a, b, c at this point, yet "z" stays at row 0 where it was put.
  EXPECT_EQ(sorted.InsertString("z", 0), 0);     // InsertString never sorts
}

TEST(ListBox, ExtendedSelectionRangesCaretAndNotifications) {
  owl_test::TModel model;
  model.resources.Add(Controls());
  TRecording d(nullptr, "DIALOG_9");
  ASSERT_TRUE(d.Create());
  owl::TListBox list(&d, 102);
  for (int i = 0; i < 10; ++i) list.AddString("row" + std::to_string(i));
  EXPECT_EQ(list.SetSelItemRange(true, 6, 2), 0);  // reversed bounds
  EXPECT_EQ(list.GetSelIndexes(), (std::vector<int>{2, 3, 4, 5, 6}));
  // Row -1 stands for the whole list, so this clears the selection.
  list.SetSel(-1, false);
  EXPECT_EQ(list.GetSelCount(), 0);

  owl::TUserInput::SelectRow(d, 102, 3);
  // Extending runs from row 3, the last plain click, to row 6 and selects four rows. The toggle on
  // row 8 then adds a fifth without dropping them.
  owl::TUserInput::SelectRow(d, 102, 6, /*extend=*/true);
  EXPECT_EQ(list.GetSelIndexes(), (std::vector<int>{3, 4, 5, 6}));
  owl::TUserInput::SelectRow(d, 102, 8, false, /*toggle=*/true);
  EXPECT_EQ(list.GetSelCount(), 5);
  EXPECT_EQ(list.GetCaretIndex(), 8);
  owl::TUserInput::MoveCaret(d, 102, 1);  // the caret moves, the selection stays
  EXPECT_EQ(list.GetCaretIndex(), 1);
  EXPECT_EQ(list.GetSelCount(), 5);
  owl::TUserInput::DoubleClickRow(d, 102, 0);
  EXPECT_EQ(d.notes.back(), (std::pair<int, unsigned>{102, owl::LBN_DBLCLK}));
  // The total also shows that filling the list, SetSelItemRange, SetSel and MoveCaret leave no
  // note.
  EXPECT_EQ(d.notes.size(), 5u);  // three clicks' selchanges, then the double click's two
}

TEST(UserInput, TypingRadiosChecksAndScrollBars) {
  owl_test::TModel model;
  model.resources.Add(Controls());
  TRecording d(nullptr, "DIALOG_9");
  ASSERT_TRUE(d.Create());

  // The limit counts bytes, not characters. "ab" and one two-byte character make 4; the next would
  // need 6, so the text ends below the limit of 5.
  d.MutableControl(104)->textLimit = 5;
  owl::TUserInput::TypeText(d, 104, "ab日本");  // 6 bytes: the last character would be split
  EXPECT_EQ(owl::TEdit(&d, 104).GetText(), "ab日");
  EXPECT_EQ(d.notes.back(), (std::pair<int, unsigned>{104, owl::EN_CHANGE}));

  owl::TComboBox combo(&d, 105);
  combo.AddString("one");
  combo.AddString("two");
  owl::TUserInput::ChooseItem(d, 105, 1);
  EXPECT_EQ(combo.GetText(), "two");
  owl::TUserInput::TypeText(d, 105, "free");
  // Text typed freely belongs to no item, so the selection made by ChooseItem is dropped.
  EXPECT_EQ(combo.GetSelIndex(), owl::CB_ERR);
  EXPECT_EQ(d.notes.back(), (std::pair<int, unsigned>{105, owl::CBN_EDITCHANGE}));

  owl::TUserInput::Click(d, 110);
  owl::TUserInput::Click(d, 112);
  // 112 is clicked before 111 on purpose for the checks below: 111 must clear 110 in its own group
  // and leave 112 checked.
  owl::TUserInput::Click(d, 111);
  EXPECT_EQ(owl::TRadioButton(&d, 110).GetCheck(), 0);
  EXPECT_EQ(owl::TRadioButton(&d, 111).GetCheck(), 1);
  EXPECT_EQ(owl::TRadioButton(&d, 112).GetCheck(), 1);  // another group
  owl::TUserInput::Click(d, 113);
  EXPECT_EQ(owl::TCheckBox(&d, 113).GetCheck(), 0);      // the program checks it, not the click

  owl::TScrollBar bar(&d, 114);
  bar.SetRange(0, 30);
  // A position beyond the range is held at its end: 40 becomes 30. The line down that follows
  // starts at the maximum and cannot pass it, while a thumb move takes the position it is given.
  bar.SetPosition(40);
  EXPECT_EQ(bar.GetPosition(), 30);
  owl::TUserInput::Scroll(d, 114, owl::SB_LINEDOWN);
  EXPECT_EQ(bar.GetPosition(), 30);
  owl::TUserInput::Scroll(d, 114, owl::SB_THUMBPOSITION, 12);
  EXPECT_EQ(bar.GetPosition(), 12);

  owl::TControl(&d, 101).EnableWindow(false);
  EXPECT_FALSE(owl::TUserInput::SelectRow(d, 101, 0));
  // A control object can be made for an id the dialog lacks; Exists tells the difference.
  owl::TControl missing(&d, 250);
  EXPECT_FALSE(missing.Exists());
  missing.SetText("x");  // harmless
}

TEST(Menu, ItemsAreCheckedGreyedRetitledAndGreyedOnesRefused) {
  owl_test::TModel model;
  owl::TWindow w(nullptr);
  ASSERT_TRUE(w.Create());
  using owl::TMenuItem;
  // Both commands sit inside a popup, so finding an item by id has to search below the top level.
  w.SetMenu(owl::TMenu({TMenuItem::Popup(
      "&File", {TMenuItem::Command("&Open", 301), TMenuItem::Separator(), TMenuItem::Command("&Month", 355)})}));
  owl::TMenu* menu = w.MutableMenu();
  EXPECT_TRUE(menu->CheckItem(355, true));
  EXPECT_TRUE(menu->GrayItem(301, true));
  EXPECT_TRUE(menu->SetTitle(355, "&1:1月"));
  EXPECT_FALSE(menu->CheckItem(999, true));
  // The changes made through MutableMenu are read back through Menu, so they reached the window's
  // own menu and not a copy.
  EXPECT_TRUE(w.Menu()->FindItem(355)->checked);
  EXPECT_EQ(w.Menu()->FindItem(355)->title, "&1:1月");
  EXPECT_FALSE(owl::TUserInput::MenuCommand(w, 301));
  // A check mark does not block a command; only the greyed item 301 is refused.
  EXPECT_TRUE(owl::TUserInput::MenuCommand(w, 355));
}

}  // namespace
