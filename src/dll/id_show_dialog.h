// TIdShowDialog: the ID window, a modeless list of address-book lines found by an ID search.
#pragma once

#include <string_view>

#include "dll/mok_dialog.h"

class TIdShowDialog : public TMokDialog {
 public:
  TIdShowDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial* settings);
  // Each does nothing while the window does not exist.
  void AddLine(std::string_view line);
  void Clear();
  // Destroys the window; the object stays and its window can be created again.
  void Close();
  int LineCount() const;
};
