// The colour dialog.
#include "platform/owl/color_dialog.h"

#include <array>
#include <cstdio>

#include "platform/owl/controls.h"
#include "platform/owl/palette.h"

namespace owl {
namespace {

// Lets the user pick one of the palette colours from a list. Row number and palette index are the
// same thing throughout: SetupWindow adds the rows in palette order and selects the nearest one,
// and CmOk indexes the palette with the selected row. The names below must therefore follow the
// palette's order.
constexpr std::array<const char*, kPaletteSize> kColorNames = {
    "黒", "暗い赤", "暗い緑", "暗い黄", "暗い青", "暗い紫", "暗い水色", "灰色",
    "暗い灰色", "赤", "緑", "黄", "青", "紫", "水色", "白"};

TDialogTemplate Layout() {
  using K = TControlKind;
  TDialogTemplate t;
  t.name = "CHOOSECOLOR";
  t.caption = "色の指定";
  t.width = 160;
  t.height = 160;
  t.controls = {
      {-1, K::Static, "色(&C):", {8, 4, 152, 12}},
      {TColorDialog::kColorList, K::ListBox, "", {8, 12, 152, 140}, CS_TABSTOP | CS_NOTIFY},
      {IDOK, K::DefButton, "OK", {24, 144, 72, 152}, CS_TABSTOP},
      {IDCANCEL, K::Button, "キャンセル", {80, 144, 136, 152}, CS_TABSTOP},
  };
  return t;
}

}  // namespace

DEFINE_RESPONSE_TABLE(TColorDialog, TDialog,
    EV_COMMAND(IDOK, TColorDialog::CmOk),
    EV_LBN_DBLCLK(TColorDialog::kColorList, TColorDialog::CmOk));

TColorDialog::TColorDialog(TWindow* parent, TColor initial) : TDialog(parent, Layout()), initial_(initial) {}

void TColorDialog::SetupWindow() {
  TDialog::SetupWindow();
  TListBox colors(this, kColorList);
  for (int i = 0; i < kPaletteSize; ++i) {
    TColor c = Palette()[static_cast<std::size_t>(i)];
    char rgb[24];
    // Red is the low byte, so 0x0000FF prints " (255 0 0)". The longest text, " (255 255 255)",
    // takes 15 bytes with its terminator.
    std::snprintf(rgb, sizeof rgb, " (%u %u %u)", c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu);
    colors.AddString(std::string(kColorNames[static_cast<std::size_t>(i)]) + rgb);
  }
  colors.SetSelIndex(NearestColor(initial_));
  SetFocus(kColorList);
}

void TColorDialog::CmOk() {
  int i = TListBox(this, kColorList).GetSelIndex();
  // With no row selected, OK returns the initial colour unchanged, which need not be in the
  // palette.
  chosen_ = i >= 0 ? Palette()[static_cast<std::size_t>(i)] : initial_;
  CloseWindow(IDOK);
}

}  // namespace owl
