// The model's message box: a modal dialog with the text, an icon kind and the buttons of the flags,
// drawn by the front-end like any other dialog.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/owl/dialog.h"

namespace owl {

class TMessageBoxDialog : public TDialog {
 public:
  enum : int { kTextId = 100, kIconId = 99 };

  TMessageBoxDialog(TWindow* parent, std::string_view text, std::string_view caption, unsigned flags);
  unsigned Flags() const { return flags_; }
  // The answer when the box ends without a button (Esc where the box has no cancelling button is
  // refused; an ended loop gives this).
  int CancellingChoice() const;

  void CmButton(int id);
  void CmCancel();
  DECLARE_RESPONSE_TABLE(TMessageBoxDialog);

 private:
  unsigned flags_;
};

struct TBoxButton {
  int id;
  std::string label;  // CP932, with its & accelerator
};
// The buttons of a box's button set (the low four bits of the flags), in order.
std::vector<TBoxButton> BoxButtons(unsigned flags);
// The mark drawn for a box's MB_ icon ("" for none).
std::string BoxIconMark(unsigned flags);

// The cancelling choice of a box's flags: IDOK for MB_OK, IDNO for yes/no, IDABORT for
// abort/retry/ignore, else IDCANCEL.
int CancellingChoiceOf(unsigned flags);
// Whether `id` is one of the buttons of a box with these flags.
bool IsAnswerOf(unsigned flags, int id);

}  // namespace owl
