// The help viewer's layout.
#include "platform/owl/help_viewer.h"

namespace owl {
namespace {

// Builds a fixed dialog with the help text in a read-only, multi-line edit field above an OK
// button; the context number is merely stored, and closing is left to TDialog.
TDialogTemplate Layout(std::string_view text) {
  TDialogTemplate t;
  t.name = "HELP";
  t.caption = "ヘルプ";
  t.width = 304;
  t.height = 160;
  t.controls = {
      {THelpViewer::kTextId, TControlKind::Edit, std::string(text), {4, 4, 300, 140},
       CS_TABSTOP | CS_MULTILINE | CS_READONLY | CS_VSCROLL},
      {IDOK, TControlKind::DefButton, "OK", {128, 144, 176, 152}, CS_TABSTOP},
  };
  return t;
}

}  // namespace

THelpViewer::THelpViewer(TWindow* parent, long context, std::string_view text)
    : TDialog(parent, Layout(text)), context_(context) {}

}  // namespace owl
