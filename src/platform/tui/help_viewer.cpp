// The help viewer dialog.
#include "platform/tui/help_viewer.h"

#include "platform/owl/dialog.h"
#include "platform/tui/dialog_source.h"

namespace tui {

// Shows a text in a modal dialog built at run time, with a read-only multi-line edit above an OK
// button. The dialog finds its template by name through the lent resources.
void RunHelpViewer(owl::TApplication& app, std::string_view text) {
  owl::TDialogTemplate t;
  t.name = "TUI_HELP";
  t.caption = "ヘルプ";
  t.width = 304;
  t.height = 160;
  t.controls = {
      ControlAt(100, owl::TControlKind::Edit, std::string(text), {4, 4, 300, 140},
                owl::CS_TABSTOP | owl::CS_MULTILINE | owl::CS_READONLY | owl::CS_VSCROLL),
      ControlAt(owl::IDOK, owl::TControlKind::DefButton, "OK", {128, 144, 176, 152}, owl::CS_TABSTOP),
  };
  // Declared before the dialog, so it is destroyed after it.
  TScopedTemplate lend(app, std::move(t));
  owl::TDialog viewer(app.ModalDialog(), "TUI_HELP");
  viewer.Execute();
}

}  // namespace tui
