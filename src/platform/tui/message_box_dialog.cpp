// The message box as a modal dialog of the model.
#include "platform/tui/message_box_dialog.h"

#include <algorithm>

#include "platform/text/cp932.h"
#include "platform/tui/dialog_source.h"
#include "platform/tui/painter.h"
#include "platform/win/message_box.h"

namespace tui {
namespace {

// Turns a set of box flags into a dialog template, runs that dialog modally and returns the id of
// the answering button. RunMessageBox lends the template to the application first, because the
// dialog refers to it only by its template name; the loan spans the whole run. The template, the
// command handling and the result check each rebuild the button list from the same flags, so they
// agree on the ids.
constexpr const char* kTemplateName = "TUI_MESSAGEBOX";
constexpr int kButtonWidth = 48;  // dialog units
constexpr int kTextId = 100;

}  // namespace

int DefaultBoxButton(unsigned flags) {
  std::vector<TBoxButton> buttons = BoxButtons(flags);
  if ((flags & win::MB_DEFBUTTON2) && buttons.size() >= 2) return buttons[1].id;
  return buttons[0].id;
}

int EscapeBoxButton(unsigned flags) {
  std::vector<TBoxButton> buttons = BoxButtons(flags);
  for (const TBoxButton& b : buttons) {
    if (b.id == owl::IDCANCEL) return owl::IDCANCEL;
  }
  // The low four bits select the button set, so the icon and default-button flags are masked off
  // before the comparison.
  return (flags & 0x0Fu) == win::MB_OK ? owl::IDOK : 0;
}

owl::TDialogTemplate MessageBoxTemplate(std::string_view text, std::string_view caption, unsigned flags) {
  std::vector<TBoxButton> buttons = BoxButtons(flags);
  std::string mark = owl::BoxIconMark(flags);
  int markColumns = mark.empty() ? 0 : 4;
  // Text width: the longest line, at most 56 columns, at least what the buttons need.
  int longest = 0;
  for (const std::string& line : WrapText(text, 56)) longest = std::max(longest, static_cast<int>(cp932::DisplayWidth(line)));
  int buttonUnits = static_cast<int>(buttons.size()) * (kButtonWidth + 8);
  // Dialog units here count 4 to a column and 8 to a row: a longest line of 20 columns gives 80
  // units, one of 3 columns is raised to 40.
  int textUnits = std::max(longest * 4, 40);
  int width = std::max(textUnits + markColumns * 4 + 16, buttonUnits + 8);
  // Wrapped again at the text control's own width, so that the height follows the rows at that
  // width.
  int lines = static_cast<int>(WrapText(text, textUnits / 4).size());
  int textTop = 8;
  int textBottom = textTop + lines * 8;
  int buttonTop = textBottom + 8;
  owl::TDialogTemplate t;
  t.name = kTemplateName;
  t.caption = std::string(caption);
  t.width = width;
  t.height = buttonTop + 16;
  if (!mark.empty()) t.controls.push_back(ControlAt(-1, owl::TControlKind::Static, mark, {8, textTop, 16, textTop + 8}));
  int textLeft = 8 + markColumns * 4;
  t.controls.push_back(ControlAt(kTextId, owl::TControlKind::Static, std::string(text),
                                 {textLeft, textTop, textLeft + textUnits, textBottom}));
  int def = DefaultBoxButton(flags);
  // Each button's share includes an 8-unit gap, and half a gap is added to centre the row: in a
  // width of 120 two buttons take 112, so they start at 8 and 64.
  int x = (width - buttonUnits) / 2 + 4;
  for (const TBoxButton& b : buttons) {
    owl::TControlKind kind = b.id == def ? owl::TControlKind::DefButton : owl::TControlKind::Button;
    t.controls.push_back(ControlAt(b.id, kind, b.label, {x, buttonTop, x + kButtonWidth, buttonTop + 8}, owl::CS_TABSTOP));
    x += kButtonWidth + 8;
  }
  return t;
}

DEFINE_RESPONSE_TABLE(TMessageBoxDialog, owl::TDialog,
    EV_COMMAND_RANGE(owl::IDOK, owl::IDNO, TMessageBoxDialog::CmButton),
    EV_WM_CLOSE(TMessageBoxDialog::EvCloseBox));

TMessageBoxDialog::TMessageBoxDialog(owl::TWindow* parent, unsigned flags)
    : owl::TDialog(parent, kTemplateName), flags_(flags) {}

void TMessageBoxDialog::SetupWindow() {
  owl::TDialog::SetupWindow();
  SetFocus(DefaultBoxButton(flags_));
}

void TMessageBoxDialog::CmButton(int id) {
  // Cancel takes the same path as the close box, so an MB_OK box answers IDOK and a Yes/No box
  // stays open.
  if (id == owl::IDCANCEL) {
    EvCloseBox();
    return;
  }
  std::vector<TBoxButton> buttons = BoxButtons(flags_);
  // The response table passes on the whole id range; ids outside this box's set are dropped.
  if (std::any_of(buttons.begin(), buttons.end(), [id](const TBoxButton& b) { return b.id == id; })) CloseWindow(id);
}

void TMessageBoxDialog::EvCloseBox() {
  if (int answer = EscapeBoxButton(flags_)) CloseWindow(answer);
}

int RunMessageBox(owl::TApplication& app, std::string_view text, std::string_view caption, unsigned flags) {
  TScopedTemplate lend(app, MessageBoxTemplate(text, caption, flags));
  owl::TWindow* parent = app.ModalDialog() ? app.ModalDialog() : nullptr;
  TMessageBoxDialog box(parent, flags);
  int result = box.Execute();
  std::vector<TBoxButton> buttons = BoxButtons(flags);
  if (std::none_of(buttons.begin(), buttons.end(), [result](const TBoxButton& b) { return b.id == result; })) {
    // The input ran dry: the box's cancelling choice.
    int escape = EscapeBoxButton(flags);
    return escape ? escape : ((flags & 0x0Fu) == win::MB_YESNO ? owl::IDNO : owl::IDABORT);
  }
  return result;
}

}  // namespace tui
