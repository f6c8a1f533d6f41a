// The message box: its buttons, the default, what Esc and the close box answer, and its size; and
// the wrapping of static text that sizes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "owl_fixture.h"
#include "platform/owl/message_box_dialog.h"
#include "platform/owl/user_input.h"
#include "platform/owl/wrapped_text.h"
#include "platform/win/message_box.h"

namespace {

using namespace owl;

TEST(MessageBox, ButtonsDefaultEscapeAndTheAnswerWhenInputRunsDry) {
  struct {
    const char* what;
    unsigned flags;
    std::vector<int> buttons;
    int focus;   // the default: Enter presses it
    int escape;  // 0: Esc and the close box are refused
    int dry;     // the answer when the input runs dry
  } cases[] = {
      {"OK alone: Esc answers OK", win::MB_OK | win::MB_ICONSTOP, {IDOK}, IDOK, IDOK, IDOK},
      {"OK alone keeps OK with MB_DEFBUTTON2", win::MB_OK | win::MB_DEFBUTTON2, {IDOK}, IDOK, IDOK, IDOK},
      {"OK/Cancel", win::MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, IDCANCEL, IDCANCEL},
      {"Yes/No: Esc does nothing", win::MB_YESNO | win::MB_ICONQUESTION, {IDYES, IDNO}, IDYES, 0, IDNO},
      {"second button as default", win::MB_YESNO | win::MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, 0, IDNO},
      {"Yes/No/Cancel", win::MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDYES, IDCANCEL, IDCANCEL},
      {"Abort/Retry/Ignore", win::MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDABORT, 0, IDABORT},
      {"Retry/Cancel", win::MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL, IDCANCEL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    owl_test::TModel model;
    model.app.Services().messageBox = nullptr;  // the model's own box
    TDialog owner(nullptr, "DIALOG_1");
    ASSERT_TRUE(owner.Create());
    model.app.Activate(&owner);
    std::vector<int> buttons;
    int focus = 0;
    bool escapeRefused = false, closeRefused = false, ownerDisabled = false;
    std::string text;
    bool close = false;  // the close box instead of Esc
    model.script.step = [&](TApplication& app) {
      TDialog* box = app.ModalDialog();
      if (!box) return false;
      buttons.clear();
      for (const TControlState& s : box->Controls()) {
        if (s.kind == TControlKind::Button || s.kind == TControlKind::DefButton) buttons.push_back(s.id);
      }
      focus = box->FocusId();
      text = box->Control(TMessageBoxDialog::kTextId)->text;
      ownerDisabled = !owner.IsEnabled();
      if (close) {
        TUserInput::Close(*box);
        closeRefused = box->IsWindow();
      } else {
        TUserInput::Command(*box, IDCANCEL);
        escapeRefused = box->IsWindow();
      }
      if (box->IsWindow()) TUserInput::PressEnter(*box);
      return true;
    };
    int want = c.escape ? c.escape : c.focus;
    EXPECT_EQ(model.app.MessageBox("続けますか？", "確認", c.flags), want);
    EXPECT_EQ(buttons, c.buttons);
    EXPECT_EQ(focus, c.focus);
    EXPECT_EQ(text, "続けますか？");
    EXPECT_EQ(escapeRefused, c.escape == 0);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(owner.IsEnabled());
    close = true;
    EXPECT_EQ(model.app.MessageBox("x", "y", c.flags), want);
    EXPECT_EQ(closeRefused, c.escape == 0);
    // Never a button the box lacks, and the same rule as a box that nobody can answer.
    model.script.step = nullptr;
    EXPECT_EQ(model.app.MessageBox("x", "y", c.flags), c.dry);
    EXPECT_EQ(win::CancellingChoice(c.flags), c.dry);
  }
}

TEST(MessageBox, ALongTextWrapsSoThatTheBoxFitsAnEightyColumnScreen) {
  owl_test::TModel model;
  std::string text = std::string(300, 'x') + "\n二行目";
  TMessageBoxDialog box(nullptr, text, "caption", win::MB_OK | win::MB_ICONSTOP);
  ASSERT_TRUE(box.Create());
  EXPECT_LE(box.LoadedTemplate()->width / 4, 78);
  // 300 characters at 56 a line are six lines, then the second line of the text.
  const TControlState* shown = box.Control(TMessageBoxDialog::kTextId);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text, text);
  EXPECT_EQ(shown->rect.Height(), 7 * 8);
}

TEST(WrapText, BreaksAtTheWidthNeverInsideACharacter) {
  struct {
    const char* what;
    std::string text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"cut at the width", "abcde", 2, {"ab", "cd", "e"}},
      {"a two-byte character that does not fit goes to the next line", "aあい", 2, {"a", "あ", "い"}},
      {"CR LF and LF end lines; an empty line stays", "a\r\n\nb", 5, {"a", "", "b"}},
      {"an accelerator's & takes no cell", "&Yes", 3, {"&Yes"}},
      {"an empty text is one empty line", "", 4, {""}},
      {"a width below one is one", "ab", 0, {"a", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapText(c.text, c.width), c.lines) << c.what;
}

}  // namespace
