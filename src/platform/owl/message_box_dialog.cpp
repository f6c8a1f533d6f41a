// The layout and the answers of the model's message box.
#include "platform/owl/message_box_dialog.h"

#include <algorithm>
#include <vector>

#include "platform/text/cp932.h"
#include "platform/win/message_box.h"

namespace owl {
namespace {

TDialogTemplate Layout(std::string_view text, std::string_view caption, unsigned flags) {
  // Dialog units: 4 per column, 8 per line.
  std::size_t columns = 0;
  int lines = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    columns = std::max(columns, cp932::DisplayWidth(line));
    ++lines;
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  const std::vector<TBoxButton> buttons = BoxButtons(flags);
  const int buttonWidth = 48;
  const int textLeft = 32;
  int textWidth = static_cast<int>(std::min<std::size_t>(columns, 200)) * 4;
  int width = std::max(textLeft + textWidth + 8, static_cast<int>(buttons.size()) * (buttonWidth + 6) + 14);
  int textBottom = 10 + lines * 8;
  int height = textBottom + 26;

  TDialogTemplate t;
  t.name = "MESSAGEBOX";
  t.caption = std::string(caption);
  t.width = width;
  t.height = height;
  t.controls.push_back({TMessageBoxDialog::kIconId, TControlKind::Static, BoxIconMark(flags), {8, 10, 24, 18}, 0});
  t.controls.push_back({TMessageBoxDialog::kTextId, TControlKind::Static, std::string(text),
                        {textLeft, 10, textLeft + textWidth, textBottom}, 0});
  std::size_t defaultIndex = (flags & win::MB_DEFBUTTON2) && buttons.size() > 1 ? 1 : 0;
  int x = (width - static_cast<int>(buttons.size()) * (buttonWidth + 6) + 6) / 2;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    TControlKind kind = i == defaultIndex ? TControlKind::DefButton : TControlKind::Button;
    t.controls.push_back({buttons[i].id, kind, buttons[i].label,
                          {x, textBottom + 8, x + buttonWidth, textBottom + 22}, CS_TABSTOP});
    x += buttonWidth + 6;
  }
  // The default button takes the focus first.
  std::rotate(t.controls.begin() + 2, t.controls.begin() + 2 + static_cast<long>(defaultIndex), t.controls.end());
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

int CancellingChoiceOf(unsigned flags) {
  switch (flags & 0x0Fu) {
    case win::MB_OK: return IDOK;
    case win::MB_YESNO: return IDNO;
    case win::MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL;
  }
}

bool IsAnswerOf(unsigned flags, int id) {
  for (const TBoxButton& button : BoxButtons(flags)) {
    if (button.id == id) return true;
  }
  return false;
}

DEFINE_RESPONSE_TABLE(TMessageBoxDialog, TDialog,
    EV_COMMAND_RANGE(IDOK, IDNO, TMessageBoxDialog::CmButton));

TMessageBoxDialog::TMessageBoxDialog(TWindow* parent, std::string_view text, std::string_view caption, unsigned flags)
    : TDialog(parent, Layout(text, caption, flags)), flags_(flags) {}

int TMessageBoxDialog::CancellingChoice() const { return CancellingChoiceOf(flags_); }

void TMessageBoxDialog::CmButton(int id) {
  if (id == IDCANCEL) {
    CmCancel();
    return;
  }
  if (Control(id)) CloseWindow(id);
}

void TMessageBoxDialog::CmCancel() {
  // Esc: the cancelling button where the box has one; a box with OK alone answers OK; a yes/no box
  // takes no Esc.
  if (Control(IDCANCEL)) CloseWindow(IDCANCEL);
  else if ((flags_ & 0x0Fu) == win::MB_OK) CloseWindow(IDOK);
}

}  // namespace owl
