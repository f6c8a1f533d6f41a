// Keys on the text of a focused edit or editable combo box: the cursor by characters (never half
// of a two-byte one, a CR LF whole), lines and pages of a multi-line edit, deleting and typing.
#include <algorithm>
#include <vector>

#include "platform/owl/user_input.h"
#include "platform/text/cp932.h"
#include "platform/tui/input_detail.h"

namespace tui {

using owl::TControlKind;
using owl::TControlState;
using owl::TUserInput;

namespace {

// Line starts of a multi-line edit's text.
std::vector<std::size_t> LineStarts(std::string_view text) {
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (cp932::IsLeadByte(text[i])) ++i;
    else if (text[i] == '\n') starts.push_back(i + 1);
  }
  return starts;
}

// Walks from the start of the text, because looking backwards cannot tell a trail byte from a
// one-byte character. At 0 it returns 0.
std::size_t PreviousChar(std::string_view text, std::size_t at) {
  std::size_t prev = 0;
  for (std::size_t i = 0; i < at;) {
    prev = i;
    i += (cp932::IsLeadByte(text[i]) && i + 1 < text.size()) ? 2 : 1;
  }
  if (prev > 0 && text[prev] == '\n' && text[prev - 1] == '\r') --prev;  // a line break goes whole
  return prev;
}

std::size_t NextChar(std::string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  // A CR LF pair is one step, matching PreviousChar.
  if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') return at + 2;
  return at + ((cp932::IsLeadByte(text[at]) && at + 1 < text.size()) ? 2 : 1);
}

}  // namespace

