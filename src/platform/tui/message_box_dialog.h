// The message box: the text with the mark of its MB_ icon and the buttons of its MB_ button set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/dialog.h"
#include "platform/owl/message_box_dialog.h"

namespace tui {

// The button sets and icon marks are the model's.
using owl::BoxButtons;
using owl::TBoxButton;

// The button chosen by Enter: the first, or the second with MB_DEFBUTTON2 when there is one.
int DefaultBoxButton(unsigned flags);
// What Esc (and the close box) answers: IDCANCEL when the set has Cancel, IDOK for MB_OK alone,
// 0 when Esc does nothing (Yes/No, Abort/Retry/Ignore).
int EscapeBoxButton(unsigned flags);
// The template of a box for `text`, at most 60 columns wide.
owl::TDialogTemplate MessageBoxTemplate(std::string_view text, std::string_view caption, unsigned flags);

class TMessageBoxDialog : public owl::TDialog {
 public:
  TMessageBoxDialog(owl::TWindow* parent, unsigned flags);
  void SetupWindow() override;
  void CmButton(int id);
  void EvCloseBox();

 private:
  unsigned flags_;
  DECLARE_RESPONSE_TABLE(TMessageBoxDialog);
};

// Shows a box through the model (a modal dialog the terminal draws) and returns the button.
int RunMessageBox(owl::TApplication& app, std::string_view text, std::string_view caption, unsigned flags);

}  // namespace tui
