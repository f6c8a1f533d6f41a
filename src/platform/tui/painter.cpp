// The painter: windows with their borders and captions, the menu bar, open menus and drop-downs.
#include "platform/tui/painter.h"

#include <algorithm>

#include "platform/text/cp932.h"
#include "platform/tui/colors.h"
#include "platform/tui/picture_frames.h"

namespace tui {
namespace {

void PaintMenuBar(TCellGrid& g, const owl::TMenu* menu, const TMenuState& state, bool ours, const std::string& caption,
                  int columns) {
  g.Fill(TCellRect{0, 0, columns, 1}, TRole::Menu);
  int end = 0;
  if (menu) {
    auto cells = MenuBarCells(*menu);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const owl::TMenuItem& item = menu->Items()[i];
      bool hot = ours && state.open && !state.path.empty() && state.path[0] == static_cast<int>(i);
      TRole role = hot ? TRole::MenuSelected : item.grayed ? TRole::Disabled : TRole::Menu;
      g.Fill(TCellRect{cells[i].first, 0, cells[i].second, 1}, role);
      g.PutText(cells[i].first + 1, 0, item.title, role, cells[i].second - 1, -1, true);
      end = cells[i].first + cells[i].second;
    }
  }
  int width = static_cast<int>(cp932::DisplayWidth(caption));
  int x = std::max(end + 1, columns - width - 1);
  if (x < columns) g.PutText(x, 0, caption, TRole::Menu, columns - x);
}

void PaintPopup(TCellGrid& g, const owl::TMenu& menu, const std::vector<int>& path, std::size_t depth, int columns,
                int rows) {
  const std::vector<owl::TMenuItem>* items = PopupItems(menu, path, depth);
  if (!items) return;
  TCellRect box = PopupRect(menu, path, depth, columns, rows);
  g.Fill(box, TRole::Menu);
  g.Box(box, TRole::Menu);
  int hot = depth < path.size() ? path[depth] : -1;
  int first = PopupFirst(menu, path, depth, columns, rows);
  for (int i = first; i < static_cast<int>(items->size()) && i - first < box.height - 2; ++i) {
    const owl::TMenuItem& item = (*items)[static_cast<std::size_t>(i)];
    int y = box.y + 1 + i - first;
    if (item.IsSeparator()) {
      for (int x = box.x + 1; x < box.Right() - 1; ++x) g.PutGlyph(x, y, U'─', TRole::Menu);
      g.PutGlyph(box.x, y, U'├', TRole::Menu);
      g.PutGlyph(box.Right() - 1, y, U'┤', TRole::Menu);
      continue;
    }
    TRole role = (i == hot) ? TRole::MenuSelected : item.grayed ? TRole::Disabled : TRole::Menu;
    g.Fill(TCellRect{box.x + 1, y, box.width - 2, 1}, role);
    if (item.checked) g.PutGlyph(box.x + 1, y, U'✓', role);
    g.PutText(box.x + 3, y, item.title, role, box.width - 6, -1, true);
    if (item.IsPopup()) g.PutGlyph(box.Right() - 2, y, U'▶', role);
  }
}

// A one-row control of a window that a window above covers in part would show a fragment beside
// that window's border ("ール(M) ]"): it is left out while it is covered.
bool PartlyCovered(const TCellRect& r, const std::vector<TCellRect>& above) {
  for (const TCellRect& a : above) {
    if (r.x < a.Right() && a.x < r.Right() && r.y < a.Bottom() && a.y < r.Bottom()) return true;
  }
  return false;
}

bool IsOneRowControl(const owl::TControlState& c, const TCellRect& r) {
  switch (c.kind) {
    case owl::TControlKind::Button:
    case owl::TControlKind::DefButton:
    case owl::TControlKind::CheckBox:
    case owl::TControlKind::RadioButton:
    case owl::TControlKind::Edit:
    case owl::TControlKind::ComboBox:
    case owl::TControlKind::Static: return r.height == 1;
    default: return false;
  }
}

// A title as the title bar shows it: a forum title pads its code with blanks ("読書フォーラム" and
// 32 blanks, then "FBOOK"); the run is drawn as one blank, so that the code stays in view.
std::string TitleText(std::string_view caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (cp932::IsLeadByte(caption[i]) && i + 1 < caption.size()) {
      out.append(caption.substr(i, 2));
      ++i;
    } else if (caption[i] != ' ' || (!out.empty() && out.back() != ' ')) {
      out += caption[i];
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void PaintWindow(TCellGrid& g, const TWindowPlace& p, const std::vector<TCellRect>& above, const TViewState& view,
                 int colors, int screenRows, std::optional<owl::TPoint>& cursor) {
  const owl::TWindow& w = *p.controls;
  std::int8_t bg = colors > 0 ? static_cast<std::int8_t>(owl::NearestColor(w.BkgndColor(), colors)) : -1;
  g.Fill(p.outer, TRole::Window, bg);
  if (!p.main) {
    g.Box(p.outer, TRole::Frame, bg);
    TRole title = p.active ? TRole::ActiveTitle : TRole::Title;
    std::string caption = TitleText(p.window->Caption().empty() ? w.Caption() : p.window->Caption());
    int room = std::max(0, p.outer.width - 8);
    int width = std::min(room, static_cast<int>(cp932::DisplayWidth(caption)));
    int x = p.outer.x + std::max(2, (p.outer.width - width - 2) / 2);
    g.PutGlyph(x - 1, p.outer.y, U' ', title, bg);
    int n = g.PutText(x, p.outer.y, caption, title, room, bg);
    g.PutGlyph(x + n, p.outer.y, U' ', title, bg);
    if (p.outer.width >= 6) g.PutText(p.outer.Right() - 4, p.outer.y, "[x]", TRole::Frame, 3, bg);
  }
  g.SetClip(p.client);
  // Group boxes first, so that the controls inside them draw over their frames.
  bool canFocus = p.active && w.IsEnabled();
  for (int pass = 0; pass < 2; ++pass) {
    for (const owl::TControlState& c : w.Controls()) {
      if ((c.kind == owl::TControlKind::GroupBox) != (pass == 0)) continue;
      const TCellRect r = p.ControlRect(c);
      if (IsOneRowControl(c, r) && PartlyCovered(r, above)) continue;
      PaintControl(g, p, c, canFocus && c.id == w.FocusId(), bg, view, cursor);
    }
  }
  if (const auto& picture = w.Picture()) {
    TCellRect r = p.scale.MapPixels(picture->rect);
    r.x += p.client.x;
    r.y += p.client.y;
    std::vector<std::string> rows = PictureFrame(picture->bitmap, r.width, r.height);
    for (int i = 0; i < r.height; ++i) g.PutText(r.x, r.y + i, rows[static_cast<std::size_t>(i)], TRole::Field, r.width);
  }
  g.ClearClip();
  for (const owl::TControlState& c : w.Controls()) {
    if (c.visible && c.kind == owl::TControlKind::ComboBox && c.dropped && !(c.style & owl::CS_SIMPLE)) {
      PaintDropDown(g, p, c, screenRows);
    }
  }
  if (!canFocus) cursor.reset();
}

}  // namespace

std::optional<owl::TPoint> TPainter::Paint(const owl::TApplication& app, const TViewState& view,
                                           const TScreenLayout& layout, TCellGrid& grid) const {
  if (grid.Width() != layout.Columns() || grid.Height() != layout.Rows()) grid.Resize(layout.Columns(), layout.Rows());
  grid.ClearClip();
  grid.Fill(TCellRect{0, 0, grid.Width(), grid.Height()}, TRole::Shadow);
  std::optional<owl::TPoint> cursor;
  const std::vector<TWindowPlace>& places = layout.Places();
  for (std::size_t i = 0; i < places.size(); ++i) {
    std::vector<TCellRect> above;
    for (std::size_t j = i + 1; j < places.size(); ++j) above.push_back(places[j].outer);
    std::optional<owl::TPoint> own;
    PaintWindow(grid, places[i], above, view, colors_, layout.Rows(), own);
    if (places[i].active) cursor = own;
  }
  // The menu bar shows the active window's menu (else the main window's) with the main window's
  // caption; an open menu draws over everything.
  const owl::TWindow* main = app.MainWindow();
  const owl::TWindow* bar = MenuBarWindow(app);
  const owl::TMenu* menu = bar ? bar->Menu() : nullptr;
  std::string caption = main && main->IsWindow() ? main->Caption() : app.Name();
  if (app.Cursor() == owl::TCursor::Wait) caption = "処理中… " + caption;  // the hourglass
  bool ours = bar && view.menu.window == bar->Handle();
  PaintMenuBar(grid, menu, view.menu, ours, caption, layout.Columns());
  if (view.menu.open) {
    const owl::TWindow* owner = app.GetWindow(view.menu.window);
    if (owner && owner->Menu()) {
      // The popup at depth d is open when the path holds its highlight (entry d): a highlighted
      // item with a submenu does not open it, and Escape from the submenu closes it.
      for (std::size_t depth = 1; depth < view.menu.path.size(); ++depth) {
        if (!PopupItems(*owner->Menu(), view.menu.path, depth)) break;
        PaintPopup(grid, *owner->Menu(), view.menu.path, depth, layout.Columns(), layout.Rows());
      }
      cursor.reset();
    }
  }
  return cursor;
}

}  // namespace tui
