// The state of one control of a dialog: what it is, where it sits and everything it shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/owl/types.h"

namespace owl {

enum class TControlKind {
  Button,
  DefButton,
  Static,
  GroupBox,
  Edit,
  ListBox,
  ComboBox,
  CheckBox,
  RadioButton,
  ScrollBar,
  Picture,  // the 54×54 picture area: shows one numbered frame
};

// Style bits of a control (several apply to one kind only).
enum TControlStyle : unsigned {
  CS_NONE = 0,
  CS_DISABLED = 1u << 0,   // created disabled
  CS_HIDDEN = 1u << 1,     // created invisible
  CS_TABSTOP = 1u << 2,
  CS_GROUP = 1u << 3,
  CS_AUTO = 1u << 4,       // check box / radio button toggled by a click (else checked by the program)
  CS_MULTILINE = 1u << 5,  // edit
  CS_PASSWORD = 1u << 6,   // edit: shown masked
  CS_READONLY = 1u << 7,   // edit
  CS_SINGLE = 0,           // list box: one selected row (the default)
  CS_MULTIPLE = 1u << 8,   // list box: each click toggles a row
  CS_EXTENDED = 1u << 9,   // list box: ranges with shift, rows with ctrl
  CS_SORTED = 1u << 10,    // list box / combo box: rows kept in byte order
  CS_NOTIFY = 1u << 11,    // list box: sends LBN_ notifications
  CS_SIMPLE = 1u << 12,    // combo box: list always shown
  CS_DROPDOWN = 1u << 13,  // combo box: edit with a drop-down list
  CS_DROPDOWNLIST = 1u << 14,  // combo box: drop-down list, no editing
  CS_VERTICAL = 0,             // scroll bar (the default)
  CS_HORIZONTAL = 1u << 15,    // scroll bar
  CS_VSCROLL = 1u << 16,       // edit / list box has a vertical scroll bar
  CS_WANTRETURN = 1u << 17,    // multi-line edit: Enter is a line break
};

struct TListItem {
  std::string text;
  bool selected = false;
  LPARAM data = 0;
};

struct TControlState {
  int id = -1;
  TControlKind kind = TControlKind::Static;
  unsigned style = 0;
  TRect rect;  // dialog units
  std::string text;  // caption, edit text, combo edit text (CP932)
  bool enabled = true;
  bool visible = true;
  int check = 0;  // check box / radio button: 0 unchecked, 1 checked, 2 indeterminate
  std::size_t textLimit = 0;  // edit: longest text the user may type, 0 = no limit

  // List box and combo box rows. In a single-selection list (and a combo box) at most one row is
  // selected; `caret` is the focus row, separate from the selection in multi-selection lists.
  std::vector<TListItem> items;
  int caret = -1;
  int top = 0;  // first row shown
  bool dropped = false;  // combo box list open

  // Scroll bar.
  int rangeMin = 0;
  int rangeMax = 100;
  int position = 0;

  int picture = 0;  // picture area: the frame number shown (0 none)

  std::optional<TFont> font;  // set by WM_SETFONT; none: the dialog's template font
  std::optional<TColor> textColor;
  std::optional<TColor> backColor;

  bool IsList() const { return kind == TControlKind::ListBox || kind == TControlKind::ComboBox; }
  bool MultiSelect() const { return kind == TControlKind::ListBox && (style & (CS_MULTIPLE | CS_EXTENDED)); }
  // Index of the one selected row (single selection, combo), or -1.
  int CurrentSelection() const;
};

}  // namespace owl
