// Drawing of each control kind: buttons, statics, group boxes, edits, lists, combo boxes, check
// boxes, radio buttons, scroll bars and the picture area.
#include <algorithm>

#include "platform/owl/wrapped_text.h"
#include "platform/text/cp932.h"
#include "platform/tui/painter.h"
#include "platform/tui/picture_frames.h"

namespace tui {
namespace {

using owl::TControlKind;
using owl::TControlState;

// Draws the model's controls as character cells in a grid. PaintControl takes a control's
// rectangle from the window's placement and its editing state from the view, then picks a painter
// by kind. List boxes, simple combo boxes and open drop-down lists share PaintRows, and the text
// field of a combo box goes through PaintEdit. The painters change only the grid and, for a
// focused text or list control, the optional cursor point handed through them. Text is CP932,
// where a character's byte count is also used as its width in cells.
int ShownWidth(std::string_view s) { return static_cast<int>(cp932::DisplayWidth(WithoutAmpersands(s))); }

// Byte length of the character at s[i].
std::size_t CharAt(std::string_view s, std::size_t i) {
  // A lead byte at the very end of the string counts as one byte, so that a caller stepping by
  // this length never passes the end.
  return (cp932::IsLeadByte(s[i]) && i + 1 < s.size()) ? 2 : 1;
}

void PaintButton(TCellGrid& g, const TCellRect& r, const TControlState& c, bool focused) {
  bool def = c.kind == TControlKind::DefButton;
  TRole role = !c.enabled ? TRole::Disabled : focused ? TRole::Focus : TRole::Field;
  int label = ShownWidth(c.text);
  int inner = std::max(0, r.width - 2);
  int shown = std::min(label, inner);
  // Two brackets, plus a blank on each side when two cells are spare. In a 10-cell rectangle "OK"
  // gives inner 8, shown 2 and width 6, so "[ OK ]" starts 2 cells in; a 7-cell rectangle with a
  // 4-cell label has one spare cell and gets no blanks.
  int width = shown + 2 + ((inner - shown) >= 2 ? 2 : 0);
  int x = r.x + std::max(0, (r.width - width) / 2);
  // The middle row, or the upper of the two middle rows when the height is even.
  int y = r.y + (r.height - 1) / 2;
  bool pad = width > shown + 2;
  g.PutGlyph(x, y, def ? U'<' : U'[', role);
  int at = x + 1;
  if (pad) g.PutGlyph(at++, y, U' ', role);
  // The closing bracket is placed after the width PutText returns, not after the planned width.
  at += g.PutText(at, y, c.text, role, shown, -1, true);
  if (pad) g.PutGlyph(at++, y, U' ', role);
  g.PutGlyph(at, y, def ? U'>' : U']', role);
}

void PaintCheck(TCellGrid& g, const TCellRect& r, const TControlState& c, bool focused, std::int8_t bg) {
  bool radio = c.kind == TControlKind::RadioButton;
  TRole role = !c.enabled ? TRole::Disabled : focused ? TRole::Focus : TRole::Window;
  // Only the plain window role takes the window's own background; the focused and disabled roles
  // pass -1 instead.
  std::int8_t b = role == TRole::Window ? bg : -1;
  // State 2 shows a dash for both kinds; any value other than 1 and 2 shows as unchecked.
  char32_t mark = c.check == 1 ? (radio ? U'*' : U'X') : c.check == 2 ? U'-' : U' ';
  int y = r.y + (r.height - 1) / 2;
  g.PutGlyph(r.x, y, radio ? U'(' : U'[', role, b);
  g.PutGlyph(r.x + 1, y, mark, role, b);
  g.PutGlyph(r.x + 2, y, radio ? U')' : U']', role, b);
  // The mark takes three cells and a blank follows, so a control of 4 cells or fewer has no room
  // for its label.
  if (r.width > 4) g.PutText(r.x + 4, y, c.text, role, r.width - 4, b, true);
}

void PaintStatic(TCellGrid& g, const TCellRect& r, const TControlState& c, std::int8_t bg) {
  TRole role = c.enabled ? TRole::Window : TRole::Disabled;
  // Wrapping may give more lines than the control has rows; the loop drops the surplus at the
  // bottom.
  std::vector<std::string> lines = owl::WrapText(c.text, r.width);
  for (int i = 0; i < r.height && i < static_cast<int>(lines.size()); ++i) {
    g.PutText(r.x, r.y + i, lines[static_cast<std::size_t>(i)], role, r.width, bg, true);
  }
}

void PaintGroup(TCellGrid& g, const TCellRect& r, const TControlState& c, std::int8_t bg) {
  TRole role = c.enabled ? TRole::Window : TRole::Disabled;
  // A frame needs two cells each way for its corners; a smaller group box shows at most its title.
  if (r.height >= 2 && r.width >= 2) g.Box(r, TRole::Frame, bg);
  // The title overwrites the top border, so it must come after the box. Four cells are held back
  // for the corners and the blanks around the title: in a width of 20 it may fill cells 2 to 17,
  // with the closing blank at 18 at the latest.
  if (!c.text.empty() && r.width > 4) {
    g.PutGlyph(r.x + 1, r.y, U' ', role, bg);
    int n = g.PutText(r.x + 2, r.y, c.text, role, r.width - 4, bg, true);
    g.PutGlyph(r.x + 2 + n, r.y, U' ', role, bg);
  }
}

// A vertical scroll bar of `height` cells in column x for `count` rows of which `shown` are visible
// from `top`.
void PaintListBar(TCellGrid& g, int x, int y, int height, int count, int shown, int top) {
  // The two arrows alone need two cells.
  if (height < 2) return;
  g.PutGlyph(x, y, U'↑', TRole::Frame);
  g.PutGlyph(x, y + height - 1, U'↓', TRole::Frame);
  int track = height - 2;
  for (int i = 0; i < track; ++i) g.PutGlyph(x, y + 1 + i, U'░', TRole::Frame);
  if (track > 0 && count > shown) {
    // Maps top from 0..count - shown onto the track. With height 10, count 30 and shown 10 the
    // track is 8 cells: top 10 gives 10 * 7 / 20 = 3, and top 20 gives 7, the last cell. The
    // product is taken in long long so that a long list cannot overflow it.
    int thumb = static_cast<int>(static_cast<long long>(top) * std::max(0, track - 1) / std::max(1, count - shown));
    g.PutGlyph(x, y + 1 + std::clamp(thumb, 0, track - 1), U'█', TRole::Frame);
  }
}

// `top` is the item on the first row. `dropped` marks an open drop-down list, where the caret row
// is the one highlighted and the items' own selected flags are ignored.
void PaintRows(TCellGrid& g, const TCellRect& area, const TControlState& c, bool focused, int top, bool dropped) {
  int count = static_cast<int>(c.items.size());
  // A list of 3 cells or fewer keeps its whole width for text, even when some rows are out of
  // view.
  bool bar = count > area.height && area.width > 3;
  int textWidth = area.width - (bar ? 1 : 0);
  bool multi = c.MultiSelect();
  // Column 0 holds the caret mark; a multi-select list adds a second column for the selection
  // star, because there the two can be on different rows.
  int marks = multi ? 2 : 1;
  // A focused list without a caret shows the mark on its first row, where the keys begin.
  const int caretRow = c.caret >= 0 ? c.caret : 0;
  for (int i = 0; i < area.height; ++i) {
    int row = top + i;
    int y = area.y + i;
    bool valid = row >= 0 && row < count;
    bool selected = valid && (dropped ? row == c.caret : c.items[static_cast<std::size_t>(row)].selected);
    bool caret = valid && (dropped ? row == c.caret : focused && row == caretRow);
    TRole role = !c.enabled ? TRole::Disabled : selected ? TRole::Selected : TRole::Field;
    // Filled before the validity test, so that rows past the last item are blanked too.
    g.Fill(TCellRect{area.x, y, textWidth, 1}, role);
    if (!valid) continue;
    g.PutGlyph(area.x, y, caret ? U'>' : U' ', role);
    if (multi) g.PutGlyph(area.x + 1, y, selected ? U'*' : U' ', role);
    g.PutText(area.x + marks, y, c.items[static_cast<std::size_t>(row)].text, role, std::max(0, textWidth - marks));
  }
  if (bar) PaintListBar(g, area.Right() - 1, area.y, area.height, count, area.height, top);
}

// Characters of `text` with their byte offset and first cell.
struct TCharPos {
  std::size_t byte;
  int cell;
};
// For a one-byte character followed by a two-byte one the result is (0,0), (1,1), (3,3). The last
// entry stands for the end of the text, so even an empty text has one.
std::vector<TCharPos> CharPositions(std::string_view text) {
  std::vector<TCharPos> out;
  int cell = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = CharAt(text, i);
    out.push_back({i, cell});
    cell += static_cast<int>(n);
    i += n;
  }
  out.push_back({text.size(), cell});
  return out;
}

// One line of an edit from cell `offset`; a password shows a * for each cell.
void PaintEditLine(TCellGrid& g, int x, int y, int width, std::string_view line, int offset, bool password, TRole role) {
  g.Fill(TCellRect{x, y, width, 1}, role);
  if (password) {
    // Negative when the line ends before `offset`; the loop then draws nothing.
    int n = static_cast<int>(cp932::DisplayWidth(line)) - offset;
    for (int i = 0; i < std::min(n, width); ++i) g.PutGlyph(x + i, y, U'*', role);
    return;
  }
  std::vector<TCharPos> pos = CharPositions(line);
  // Stays at the end when the whole line lies left of `offset`, which leaves the row blank.
  std::size_t start = line.size();
  int lead = 0;
  for (const TCharPos& p : pos) {
    if (p.cell >= offset) {
      start = p.byte;
      // When `offset` falls on the second half of a two-byte character, drawing starts at the next
      // character and the cut half stays blank. With that character in cells 1 and 2 and offset 2,
      // the text resumes at cell 3 with lead 1.
      lead = p.cell - offset;
      break;
    }
  }
  g.PutText(x + lead, y, line.substr(start), role, std::max(0, width - lead));
}

void PaintEdit(TCellGrid& g, const TCellRect& r, const TControlState& c, bool focused, std::size_t cursor,
               std::optional<owl::TPoint>& caret, int shownTop = -1) {
  TRole role = !c.enabled ? TRole::Disabled : TRole::Field;
  bool password = c.style & owl::CS_PASSWORD;
  // The saved cursor may lie beyond a text that has since become shorter, or inside a two-byte
  // character.
  cursor = cp932::SafeCutLength(c.text, std::min(cursor, c.text.size()));
  if (!(c.style & owl::CS_MULTILINE)) {
    int y = r.y + (r.height - 1) / 2;
    int cell = static_cast<int>(cp932::DisplayWidth(std::string_view(c.text).substr(0, cursor)));
    // Scrolls just far enough to put the cursor in the last cell: at width 10 a cursor in cell 15
    // gives offset 6 and shows in cell 9.
    int offset = std::max(0, cell - (r.width - 1));
    PaintEditLine(g, r.x, y, r.width, c.text, offset, password, role);
    if (focused) caret = owl::TPoint{r.x + cell - offset, y};
    return;
  }
  // Lines end at "\r\n" or "\n".
  std::vector<std::pair<std::size_t, std::size_t>> lines;  // start, length
  std::size_t start = 0;
  for (std::size_t i = 0; i <= c.text.size(); ++i) {
    if (i == c.text.size() || c.text[i] == '\n') {
      // The CR is left out of the line's length. The test against `start` keeps an empty line from
      // looking at a byte before its own start.
      std::size_t end = (i > start && c.text[i - 1] == '\r') ? i - 1 : i;
      lines.emplace_back(start, end - start);
      start = i + 1;
    } else if (cp932::IsLeadByte(c.text[i])) {
      // Steps over the trail byte, so that it is not examined as a character of its own.
      ++i;
    }
  }
  int cursorLine = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // The last line that starts at or before the cursor wins.
    if (cursor >= lines[k].first) cursorLine = static_cast<int>(k);
  }
  std::string_view text(c.text);
  // A cursor within the line break counts as being at the end of its line.
  std::size_t inLine = std::min(cursor - lines[static_cast<std::size_t>(cursorLine)].first,
                                lines[static_cast<std::size_t>(cursorLine)].second);
  int cell = static_cast<int>(cp932::DisplayWidth(text.substr(lines[static_cast<std::size_t>(cursorLine)].first, inLine)));
  bool bar = static_cast<int>(lines.size()) > r.height && r.width > 3;
  int width = r.width - (bar ? 1 : 0);
  // One offset serves all lines, so the text scrolls sideways as a block with the cursor's line.
  int offset = std::max(0, cell - (width - 1));
  // The first line shown: where the keys or the wheel left it, else so that the cursor shows.
  int topLine = shownTop >= 0 ? std::clamp(shownTop, 0, static_cast<int>(lines.size()) - 1)
                              : std::max(0, cursorLine - r.height + 1);
  for (int i = 0; i < r.height; ++i) {
    std::size_t k = static_cast<std::size_t>(topLine + i);
    // Rows below the last line get an empty view, which PaintEditLine turns into a blank row.
    std::string_view line = k < lines.size() ? text.substr(lines[k].first, lines[k].second) : std::string_view();
    PaintEditLine(g, r.x, r.y + i, width, line, offset, password, role);
  }
  if (bar) PaintListBar(g, r.Right() - 1, r.y, r.height, static_cast<int>(lines.size()), r.height, topLine);
  // With the cursor's line scrolled out of view, `caret` is left as it came in.
  if (focused && cursorLine >= topLine && cursorLine < topLine + r.height) {
    caret = owl::TPoint{r.x + cell - offset, r.y + cursorLine - topLine};
  }
}

