// Font choice (a face from a short list, a size in points) and colour choice (the terminal's
// palette), as the common dialogs of the model.
#pragma once

#include <optional>

#include "platform/owl/application.h"
#include "platform/owl/dialog.h"

namespace tui {

// LOGFONT height of a size in points at 96 dots per inch (10 → -13, 12 → -16, 14 → -19), and back.
int HeightOfPoints(int points);
int PointsOfHeight(int height);

class TFontDialog : public owl::TDialog {
 public:
  enum : int { IdFaces = 100, IdSizes = 101 };
  TFontDialog(owl::TWindow* parent, owl::TFontRequest initial);
  void SetupWindow() override;
  void CmOk();
  const owl::TFontRequest& Result() const { return result_; }

 private:
  owl::TFontRequest result_;
  DECLARE_RESPONSE_TABLE(TFontDialog);
};

class TColorDialog : public owl::TDialog {
 public:
  enum : int { IdColors = 100 };
  TColorDialog(owl::TWindow* parent, owl::TColor initial);
  void SetupWindow() override;
  void CmOk();
  void ColorDoubleClicked();
  owl::TColor Result() const { return result_; }

 private:
  owl::TColor result_;
  DECLARE_RESPONSE_TABLE(TColorDialog);
};

std::optional<owl::TFontRequest> RunFontDialog(owl::TApplication& app, const owl::TFontRequest& initial);
std::optional<owl::TColor> RunColorDialog(owl::TApplication& app, owl::TColor initial);

}  // namespace tui
