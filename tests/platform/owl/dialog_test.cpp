// Dialogs: modal nesting, modeless creation, unknown templates, fonts and the variant choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "owl_fixture.h"
#include "platform/owl/controls.h"
#include "platform/owl/user_input.h"

namespace {

// Button 102 opens a modal dialog on DIALOG_2 from inside this dialog's handler.
class TOuterDialog : public owl::TDialog {
 public:
  using owl::TDialog::TDialog;
  int innerResult = 0;
  bool ownerDisabledDuringInner = false;
  // Execute blocks in its own loop until the inner dialog closes, so innerResult stays 0 for as
  // long as DIALOG_2 is open. The test's script relies on that to tell its first visit to the
  // outer dialog from its last.
  void OpenInner() {
    owl::TDialog inner(this, "DIALOG_2");
    innerResult = inner.Execute();
  }
  DECLARE_RESPONSE_TABLE(TOuterDialog);
};
DEFINE_RESPONSE_TABLE(TOuterDialog, owl::TDialog, EV_COMMAND(102, TOuterDialog::OpenInner));

// Three script steps are expected. The first sees the outer dialog and clicks 102, the second runs
// inside that click and presses OK on DIALOG_2, and the third finds the outer dialog on top again
// and closes it with 7.
TEST(Dialog, AModalOpenedFromAModalRunsNestedAndBothReturnTheirCodes) {
  owl_test::TModel model;
  TOuterDialog outer(nullptr, "DIALOG_1");
  std::vector<std::string> seen;
  bool outerDisabled = false;
  // This lambda is re-entered: its second call starts while the first is still inside Click. The
  // locals it captures by reference are therefore shared by nested calls.
  model.script.step = [&](owl::TApplication& app) {
    owl::TDialog* top = app.ModalDialog();
    if (!top) return false;
    // The name is recorded before acting on the dialog, so the list shows the order in which steps
    // begin, not the order in which they end.
    seen.push_back(top->Template().Name());
    if (top == &outer && outer.innerResult == 0) {
      owl::TUserInput::Click(*top, 102);  // runs the inner loop before it returns
    } else if (top != &outer) {
      outerDisabled = !outer.IsEnabled();
      EXPECT_EQ(app.ActiveWindow(), top);
      owl::TUserInput::Click(*top, owl::IDOK);
    } else {
      // 7 differs from the inner dialog's IDOK, so a result passed to the wrong loop would show up
      // in the checks below.
      top->CloseWindow(7);
    }
    return true;
  };
  EXPECT_EQ(outer.Execute(), 7);
  EXPECT_EQ(outer.innerResult, owl::IDOK);
  EXPECT_TRUE(outerDisabled);
  EXPECT_EQ(seen, (std::vector<std::string>{"DIALOG_1", "DIALOG_2", "DIALOG_1"}));
  EXPECT_FALSE(outer.IsWindow());
  EXPECT_EQ(model.app.ModalDialog(), nullptr);
  EXPECT_TRUE(model.app.Desktop().empty());
}

// TModel's script has no step here, so Idle returns false the first time the loop runs dry. The
// loop must then give up with IDCANCEL instead of waiting forever.
TEST(Dialog, AModalLoopWithoutInputEndsCancelled) {
  owl_test::TModel model;
  owl::TDialog d(nullptr, "DIALOG_1");
  EXPECT_EQ(d.Execute(), owl::IDCANCEL);
  EXPECT_FALSE(d.IsWindow());
}

// The two ways to open a dialog fail differently: Execute returns -1 and Create returns false.
// Each failure adds one text to model.boxes through the recorded message box, with a numeric
// template written as "#4242".
TEST(Dialog, AnUnknownTemplateIsReportedByTheLibraryAndOpensNothing) {
  owl_test::TModel model;
  owl::TDialog byName(nullptr, "DIALOG_999");
  EXPECT_EQ(byName.Execute(), -1);
  owl::TDialog byNumber(nullptr, 4242);
  EXPECT_FALSE(byNumber.Create());
  ASSERT_EQ(model.boxes.size(), 2u);
  EXPECT_NE(model.boxes[0].find("DIALOG_999"), std::string::npos);
  EXPECT_NE(model.boxes[1].find("#4242"), std::string::npos);
  EXPECT_TRUE(model.app.Desktop().empty());
}

TEST(Dialog, ModelessCreationBuildsTheControlsAndRunsSetupOnce) {
  owl_test::TModel model;
  struct TCounting : owl::TDialog {
    using owl::TDialog::TDialog;
    int setups = 0;
    // Adding a row here works only if list box 101 already exists, so this also checks that the
    // controls are built before SetupWindow runs.
    void SetupWindow() override { ++setups; owl::TListBox(this, 101).AddString("row"); }
  } d(nullptr, 6);  // by number
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(d.Create());  // a second Create on a live window changes nothing
  EXPECT_EQ(d.setups, 1);
  EXPECT_EQ(d.Caption(), "Test");
  // A second, temporary TListBox sees the row added in SetupWindow, because the row belongs to the
  // dialog's control and not to the wrapper object.
  EXPECT_EQ(owl::TListBox(&d, 101).GetCount(), 1);
  EXPECT_EQ(d.FocusId(), owl::IDOK);  // the first tab stop
  owl::TUserInput::FocusNext(d);
  EXPECT_EQ(d.FocusId(), owl::IDCANCEL);
  owl::TUserInput::FocusNext(d);
  EXPECT_EQ(d.FocusId(), owl::IDOK);  // wraps past the controls without a tab stop
  owl::TUserInput::FocusNext(d, false);
  EXPECT_EQ(d.FocusId(), owl::IDCANCEL);
  EXPECT_EQ(model.app.Desktop(), std::vector<owl::TWindow*>{&d});
  // The close box ends a modeless dialog; the object stays usable.
  owl::TUserInput::Close(d);
  EXPECT_FALSE(d.IsWindow());
  // With the window gone there is no list to count, so the wrapper answers LB_ERR instead of a
  // stale 1.
  EXPECT_EQ(owl::TListBox(&d, 101).GetCount(), owl::LB_ERR);
  // Creating the same object again builds a new window, so setup has to run a second time to fill
  // it.
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.setups, 2);
}