void PaintCombo(TCellGrid& g, const TWindowPlace& place, const TCellRect& r, const TControlState& c, bool focused,
                std::size_t cursor, std::optional<owl::TPoint>& caret) {
  bool simple = c.style & owl::CS_SIMPLE;
  bool editable = !(c.style & owl::CS_DROPDOWNLIST);
  TRole role = !c.enabled ? TRole::Disabled : (focused && !editable) ? TRole::Focus : TRole::Field;
  // The last column is kept for the arrow, but the text has at least one cell.
  int width = simple ? r.width : std::max(1, r.width - 1);
  if (editable) {
    TControlState edit = c;
    // The copy loses these styles so that PaintEdit takes its single-line path and shows the text
    // in clear.
    edit.style &= ~(owl::CS_MULTILINE | owl::CS_PASSWORD);
    PaintEdit(g, TCellRect{r.x, r.y, width, 1}, edit, focused, cursor, caret);
  } else {
    g.Fill(TCellRect{r.x, r.y, width, 1}, role);
    g.PutText(r.x, r.y, c.text, role, width);
  }
  if (!simple) {
    g.PutGlyph(r.x + width, r.y, U'▼', c.enabled ? TRole::Frame : TRole::Disabled);
    return;
  }
  // A simple combo box has its list open permanently, from the row below the field.
  TCellRect list{r.x, r.y + 1, r.width, ShownRows(place, c)};
  PaintRows(g, list, c, focused, c.top, false);
}

