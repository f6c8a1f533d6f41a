// The font choice: a face from a short list (the initial face is added when it is not in it) and a
// size in points from a list.
#pragma once

#include <optional>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/dialog.h"

namespace owl {

// LOGFONT height of a size in points at 96 dots per inch (10 → -13, 12 → -16, 14 → -19), and back.
int HeightOfPoints(int points);
int PointsOfHeight(int height);

class TFontDialog : public TDialog {
 public:
  enum : int { kFaceList = 100, kSizeList = 101 };
  TFontDialog(TWindow* parent, TFontRequest initial);
  // The font after IDOK: the initial request with the chosen face and height.
  const std::optional<TFontRequest>& Chosen() const { return chosen_; }

  // The sizes offered, in points.
  static const std::vector<int>& Sizes();

  void SetupWindow() override;
  void CmOk();
  DECLARE_RESPONSE_TABLE(TFontDialog);

 private:
  TFontRequest initial_;
  std::optional<TFontRequest> chosen_;
};

}  // namespace owl
