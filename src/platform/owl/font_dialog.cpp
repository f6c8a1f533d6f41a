// The font dialog.
#include "platform/owl/font_dialog.h"

#include <array>

#include "platform/owl/controls.h"

namespace owl {
namespace {

// Offers a face and a point size and turns the selected rows back into a font request. SetupWindow
// converts the initial height to points to preselect a row, and CmOk converts the selected size
// back to a height. Size rows follow the order of Sizes(), so a row number is also an index into
// it.
constexpr std::array<const char*, 3> kFaces = {"ＭＳ ゴシック", "ＭＳ 明朝", "ＭＳ Ｐゴシック"};

TDialogTemplate Layout() {
  using K = TControlKind;
  TDialogTemplate t;
  t.name = "CHOOSEFONT";
  t.caption = "フォントの指定";
  t.width = 200;
  t.height = 88;
  t.controls = {
      {-1, K::Static, "フォント名(&F):", {8, 4, 120, 12}},
      {TFontDialog::kFaceList, K::ListBox, "", {8, 12, 120, 60}, CS_TABSTOP | CS_NOTIFY},
      {-1, K::Static, "サイズ(&S):", {128, 4, 192, 12}},
      {TFontDialog::kSizeList, K::ListBox, "", {128, 12, 192, 60}, CS_TABSTOP | CS_NOTIFY},
      {IDOK, K::DefButton, "OK", {48, 68, 96, 76}, CS_TABSTOP},
      {IDCANCEL, K::Button, "キャンセル", {104, 68, 160, 76}, CS_TABSTOP},
  };
  return t;
}

}  // namespace

// Adding half the divisor rounds to the nearest pixel: 11 points give (1056 + 36) / 72 = 15,
// returned as -15. In a LOGFONT a negative height means character height without internal leading.
int HeightOfPoints(int points) { return -((points * 96 + 36) / 72); }

int PointsOfHeight(int height) {
  // The sign is dropped, so -15 and 15 both give (1080 + 48) / 96 = 11 points.
  int h = height < 0 ? -height : height;
  return (h * 72 + 48) / 96;
}

const std::vector<int>& TFontDialog::Sizes() {
  static const std::vector<int> kSizes = {9, 10, 11, 12, 14, 16};
  return kSizes;
}

DEFINE_RESPONSE_TABLE(TFontDialog, TDialog, EV_COMMAND(IDOK, TFontDialog::CmOk));

TFontDialog::TFontDialog(TWindow* parent, TFontRequest initial) : TDialog(parent, Layout()), initial_(std::move(initial)) {}

void TFontDialog::SetupWindow() {
  TDialog::SetupWindow();
  TListBox faces(this, kFaceList);
  for (const char* face : kFaces) faces.AddString(face);
  const std::string& initialFace = initial_.font.face;
  if (!initialFace.empty() && faces.FindStringExact(initialFace) < 0) faces.AddString(initialFace);
  int face = faces.FindStringExact(initialFace);
  // A face that is not found selects the first row.
  faces.SetSelIndex(face < 0 ? 0 : face);
  // The size row: the largest offered size not above the initial one.
  TListBox sizes(this, kSizeList);
  int points = PointsOfHeight(initial_.font.height);
  // Row 0 stands when the initial size is below the smallest offered. The sizes ascend, so the
  // last match wins: 13 points select 12.
  int chosen = 0;
  for (std::size_t i = 0; i < Sizes().size(); ++i) {
    sizes.AddString(std::to_string(Sizes()[i]));
    if (Sizes()[i] <= points) chosen = static_cast<int>(i);
  }
  sizes.SetSelIndex(chosen);
  SetFocus(kFaceList);
}

void TFontDialog::CmOk() {
  TListBox faces(this, kFaceList);
  TListBox sizes(this, kSizeList);
  int face = faces.GetSelIndex();
  int size = sizes.GetSelIndex();
  // Starting from a copy keeps the other fields of the request, and a list without a selection
  // keeps its initial value.
  TFontRequest chosen = initial_;
  if (face >= 0) chosen.font.face = faces.GetString(face);
  if (size >= 0) chosen.font.height = HeightOfPoints(Sizes()[static_cast<std::size_t>(size)]);
  chosen_ = std::move(chosen);
  CloseWindow(IDOK);
}

}  // namespace owl
