// The font and colour dialogs.
#include "platform/tui/choice_dialogs.h"

#include <array>
#include <cstdio>

#include "platform/owl/controls.h"
#include "platform/tui/colors.h"
#include "platform/tui/dialog_source.h"

namespace tui {
namespace {

// Used both as the template's name and in the dialog's constructor, so the two stay matched.
constexpr const char* kFontTemplate = "TUI_FONTDIALOG";
constexpr const char* kColorTemplate = "TUI_COLORDIALOG";
constexpr std::array<const char*, 3> kFaces = {"ＭＳ ゴシック", "ＭＳ 明朝", "ＭＳ Ｐゴシック"};
// Must stay ascending, because SetupWindow takes the last size that is not above the wanted one.
// The row number in the list is also the index here.
constexpr std::array<int, 6> kSizes = {9, 10, 11, 12, 14, 16};
// In the order of Palette(): the same index picks the name and the colour of a row.
constexpr std::array<const char*, kPaletteSize> kColorNames = {
    "黒", "暗い赤", "暗い緑", "暗い黄", "暗い青", "暗い紫", "暗い水色", "灰色",
    "暗い灰色", "赤", "緑", "黄", "青", "紫", "水色", "白"};

owl::TDialogTemplate FontTemplate() {
  using K = owl::TControlKind;
  owl::TDialogTemplate t;
  t.name = kFontTemplate;
  t.caption = "フォントの指定";
  t.width = 200;
  t.height = 88;
  // Each rectangle gives left, top, right and bottom edges, not a size: the OK button's 68 and 76
  // both lie within the height of 88. The labels have id -1, as no code here looks them up.
  t.controls = {
      ControlAt(-1, K::Static, "フォント名(&F):", {8, 4, 120, 12}),
      ControlAt(TFontDialog::IdFaces, K::ListBox, "", {8, 12, 120, 60}, owl::CS_TABSTOP | owl::CS_NOTIFY),
      ControlAt(-1, K::Static, "サイズ(&S):", {128, 4, 192, 12}),
      ControlAt(TFontDialog::IdSizes, K::ListBox, "", {128, 12, 192, 60}, owl::CS_TABSTOP | owl::CS_NOTIFY),
      ControlAt(owl::IDOK, K::DefButton, "OK", {48, 68, 96, 76}, owl::CS_TABSTOP),
      ControlAt(owl::IDCANCEL, K::Button, "キャンセル", {104, 68, 160, 76}, owl::CS_TABSTOP),
  };
  return t;
}

owl::TDialogTemplate ColorTemplate() {
  using K = owl::TControlKind;
  owl::TDialogTemplate t;
  t.name = kColorTemplate;
  t.caption = "色の指定";
  t.width = 160;
  t.height = 160;
  t.controls = {
      ControlAt(-1, K::Static, "色(&C):", {8, 4, 152, 12}),
      ControlAt(TColorDialog::IdColors, K::ListBox, "", {8, 12, 152, 140}, owl::CS_TABSTOP | owl::CS_NOTIFY),
      ControlAt(owl::IDOK, K::DefButton, "OK", {24, 144, 72, 152}, owl::CS_TABSTOP),
      ControlAt(owl::IDCANCEL, K::Button, "キャンセル", {80, 144, 136, 152}, owl::CS_TABSTOP),
  };
  return t;
}

}  // namespace

// Points are 1/72 inch, taken here at 96 dots per inch, with 36 added to round to the nearest. The
// minus sign follows the Windows convention for a character height without internal leading. 9
// points give 900 / 72 = 12, so -12.
int HeightOfPoints(int points) { return -((points * 96 + 36) / 72); }
// Accepts either sign and rounds likewise: -12 gives 912 / 96 = 9. Each size in kSizes comes back
// unchanged after both conversions.
int PointsOfHeight(int height) {
  int h = height < 0 ? -height : height;
  return (h * 72 + 48) / 96;
}

DEFINE_RESPONSE_TABLE(TFontDialog, owl::TDialog,
    EV_COMMAND(owl::IDOK, TFontDialog::CmOk));

// The result starts as the caller's request, so whatever the two lists don't cover passes through
// unchanged.
TFontDialog::TFontDialog(owl::TWindow* parent, owl::TFontRequest initial)
    : owl::TDialog(parent, kFontTemplate), result_(std::move(initial)) {}

void TFontDialog::SetupWindow() {
  owl::TDialog::SetupWindow();
  owl::TListBox faces(this, IdFaces);
  for (const char* face : kFaces) faces.AddString(face);
  // A face outside the fixed list gets its own row, so pressing OK doesn't replace it. An empty
  // name gets none, and the first row is chosen unless the search finds it.
  if (!result_.font.face.empty() && faces.FindStringExact(result_.font.face) < 0) faces.AddString(result_.font.face);
  int face = faces.FindStringExact(result_.font.face);
  faces.SetSelIndex(face < 0 ? 0 : face);
  owl::TListBox sizes(this, IdSizes);
  int points = PointsOfHeight(result_.font.height);
  int chosen = 0;
  for (std::size_t i = 0; i < kSizes.size(); ++i) {
    sizes.AddString(std::to_string(kSizes[i]));
    // Ends on the largest size not above the current one: 13 points select 12, and anything under
    // 9 leaves the first row. OK then writes the listed size, so such a height changes even if the
    // user touches nothing.
    if (kSizes[i] <= points) chosen = static_cast<int>(i);
  }
  sizes.SetSelIndex(chosen);
  SetFocus(IdFaces);
}

void TFontDialog::CmOk() {
  owl::TListBox faces(this, IdFaces);
  owl::TListBox sizes(this, IdSizes);
  int face = faces.GetSelIndex();
  int size = sizes.GetSelIndex();
  // A negative index means no row is selected; the initial value then stays.
  if (face >= 0) result_.font.face = faces.GetString(face);
  if (size >= 0) result_.font.height = HeightOfPoints(kSizes[static_cast<std::size_t>(size)]);
  CloseWindow(owl::IDOK);
}

DEFINE_RESPONSE_TABLE(TColorDialog, owl::TDialog,
    EV_COMMAND(owl::IDOK, TColorDialog::CmOk),
    EV_LBN_DBLCLK(TColorDialog::IdColors, TColorDialog::ColorDoubleClicked));

TColorDialog::TColorDialog(owl::TWindow* parent, owl::TColor initial)
    : owl::TDialog(parent, kColorTemplate), result_(initial) {}

void TColorDialog::SetupWindow() {
  owl::TDialog::SetupWindow();
  owl::TListBox colors(this, IdColors);
  for (int i = 0; i < kPaletteSize; ++i) {
    owl::TColor c = Palette()[static_cast<std::size_t>(i)];
    char rgb[24];
    // Red is in the lowest byte, so 0x0000FF shows as (255 0 0). The longest text, three times
    // 255, takes 14 characters and fits the buffer.
    std::snprintf(rgb, sizeof rgb, " (%u %u %u)", c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu);
    colors.AddString(std::string(kColorNames[static_cast<std::size_t>(i)]) + rgb);
  }
  // A colour that isn't in the palette selects its nearest entry, and OK then returns that entry
  // instead of the initial colour.
  colors.SetSelIndex(NearestColor(result_));
  SetFocus(IdColors);
}

void TColorDialog::CmOk() {
  int i = owl::TListBox(this, IdColors).GetSelIndex();
  // Rows were added in palette order, so the row number is the palette index.
  if (i >= 0) result_ = Palette()[static_cast<std::size_t>(i)];
  CloseWindow(owl::IDOK);
}

void TColorDialog::ColorDoubleClicked() { CmOk(); }

std::optional<owl::TFontRequest> RunFontDialog(owl::TApplication& app, const owl::TFontRequest& initial) {
  // Declared before the dialog and so destroyed after it: the template stays lent for the dialog's
  // whole life.
  TScopedTemplate lend(app, FontTemplate());
  TFontDialog dialog(app.ModalDialog(), initial);
  // Any end other than OK gives nullopt, so the caller can tell a cancelled dialog from an
  // unchanged choice.
  if (dialog.Execute() != owl::IDOK) return std::nullopt;
  return dialog.Result();
}

std::optional<owl::TColor> RunColorDialog(owl::TApplication& app, owl::TColor initial) {
  // Needs the same order as in RunFontDialog, with the template lent before the dialog is built.
  TScopedTemplate lend(app, ColorTemplate());
  TColorDialog dialog(app.ModalDialog(), initial);
  if (dialog.Execute() != owl::IDOK) return std::nullopt;
  return dialog.Result();
}

}  // namespace tui