void PaintScrollBar(TCellGrid& g, const TCellRect& r, const TControlState& c, bool focused) {
  bool horizontal = c.style & owl::CS_HORIZONTAL;
  int length = horizontal ? r.width : r.height;
  if (length < 1) return;
  TRole role = c.enabled ? TRole::Frame : TRole::Disabled;
  auto put = [&](int i, char32_t ch, TRole rl) {
    if (horizontal) g.PutGlyph(r.x + i, r.y, ch, rl);
    else g.PutGlyph(r.x, r.y + i, ch, rl);
  };
  for (int i = 0; i < length; ++i) put(i, U'░', role);
  // Below three cells there are no arrows and the whole length is track.
  if (length >= 3) {
    put(0, horizontal ? U'←' : U'↑', role);
    put(length - 1, horizontal ? U'→' : U'↓', role);
  }
  int track = length >= 3 ? length - 2 : length;
  int first = length >= 3 ? 1 : 0;
  // At least 1, so that an empty range does not divide by zero.
  int span = std::max(1, c.rangeMax - c.rangeMin);
  // For length 12 and a range of 0 to 100 the track is 10 cells; position 50 gives 50 * 9 / 100 =
  // 4, drawn in cell 5 behind the arrow.
  int thumb = static_cast<int>(static_cast<long long>(c.position - c.rangeMin) * (track - 1) / span);
  put(first + std::clamp(thumb, 0, track - 1), U'█', focused ? TRole::Focus : role);
}