// The template holds ids 1, 2, 101 and 102 from SimpleTemplate plus -1, 299 and 300. The last two
// sit on either side of the default range's upper edge.
TEST(Dialog, TheFontReachesTheIdsInRangeThatExist) {
  owl_test::TModel model;
  owl::TDialogTemplate t = owl_test::SimpleTemplate("DIALOG_5");
  t.controls.push_back({-1, owl::TControlKind::Static, "label", {0, 0, 10, 8}, 0});
  t.controls.push_back({299, owl::TControlKind::Static, "", {0, 0, 10, 8}, 0});
  t.controls.push_back({300, owl::TControlKind::Static, "", {0, 0, 10, 8}, 0});
  // The template must be in the resources before Create, which looks it up by name.
  model.resources.Add(t);
  owl::TDialog d(nullptr, "DIALOG_5");
  ASSERT_TRUE(d.Create());
  owl::TFont font{"Gothic", -16};
  d.SetControlsFont(font);  // 1..299; 3..100 and others are missing and skipped
  EXPECT_EQ(d.Control(1)->font, font);
  EXPECT_EQ(d.Control(299)->font, font);
  EXPECT_FALSE(d.Control(300)->font.has_value());
  EXPECT_FALSE(d.Control(-1)->font.has_value());
  // Passing -1 reaches the static that the default range left without a font.
  d.SetControlsFont(font, -1);
  EXPECT_EQ(d.Control(-1)->font, font);
}

