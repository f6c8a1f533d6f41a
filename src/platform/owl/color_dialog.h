// The colour choice: the 16 standard colours by name, starting at the one nearest the initial colour.
#pragma once

#include <optional>

#include "platform/owl/dialog.h"
#include "platform/owl/types.h"

namespace owl {

class TColorDialog : public TDialog {
 public:
  enum : int { kColorList = 100 };
  TColorDialog(TWindow* parent, TColor initial);
  // The palette colour chosen, after IDOK.
  const std::optional<TColor>& Chosen() const { return chosen_; }

  void SetupWindow() override;
  void CmOk();
  DECLARE_RESPONSE_TABLE(TColorDialog);

 private:
  TColor initial_;
  std::optional<TColor> chosen_;
};

}  // namespace owl
