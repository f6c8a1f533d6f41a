// TMsgDialog: the busy window, a modeless line of text that the caller updates while it works.
#pragma once

#include <string_view>

#include "dll/mok_dialog.h"

class TMsgDialog : public TMokDialog {
 public:
  TMsgDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial* settings = nullptr);
  // Shows `text` as the busy line (at once: the window is redrawn without waiting for the loop).
  void SetText(std::string_view text);
};