namespace detail {

std::size_t EditCursor(const TViewState& view, const owl::TWindow& w, const TControlState& c) {
  auto it = view.editCursor.find({w.Handle(), c.id});
  std::size_t fresh = (c.style & owl::CS_READONLY) ? 0 : c.text.size();  // a text to read starts at its top
  // The saved position is clipped because the text may have become shorter since it was stored.
  std::size_t at = it == view.editCursor.end() ? fresh : std::min(it->second, c.text.size());
  return cp932::SafeCutLength(c.text, at);
}

bool InsertText(TViewState& view, owl::TWindow& w, const TControlState& c, std::string_view sjis) {
  if (c.style & owl::CS_READONLY) return false;
  std::size_t at = EditCursor(view, w, c);
  std::string text = c.text.substr(0, at) + std::string(sjis) + c.text.substr(at);
  // The limit counts bytes, and an insertion that would exceed it is refused whole, with the
  // cursor left alone. A limit of 0 means none.
  if (c.textLimit != 0 && text.size() > c.textLimit) return false;
  view.editCursor[{w.Handle(), c.id}] = at + sjis.size();
  return TUserInput::TypeText(w, c.id, text);
}

// An empty text has one line.
int EditLines(std::string_view text) { return EditLineOf(text, text.size()) + 1; }

// Counts the line breaks before `at`, so the result starts at 0.
int EditLineOf(std::string_view text, std::size_t at) {
  int line = 0;
  for (std::size_t i = 0; i < text.size() && i < at; ++i) {
    if (cp932::IsLeadByte(text[i])) ++i;
    else if (text[i] == '\n') ++line;
  }
  return line;
}

void ScrollEdit(owl::TApplication& app, TViewState& view, owl::HWND handle, int id, int rows, int scroll, bool follow) {
  // Looked up afresh by handle and id, because EditControlKey calls this after the key has run,
  // when the window or control may be gone.
  owl::TWindow* w = app.GetWindow(handle);
  const TControlState* c = w ? w->Control(id) : nullptr;
  if (!c) return;
  rows = std::max(1, rows);
  int cursorLine = EditLineOf(c->text, EditCursor(view, *w, *c));
  auto it = view.editTop.find({handle, id});
  // With no saved top, starts from the line PaintEdit would choose by itself.
  int top = it != view.editTop.end() ? it->second : std::max(0, cursorLine - rows + 1);
  // The last page stays full: 30 lines in 10 rows allow tops 0 to 20.
  top = std::clamp(top + scroll, 0, std::max(0, EditLines(c->text) - rows));
  // Following the cursor comes after the scroll and overrides it, moving the top only as far as
  // needed to show the cursor's line.
  if (follow) {
    if (cursorLine < top) top = cursorLine;
    else if (cursorLine >= top + rows) top = cursorLine - rows + 1;
  }
  view.editTop[{handle, id}] = top;
}

bool EditKey(owl::TWindow& w, const TControlState& c, const TKeyAction& key, TViewState& view, int rows) {
  bool multi = (c.kind == TControlKind::Edit) && (c.style & owl::CS_MULTILINE);
  std::size_t at = EditCursor(view, w, c);
  auto& cursor = view.editCursor[{w.Handle(), c.id}];
  std::string_view text(c.text);
  switch (key.action) {
    case TAction::Left: cursor = PreviousChar(text, at); return true;
    case TAction::Right: cursor = NextChar(text, at); return true;
    case TAction::Home:
    case TAction::End: {
      if (!multi) {
        cursor = key.action == TAction::Home ? 0 : text.size();
        return true;
      }
      auto starts = LineStarts(text);
      std::size_t line = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
      if (key.action == TAction::Home) {
        cursor = starts[line];
      } else {
        std::size_t end = line + 1 < starts.size() ? starts[line + 1] - 1 : text.size();
        // `end` is on the LF; stepping back over a CR as well puts the cursor before the whole
        // break.
        if (end > starts[line] && end <= text.size() && end > 0 && line + 1 < starts.size() && text[end - 1] == '\r') --end;
        cursor = end;
      }
      return true;
    }
    case TAction::Up:
    case TAction::Down:
    case TAction::PageUp:
    case TAction::PageDown: {
      if (!multi) return false;
      auto starts = LineStarts(text);
      std::size_t line = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
      // The column is in bytes, which in CP932 text also serves as cells.
      std::size_t column = at - starts[line];
      bool page = key.action == TAction::PageUp || key.action == TAction::PageDown;
      // One row less than the page, so that a line of the old page stays in view.
      std::size_t step = page ? static_cast<std::size_t>(std::max(1, rows - 1)) : 1;
      bool up = key.action == TAction::Up || key.action == TAction::PageUp;
      // Clamped to the first and last line; `line` is unsigned, so it is compared before
      // subtracting.
      std::size_t target = up ? (line < step ? 0 : line - step) : std::min(line + step, starts.size() - 1);
      if (target == line) return true;
      std::size_t end = target + 1 < starts.size() ? starts[target + 1] - 1 : text.size();
      if (end > starts[target] && text[end - 1] == '\r') --end;
      // On a shorter line the cursor goes to its end.
      std::size_t want = std::min(starts[target] + column, end);
      std::string_view lineText = text.substr(starts[target], want - starts[target]);
      // The same column may fall inside a two-byte character of the new line; the cut moves it
      // back to that character's start.
      cursor = starts[target] + cp932::SafeCutLength(lineText, lineText.size());
      return true;
    }
    case TAction::Backspace: {
      if (at == 0) return false;
      // PreviousChar takes a CR LF as one, so joining two lines needs a single Backspace.
      std::size_t prev = PreviousChar(text, at);
      std::string next = c.text.substr(0, prev) + c.text.substr(at);
      if (c.style & owl::CS_READONLY) return false;
      cursor = prev;
      return TUserInput::TypeText(w, c.id, next);
    }
    case TAction::Delete: {
      if (at >= text.size() || (c.style & owl::CS_READONLY)) return false;
      // The cursor needs no change, since only text after it goes.
      std::string next = c.text.substr(0, at) + c.text.substr(NextChar(text, at));
      return TUserInput::TypeText(w, c.id, next);
    }
    case TAction::Space: return InsertText(view, w, c, " ");
    // Without both conditions Enter is refused here.
    case TAction::Enter: return multi && (c.style & owl::CS_WANTRETURN) && InsertText(view, w, c, "\r\n");
    case TAction::Char: {
      std::string utf8;
      AppendUtf8(utf8, key.ch);
      std::optional<std::string> sjis = cp932::FromUtf8(utf8);
      // A character with no CP932 form is refused and the text stays as it was.
      if (!sjis || sjis->empty()) return false;
      return InsertText(view, w, c, *sjis);
    }
    default: return false;
  }
}

}  // namespace detail
}  // namespace tui