void PaintPicture(TCellGrid& g, const TCellRect& r, int frame) {
  std::vector<std::string> rows = PictureFrame(frame, r.width, r.height);
  // Relies on PictureFrame returning at least r.height rows.
  for (int i = 0; i < r.height; ++i) g.PutText(r.x, r.y + i, rows[static_cast<std::size_t>(i)], TRole::Field, r.width);
}

}  // namespace

// "&File && Edit" becomes "File & Edit": a single ampersand goes, a double one leaves one, and
// two-byte characters are copied whole.
std::string WithoutAmpersands(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (cp932::IsLeadByte(s[i]) && i + 1 < s.size()) {
      out += s[i];
      out += s[++i];
    } else if (s[i] == '&') {
      if (i + 1 < s.size() && s[i + 1] == '&') out += s[++i];
    } else {
      out += s[i];
    }
  }
  return out;
}

void PaintControl(TCellGrid& g, const TWindowPlace& place, const TControlState& c, bool focused, std::int8_t bg,
                  const TViewState& view, std::optional<owl::TPoint>& cursor) {
  if (!c.visible) return;
  TCellRect r = place.ControlRect(c);
  // Without a saved position the cursor is at the end of the text, or at the top of a read-only
  // one, the same rule as detail::EditCursor.
  std::size_t editCursor = (c.style & owl::CS_READONLY) ? 0 : c.text.size();
  if (auto it = view.editCursor.find({place.controls->Handle(), c.id}); it != view.editCursor.end()) {
    editCursor = it->second;
  }
  switch (c.kind) {
    case TControlKind::Button:
    case TControlKind::DefButton: PaintButton(g, r, c, focused); break;
    case TControlKind::Static: PaintStatic(g, r, c, bg); break;
    case TControlKind::GroupBox: PaintGroup(g, r, c, bg); break;
    case TControlKind::Edit: {
      auto top = view.editTop.find({place.controls->Handle(), c.id});
      // -1 tells PaintEdit that no top line was saved, so it picks one that shows the cursor.
      PaintEdit(g, r, c, focused, editCursor, cursor, top == view.editTop.end() ? -1 : top->second);
      break;
    }
    case TControlKind::ListBox:
      PaintRows(g, r, c, focused, c.top, false);
      // The terminal's cursor sits on the caret row, or on the first row shown when the caret is
      // out of view or the list has none, so that the focus shows in an empty list too.
      if (focused) {
        int row = c.caret - c.top;
        cursor = owl::TPoint{r.x, r.y + (row >= 0 && row < r.height ? row : 0)};
      }
      break;
    case TControlKind::ComboBox: PaintCombo(g, place, r, c, focused, editCursor, cursor); break;
    case TControlKind::CheckBox:
    case TControlKind::RadioButton: PaintCheck(g, r, c, focused, bg); break;
    case TControlKind::ScrollBar: PaintScrollBar(g, r, c, focused); break;
    case TControlKind::Picture: PaintPicture(g, r, c.picture); break;
  }
}

void PaintDropDown(TCellGrid& g, const TWindowPlace& place, const TControlState& c, int screenRows) {
  TCellRect list = DropDownRect(place, c, screenRows);
  // Painted as focused, and from the row DropDownTop gives instead of c.top.
  PaintRows(g, list, c, true, DropDownTop(c, list.height), true);
}

}  // namespace tui
