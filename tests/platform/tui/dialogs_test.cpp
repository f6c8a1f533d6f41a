// The front-end's own dialogs: message box button sets, the file dialog, font sizes.
#include <gtest/gtest.h>

#include "platform/tui/choice_dialogs.h"
#include "platform/tui/dialog_source.h"
#include "platform/tui/file_dialog.h"
#include "platform/tui/help_viewer.h"
#include "platform/tui/message_box_dialog.h"
#include "platform/win/message_box.h"
#include "support/sjis_file.h"
#include "tui_fixture.h"

namespace {

using tui::TAction;
using tui_test::TDemoScreen;

TEST(MessageBox, ButtonSetsDefaultsAndEscape) {
  struct {
    const char* what;
    unsigned flags;
    std::vector<int> buttons;
    int enter;
    int escape;
  } cases[] = {
      {"OK alone: Esc answers OK", win::MB_OK, {owl::IDOK}, owl::IDOK, owl::IDOK},
      {"OK/Cancel", win::MB_OKCANCEL, {owl::IDOK, owl::IDCANCEL}, owl::IDOK, owl::IDCANCEL},
      {"Yes/No: Esc does nothing", win::MB_YESNO | win::MB_ICONQUESTION, {owl::IDYES, owl::IDNO}, owl::IDYES, 0},
      {"second button as default", win::MB_YESNO | win::MB_DEFBUTTON2, {owl::IDYES, owl::IDNO}, owl::IDNO, 0},
      {"Yes/No/Cancel", win::MB_YESNOCANCEL, {owl::IDYES, owl::IDNO, owl::IDCANCEL}, owl::IDYES, owl::IDCANCEL},
      {"Abort/Retry/Ignore", win::MB_ABORTRETRYIGNORE, {owl::IDABORT, owl::IDRETRY, owl::IDIGNORE}, owl::IDABORT, 0},
      {"Retry/Cancel", win::MB_RETRYCANCEL, {owl::IDRETRY, owl::IDCANCEL}, owl::IDRETRY, owl::IDCANCEL},
  };
  for (const auto& c : cases) {
    std::vector<int> ids;
    for (const tui::TBoxButton& b : tui::BoxButtons(c.flags)) ids.push_back(b.id);
    EXPECT_EQ(ids, c.buttons) << c.what;
    EXPECT_EQ(tui::DefaultBoxButton(c.flags), c.enter) << c.what;
    EXPECT_EQ(tui::EscapeBoxButton(c.flags), c.escape) << c.what;
  }
}

TEST(MessageBox, LongTextWrapsInsideAnEightyColumnScreen) {
  std::string text(300, 'x');
  owl::TDialogTemplate t = tui::MessageBoxTemplate(text, "caption", win::MB_OK | win::MB_ICONSTOP);
  EXPECT_LE(t.width / 4, 78);
  TDemoScreen s;
  s.script.keys = {{TAction::Enter}};
  EXPECT_EQ(tui::RunMessageBox(s.app, text, "caption", win::MB_OK | win::MB_ICONSTOP), owl::IDOK);
  EXPECT_TRUE(tui_test::Shows(s.script.screens[0], u8"×")) << s.script.screens[0];
}

TEST(FileDialog, FilterParsingAndMatching) {
  auto filters = tui::ParseFilter("テキスト (*.txt)|*.txt;*.log|すべて (*.*)|*.*");
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].second, "*.txt;*.log");
  EXPECT_TRUE(tui::MatchesAny(filters[0].second, "A.LOG"));
  EXPECT_FALSE(tui::MatchesAny(filters[0].second, "a.dat"));
  EXPECT_EQ(tui::ParseFilter("").front().second, "*.*");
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
  std::optional<std::string> path = tui::RunFileDialog(s.app, request);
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
  EXPECT_FALSE(tui::RunFileDialog(s.app, request));
  EXPECT_TRUE(s.script.keys.empty());
}

TEST(HelpViewer, StartsAtTheTopAndPagesDown) {
  std::string text;
  for (int i = 1; i <= 40; ++i) text += "行" + std::to_string(i) + "\r\n";
  TDemoScreen s;
  s.script.keys = {{TAction::PageDown}, {TAction::PageDown}, {TAction::Enter}};
  tui::RunHelpViewer(s.app, text);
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
  tui::TScopedTemplate lend(s.app, [&] {
    owl::TDialogTemplate t;
    t.name = "MEMO";
    t.width = 200;
    t.height = 80;
    t.controls = {tui::ControlAt(100, owl::TControlKind::Edit, text, {0, 0, 200, 80},
                                 owl::CS_TABSTOP | owl::CS_MULTILINE | owl::CS_READONLY)};
    return t;
  }());
  owl::TDialog memo(nullptr, "MEMO");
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

TEST(ChoiceDialogs, FontSizeAndColour) {
  EXPECT_EQ(tui::HeightOfPoints(10), -13);
  EXPECT_EQ(tui::HeightOfPoints(12), -16);
  EXPECT_EQ(tui::HeightOfPoints(14), -19);
  EXPECT_EQ(tui::PointsOfHeight(-16), 12);
  TDemoScreen s;
  owl::TFontRequest initial;
  initial.font.face = "ＭＳ ゴシック";
  initial.font.height = -16;
  // Tab to the sizes, one down from 12 is 14 point; Enter takes it.
  s.script.keys = {{TAction::NextControl}, {TAction::Down}, {TAction::Enter}};
  auto font = tui::RunFontDialog(s.app, initial);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->font.height, -19);
  EXPECT_EQ(font->font.face, "ＭＳ ゴシック");
  // The colour list starts at the nearest palette colour of the initial one.
  s.script.keys = {{TAction::Down}, {TAction::Enter}};
  auto color = tui::RunColorDialog(s.app, owl::Rgb(176, 179, 176));
  ASSERT_TRUE(color);
  EXPECT_EQ(*color, owl::Rgb(128, 128, 128));
}

}  // namespace