TEST(Dialog, VariantChoiceFollowsTheSizeClass) {
  owl_test::TTestResources res;
  // Only the 300+N variants are added. DIALOG_104, DIALOG_128 and DIALOG_228 are expected below
  // without being in the resources, so a small screen's fallback from 304 to 104 depends only on
  // 304 being absent.
  res.Add(owl_test::SimpleTemplate("DIALOG_328"));
  res.Add(owl_test::SimpleTemplate("DIALOG_X", 384));
  struct Case {
    owl::TTemplateRef family;
    int size;
    bool small;
    std::optional<owl::TTemplateRef> expected;
  } cases[] = {
      {"DIALOG_28", 10, false, "DIALOG_128"},  // 10 point
      {"DIALOG_28", 10, true, "DIALOG_328"},   // small screen, family has 300+N
      {"DIALOG_4", 10, true, "DIALOG_104"},    // family without 300+N
      {"DIALOG_28", 12, true, "DIALOG_28"},
      {"DIALOG_28", 14, false, "DIALOG_228"},
      {84, 10, true, 384},                     // numbers move the same way
      {84, 14, false, 284},
      {"DIALOG_28", 11, false, std::nullopt},  // other size class: open nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(owl::ChooseVariant(c.family, c.size, c.small, res), c.expected) << c.family.Text() << " " << c.size;
  }
  // With a fifth argument, size 0 yields a template where size 11 above yielded nothing.
  EXPECT_EQ(owl::ChooseVariant("DIALOG_2", 0, false, res, owl::TTemplateRef("DIALOG_2")),
            std::optional<owl::TTemplateRef>("DIALOG_2"));
}

}  // namespace

namespace {

// A dialog that lays itself out for the maximized space and records each WM_SIZE.
class TFillingDialog : public owl::TDialog {
 public:
  using owl::TDialog::TDialog;
  std::vector<owl::LPARAM> sizes;
  // The new size arrives packed, width in the low word and height in the high word. Halving turns
  // it into template units: 624 by 336 becomes 312 by 168.
  owl::LRESULT EvSize(owl::WPARAM kind, owl::LPARAM size) {
    // Only maximized sizes are recorded, while the resize below runs for whatever kind arrives.
    if (kind == owl::SIZE_MAXIMIZED) sizes.push_back(size);
    ResizeClient(static_cast<int>(owl::LoWord(static_cast<std::uintptr_t>(size))) / 2,
                 static_cast<int>(owl::HiWord(static_cast<std::uintptr_t>(size))) / 2);
    return 0;
  }
  DECLARE_RESPONSE_TABLE(TFillingDialog);
};
DEFINE_RESPONSE_TABLE(TFillingDialog, owl::TDialog, EV_MESSAGE(owl::WM_SIZE, TFillingDialog::EvSize));

TEST(Dialog, AMaximizedDialogHearsOfEachNewSizeAndTakesIt) {
  owl_test::TModel model;
  TFillingDialog maximized(nullptr, "DIALOG_1");
  TFillingDialog normal(nullptr, "DIALOG_2");
  ASSERT_TRUE(maximized.Create());
  ASSERT_TRUE(normal.Create());
  EXPECT_EQ(model.app.MaximizedClientSize(), model.app.DesktopSize());  // until the front-end says
  maximized.Show(owl::SW_SHOWMAXIMIZED);
  model.app.SetMaximizedClientSize({624, 336});
  model.app.SetMaximizedClientSize({624, 336});  // no change: no message
  // The size message is handled when the loop runs, so the checks have to wait for it. Showing the
  // dialog, changing the size and repeating the same size add up to one recorded entry.
  model.app.RunUntilIdle();
  ASSERT_EQ(maximized.sizes.size(), 1u);
  EXPECT_EQ(maximized.LoadedTemplate()->width, 312);
  EXPECT_EQ(maximized.LoadedTemplate()->height, 168);
  EXPECT_EQ(maximized.ClientRect(), (owl::TRect{0, 0, 624, 336}));
  // The second dialog was never maximized, so the new maximized size is no concern of its.
  EXPECT_TRUE(normal.sizes.empty());
}

}  // namespace
