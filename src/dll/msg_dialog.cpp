// The busy window.
#include "dll/msg_dialog.h"

#include "platform/owl/controls.h"
#include "resources/library_templates.h"

// Passes the caller's text to one static control, then sends a paint message directly, but only
// while a window exists.
TMsgDialog::TMsgDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial* settings)
    : TMokDialog(parent, std::move(templateRef), settings) {}

void TMsgDialog::SetText(std::string_view text) {
  owl::TStatic(this, res::kBusyText).SetText(text);
  if (IsWindow()) SendMessage(owl::WM_PAINT);
}
