// The model's message box, file, font and colour dialogs and help viewer on the screen: what they
// show and how keys reach them.
#include <gtest/gtest.h>

#include "platform/owl/help_viewer.h"
#include "platform/win/message_box.h"
#include "support/sjis_file.h"
#include "tui_fixture.h"

namespace {

using tui::TAction;
using tui_test::TDemoScreen;

TEST(MessageBox, LongTextWrapsInsideAnEightyColumnScreen) {
  std::string text(300, 'x');
  TDemoScreen s;
  s.script.keys = {{TAction::Enter}};
  EXPECT_EQ(s.app.MessageBox(text, "caption", win::MB_OK | win::MB_ICONSTOP), owl::IDOK);
  const std::string& screen = s.script.screens[0];
  EXPECT_TRUE(tui_test::Shows(screen, u8"×")) << screen;
  // Six lines of x, the last one the 20 left over.
  EXPECT_TRUE(tui_test::Shows(screen, std::string(56, 'x'))) << screen;
  EXPECT_FALSE(tui_test::Shows(screen, std::string(57, 'x'))) << screen;
  EXPECT_TRUE(tui_test::Shows(screen, " " + std::string(20, 'x') + " ")) << screen;
}

void TypeAndEnter(std::deque<tui::TKeyAction>& keys, std::u32string_view text) {
  for (char32_t c : text) keys.push_back({TAction::Char, c});
  keys.push_back({TAction::Enter});
}

TEST(FileDialog, ListsByFilterEntersFoldersAndReturnsTheTypedName) {
  testsupport::TTempDir dir;
  testsupport::WriteBytes(dir.path() / "a.txt", "a");
  testsupport::WriteBytes(dir.path() / "b.dat", "b");
  testsupport::WriteBytes(dir.path() / "sub" / "c.txt", "c");
  TDemoScreen s;
  owl::TOpenSaveRequest request;
  request.filter = "Text (*.txt)|*.txt|All (*.*)|*.*";
  request.initialDir = dir.path().string();
  TypeAndEnter(s.script.keys, U"sub");
  TypeAndEnter(s.script.keys, U"new.txt");
  std::optional<std::string> path = s.app.FileDialog(request);
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, dir / "sub/new.txt");
  // The first screen lists the folder and the matching file only.
  const std::string& first = s.script.screens[0];
  EXPECT_TRUE(tui_test::Shows(first, u8"a.txt")) << first;
  EXPECT_FALSE(tui_test::Shows(first, u8"b.dat")) << first;
  EXPECT_TRUE(tui_test::Shows(first, u8"sub")) << first;
}

TEST(FileDialog, OpenRefusesAMissingFileAndCancelGivesNothing) {
  testsupport::TTempDir dir;
  TDemoScreen s;
  owl::TOpenSaveRequest request;
  request.initialDir = dir.path().string();
  request.mustExist = true;
  TypeAndEnter(s.script.keys, U"missing.txt");
  s.script.keys.push_back({TAction::Enter});   // the "not found" box
  s.script.keys.push_back({TAction::Cancel});  // the dialog
  EXPECT_FALSE(s.app.FileDialog(request));
  EXPECT_TRUE(s.script.keys.empty());
}

TEST(HelpViewer, StartsAtTheTopAndPagesDown) {
  std::string text;
  for (int i = 1; i <= 40; ++i) text += "行" + std::to_string(i) + "\r\n";
  TDemoScreen s;
  s.script.keys = {{TAction::PageDown}, {TAction::PageDown}, {TAction::Enter}};
  owl::THelpViewer(nullptr, 0, text).Execute();
  ASSERT_EQ(s.script.screens.size(), 3u);
  EXPECT_TRUE(tui_test::Shows(s.script.screens[0], u8"行1 ")) << s.script.screens[0];
  EXPECT_FALSE(tui_test::Shows(s.script.screens[0], u8"行30")) << s.script.screens[0];
  // The first page key already turns the page, not only the cursor.
  EXPECT_TRUE(tui_test::Shows(s.script.screens[1], u8"行17")) << s.script.screens[1];
  EXPECT_FALSE(tui_test::Shows(s.script.screens[1], u8"行1 ")) << s.script.screens[1];
  EXPECT_TRUE(tui_test::Shows(s.script.screens[2], u8"行30")) << s.script.screens[2];
  EXPECT_FALSE(tui_test::Shows(s.script.screens[2], u8"行1 ")) << s.script.screens[2];
  EXPECT_EQ(s.app.ModalDialog(), nullptr);
}

TEST(HelpViewer, WheelScrollsTheTextAndTheCursorBringsItBack) {
  std::string text;
  for (int i = 1; i <= 40; ++i) text += "行" + std::to_string(i) + "\r\n";
  TDemoScreen s;
  owl::TDialogTemplate t;
  t.name = "MEMO";
  t.width = 200;
  t.height = 80;
  t.controls = {{100, owl::TControlKind::Edit, text, {0, 0, 200, 80}, owl::CS_TABSTOP | owl::CS_MULTILINE | owl::CS_READONLY}};
  owl::TDialog memo(nullptr, t);
  ASSERT_TRUE(memo.Create());
  s.app.Activate(&memo);
  s.script.layout.Compute(s.app, s.script.view, 80, 24);
  tui::TCellRect r = s.script.layout.Find(&memo)->ControlRect(*memo.Control(100));
  ASSERT_TRUE(s.Mouse(r.x + 1, r.y + 1, tui::TMouseEvent::WheelDown));
  std::string screen = s.Screen();
  EXPECT_TRUE(tui_test::Shows(screen, u8"行4 ")) << screen;
  EXPECT_FALSE(tui_test::Shows(screen, u8"行3 ")) << screen;
  s.Key(TAction::Up);  // the cursor is still on line 1: a key shows it again
  EXPECT_TRUE(tui_test::Shows(s.Screen(), u8"行1 "));
}

TEST(ChoiceDialogs, FontSizeAndColourByKeys) {
  TDemoScreen s;
  owl::TFontRequest initial;
  initial.font.face = "ＭＳ ゴシック";
  initial.font.height = -16;
  // Tab to the sizes, one down from 12 is 14 point; Enter takes it.
  s.script.keys = {{TAction::NextControl}, {TAction::Down}, {TAction::Enter}};
  auto font = s.app.ChooseFont(initial);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->font.height, -19);
  EXPECT_EQ(font->font.face, "ＭＳ ゴシック");
  // The colour list starts at the nearest palette colour of the initial one.
  s.script.keys = {{TAction::Down}, {TAction::Enter}};
  auto color = s.app.ChooseColor(owl::Rgb(176, 179, 176));
  ASSERT_TRUE(color);
  EXPECT_EQ(*color, owl::Rgb(128, 128, 128));
  EXPECT_TRUE(tui_test::Shows(s.script.screens.back(), u8"暗い灰色 (128 128 128)")) << s.script.screens.back();
}

}  // namespace
