// The layout and the answers of the message box.
#include "platform/owl/message_box_dialog.h"

#include <algorithm>

#include "platform/owl/wrapped_text.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"

namespace owl {
namespace {

// Builds a message box sized to its text and buttons, and turns the way it ended into an answer.
// BoxButtons is the single source for the button set: the layout, the initial focus and the check
// of an incoming id all derive from it, so a new set has to be added there. Button commands go
// through CmButton, while closing and Cancel share EvCloseBox.
constexpr int kButtonWidth = 48;  // dialog units; 4 per column, 8 per line
constexpr int kTextColumns = 56;

bool IsAnswerOf(unsigned flags, int id) {
  std::vector<TBoxButton> buttons = BoxButtons(flags);
  return std::any_of(buttons.begin(), buttons.end(), [id](const TBoxButton& b) { return b.id == id; });
}

TDialogTemplate Layout(std::string_view text, std::string_view caption, unsigned flags) {
  std::vector<TBoxButton> buttons = BoxButtons(flags);
  std::string mark = BoxIconMark(flags);
  int markColumns = mark.empty() ? 0 : 4;
  // Text width: the longest line, at most 56 columns, at least what the buttons need.
  int longest = 0;
  for (const std::string& line : WrapText(text, kTextColumns)) {
    longest = std::max(longest, static_cast<int>(cp932::DisplayWidth(line)));
  }
  // Each button takes its width plus a gap of 8, so two need 112 units.
  int buttonUnits = static_cast<int>(buttons.size()) * (kButtonWidth + 8);
  int textUnits = std::max(longest * 4, 40);
  // The wider of text and button row decides. Yes/No with a mark and a 5-column text has max(40 +
  // 16 + 16, 112 + 8) = 120 units.
  int width = std::max(textUnits + markColumns * 4 + 16, buttonUnits + 8);
  // The text is wrapped again at the final text width, so that the height matches the lines that
  // will be shown.
  int lines = static_cast<int>(WrapText(text, textUnits / 4).size());
  int textTop = 8;
  int textBottom = textTop + lines * 8;
  int buttonTop = textBottom + 8;
  TDialogTemplate t;
  t.name = "MESSAGEBOX";
  t.caption = std::string(caption);
  t.width = width;
  t.height = buttonTop + 16;
  if (!mark.empty()) t.controls.push_back({-1, TControlKind::Static, mark, {8, textTop, 16, textTop + 8}, 0});
  int textLeft = 8 + markColumns * 4;
  t.controls.push_back({TMessageBoxDialog::kTextId, TControlKind::Static, std::string(text),
                        {textLeft, textTop, textLeft + textUnits, textBottom}, 0});
  int def = DefaultBoxButton(flags);
  // The row is centred, with half a gap before the first button: at width 120, two buttons start
  // at 8 and 64.
  int x = (width - buttonUnits) / 2 + 4;
  for (const TBoxButton& b : buttons) {
    TControlKind kind = b.id == def ? TControlKind::DefButton : TControlKind::Button;
    t.controls.push_back({b.id, kind, b.label, {x, buttonTop, x + kButtonWidth, buttonTop + 8}, CS_TABSTOP});
    x += kButtonWidth + 8;
  }
  return t;
}

}  // namespace

std::vector<TBoxButton> BoxButtons(unsigned flags) {
  switch (flags & 0x0Fu) {
    case win::MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "キャンセル"}};
    case win::MB_ABORTRETRYIGNORE: return {{IDABORT, "中止(&A)"}, {IDRETRY, "再試行(&R)"}, {IDIGNORE, "無視(&I)"}};
    case win::MB_YESNOCANCEL: return {{IDYES, "はい(&Y)"}, {IDNO, "いいえ(&N)"}, {IDCANCEL, "キャンセル"}};
    case win::MB_YESNO: return {{IDYES, "はい(&Y)"}, {IDNO, "いいえ(&N)"}};
    case win::MB_RETRYCANCEL: return {{IDRETRY, "再試行(&R)"}, {IDCANCEL, "キャンセル"}};
    // An unknown button set still gets OK, so the list is never empty and DefaultBoxButton can
    // read its first entry.
    default: return {{IDOK, "OK"}};
  }
}

std::string BoxIconMark(unsigned flags) {
  switch (flags & 0xF0u) {
    case win::MB_ICONSTOP: return "×";
    case win::MB_ICONQUESTION: return "？";
    case win::MB_ICONEXCLAMATION: return "！";
    case win::MB_ICONINFORMATION: return "ｉ";
    default: return "";
  }
}

int DefaultBoxButton(unsigned flags) {
  std::vector<TBoxButton> buttons = BoxButtons(flags);
  if ((flags & win::MB_DEFBUTTON2) && buttons.size() >= 2) return buttons[1].id;
  return buttons[0].id;
}

// The range from IDOK to IDNO spans every id that BoxButtons hands out.
DEFINE_RESPONSE_TABLE(TMessageBoxDialog, TDialog,
    EV_COMMAND_RANGE(IDOK, IDNO, TMessageBoxDialog::CmButton),
    EV_WM_CLOSE(TMessageBoxDialog::EvCloseBox));

TMessageBoxDialog::TMessageBoxDialog(TWindow* parent, std::string_view text, std::string_view caption, unsigned flags)
    : TDialog(parent, Layout(text, caption, flags)), text_(text), flags_(flags) {}

int TMessageBoxDialog::Answer() const {
  // The result counts only when it is one of this box's buttons.
  return IsAnswerOf(flags_, Result()) ? Result() : win::CancellingChoice(flags_);
}

void TMessageBoxDialog::SetupWindow() {
  TDialog::SetupWindow();
  SetFocus(DefaultBoxButton(flags_));
}

void TMessageBoxDialog::CmButton(int id) {
  // Cancel is answered by win::EscapeAnswer, even in a box that has no Cancel button.
  if (id == IDCANCEL) {
    EvCloseBox();
    return;
  }
  // An id inside the command range that this box does not show is ignored.
  if (IsAnswerOf(flags_, id)) CloseWindow(id);
}

void TMessageBoxDialog::EvCloseBox() {
  // Zero means that there is no Escape answer, and the box stays open.
  if (int answer = win::EscapeAnswer(flags_)) CloseWindow(answer);
}

}  // namespace owl
