// The message box: a modal dialog with the text, the mark of its MB_ icon and the buttons of its
// MB_ button set, drawn by the front-end like any other dialog. What Esc answers is
// win::EscapeAnswer; a box that ends without a button gives win::CancellingChoice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/owl/dialog.h"

namespace owl {

struct TBoxButton {
  int id;
  std::string label;  // CP932, with its & accelerator
};
// The buttons of a box's button set (the low four bits of the flags), in order.
std::vector<TBoxButton> BoxButtons(unsigned flags);
// The mark drawn for a box's MB_ icon ("" for none).
std::string BoxIconMark(unsigned flags);
// The button that has the focus first, so Enter presses it: the first, or the second with
// MB_DEFBUTTON2 when there is one.
int DefaultBoxButton(unsigned flags);

class TMessageBoxDialog : public TDialog {
 public:
  enum : int { kTextId = 100 };

  // The box is at most 60 columns wide: longer lines wrap.
  TMessageBoxDialog(TWindow* parent, std::string_view text, std::string_view caption, unsigned flags);
  unsigned Flags() const { return flags_; }
  const std::string& Text() const { return text_; }
  // After the box ended: the button pressed, else (the input ran dry) the cancelling choice.
  int Answer() const;

  void SetupWindow() override;
  void CmButton(int id);
  // Esc and the close box: the Escape answer, refused where there is none.
  void EvCloseBox();
  DECLARE_RESPONSE_TABLE(TMessageBoxDialog);

 private:
  std::string text_;
  unsigned flags_;
};

}  // namespace owl
