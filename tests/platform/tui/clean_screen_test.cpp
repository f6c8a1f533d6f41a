// Nothing is left on the screen that belongs to no window: a closed submenu, a border peeking out
// from under a box, fragments of partly covered controls; titles show whole, a focused list shows
// its focus, and the "too small" notice breaks between words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tui/terminal.h"
#include "tui_fixture.h"

namespace {

using tui::TAction;
using tui_test::Shows;
using tui_test::TDemoScreen;
using tui_test::U8;

std::size_t Count(const std::string& screen, const char8_t* glyph) {
  std::size_t n = 0;
  for (std::size_t at = screen.find(U8(glyph)); at != std::string::npos; at = screen.find(U8(glyph), at + 1)) ++n;
  return n;
}

TEST(CleanScreen, ABoxOverANarrowerOwnerLeavesNoStripOfTheOwnersBorder) {
  TDemoScreen s;
  owl::TWindow owner(nullptr, "LEMBRAK");  // the engine window: 160 by 50 units
  owner.SetClientRect(owl::TRect{0, 0, 320, 100});
  ASSERT_TRUE(owner.Create());
  s.app.Activate(&owner);
  s.script.keys = {{TAction::Enter}};
  s.app.MessageBox("内蔵の通信エンジンはまだサービスに接続できません。巡回を中止しました。", "LEMBRAK", 0x30);
  ASSERT_EQ(s.script.screens.size(), 1u);
  // Only the box's own corner: the owner's bottom border does not stand below it.
  EXPECT_EQ(Count(s.script.screens[0], u8"┘"), 1u) << s.script.screens[0];
}

TEST(CleanScreen, ControlsPartlyUnderAWindowAreNotDrawnInPieces) {
  TDemoScreen s;
  owl::TWindow over(nullptr, "上");
  over.SetClientRect(owl::TRect{0, 0, 200, 100});
  ASSERT_TRUE(over.Create());
  s.app.Activate(&over);
  s.script.view.offsets[over.Handle()] = owl::TPoint{-4, -4};  // over the left part of "押す(P)"
  const std::string screen = s.Screen();
  ASSERT_TRUE(Shows(screen, u8"┐")) << screen;
  // The window ends inside the button "[ 押す(P) ]" and the combo box "赤 ... ▼": no piece of them.
  EXPECT_FALSE(Shows(screen, u8"(P) ]")) << screen;
  EXPECT_FALSE(Shows(screen, u8"▼")) << screen;
  EXPECT_TRUE(Shows(screen, u8"[ 質問(Q) ]")) << screen;
}

TEST(CleanScreen, APaddedForumTitleShowsWithItsCodeInTheMiddle) {
  TDemoScreen s;
  owl::TWindow forum(nullptr, "読書フォーラム" + std::string(32, ' ') + "FBOOK");
  forum.SetClientRect(owl::TRect{0, 0, 400, 100});
  ASSERT_TRUE(forum.Create());
  s.app.Activate(&forum);
  s.script.layout.Compute(s.app, s.script.view, 80, 24);
  const tui::TCellRect outer = s.script.layout.Find(&forum)->outer;
  const std::string title = s.Row(outer.y);
  const std::string shown = U8(u8" 読書フォーラム FBOOK ");
  const std::size_t at = title.find(shown);
  ASSERT_NE(at, std::string::npos) << title;
  // As many dashes on each side, give or take one (the close box takes the right end).
  const auto dashes = [](std::string_view run) { return run.size() / std::string(U8(u8"─")).size(); };
  const std::size_t left = dashes(std::string_view(title).substr(0, at));
  const std::size_t right = dashes(std::string_view(title).substr(at + shown.size()));
  EXPECT_LE(left > right ? left - right : right - left, 5u) << title;
}

TEST(CleanScreen, AListShowsItsFocusAsSoonAsTabReachesIt) {
  TDemoScreen s;
  s.Key(TAction::NextControl);
  ASSERT_EQ(s.Dialog().FocusId(), tui_demo::kList);
  EXPECT_TRUE(Shows(s.Screen(), u8"> 一番")) << s.Screen();
}

TEST(CleanScreen, TheTooSmallNoticeBreaksBetweenWords) {
  const std::string notice = "The terminal is smaller than 80x24: enlarge it to go on.";
  EXPECT_EQ(tui::WrapAtBlanks(notice, 20),
            (std::vector<std::string>{"The terminal is", "smaller than 80x24:", "enlarge it to go on."}));
  EXPECT_EQ(tui::WrapAtBlanks(notice, 80), std::vector<std::string>{notice});
  EXPECT_EQ(tui::WrapAtBlanks("abcdefgh ij", 3), (std::vector<std::string>{"abc", "def", "gh", "ij"}));
}

}  // namespace
