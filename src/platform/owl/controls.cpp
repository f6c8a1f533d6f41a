// Control objects: the list, combo, edit, check and scroll bar operations on a window's control.
#include "platform/owl/controls.h"

#include <algorithm>

#include "platform/owl/window.h"

namespace owl {
namespace {

// Carries out the operations of control handles directly on the state record that the parent
// window keeps for each control. A call looks the record up by id, through State to read or
// Mutable to change, and then works on its fields; a missing window or control ends in an error or
// default value. List and combo boxes share the helpers that search, insert, delete and select
// rows, and these accept a null record. Text searches ignore case for the letters A to Z only.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// An empty prefix matches every text, so a prefix search for "" stops at the first row it looks
// at.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != Lower(prefix[i])) return false;
  }
  return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && StartsWithNoCase(a, b); }

// Also covers a null record, so callers can pass the result of State or Mutable straight in and
// dereference it once this returns true.
bool Valid(const TControlState* c, int index) {
  return c && index >= 0 && index < static_cast<int>(c->items.size());
}

// Looks at each row once, beginning after `start` and wrapping round, so the start row itself is
// tried last. With 5 rows and start 3 the order is 4, 0, 1, 2, 3. A start outside the list begins
// at row 0.
int Search(const TControlState* c, std::string_view text, int start, bool exact) {
  if (!c || c->items.empty()) return LB_ERR;
  int n = static_cast<int>(c->items.size());
  // With start on the last row this equals n, and the modulo below brings it back to row 0.
  int first = (start < 0 || start >= n) ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    int i = (first + k) % n;
    const std::string& t = c->items[static_cast<std::size_t>(i)].text;
    if (exact ? EqualsNoCase(t, text) : StartsWithNoCase(t, text)) return i;
  }
  return LB_ERR;
}

// Shared by the add and insert calls of both list kinds. Only an add obeys CS_SORTED; an insert at
// a given index goes exactly there, even in a sorted list. Any negative index appends, while one
// above the row count fails and changes nothing.
int Insert(TControlState* c, std::string_view text, int index, bool sortedAdd) {
  if (!c) return LB_ERR;
  int n = static_cast<int>(c->items.size());
  if (sortedAdd && (c->style & CS_SORTED)) {
    // The binary search needs rows already in byte order. Equal texts keep their order of arrival:
    // adding "b" to "a", "b", "c" gives row 2, after the existing "b".
    auto it = std::upper_bound(c->items.begin(), c->items.end(), text,
                               [](std::string_view t, const TListItem& item) { return t < std::string_view(item.text); });
    index = static_cast<int>(it - c->items.begin());
  } else if (index < 0 || index > n) {
    if (index > n) return LB_ERR;
    index = n;
  }
  c->items.insert(c->items.begin() + index, TListItem{std::string(text), false, 0});
  // Keeps the caret on the same row when that row moves down; with no caret (-1) the test is
  // false.
  if (c->caret >= index) ++c->caret;
  return index;
}

// Returns the number of rows left, not an index, so 0 means the list is now empty.
int Delete(TControlState* c, int index) {
  if (!Valid(c, index)) return LB_ERR;
  c->items.erase(c->items.begin() + index);
  int n = static_cast<int>(c->items.size());
  // The caret follows its row up. If the caret row itself goes, the caret stays at that index, now
  // the next row, or steps back when it was the last. Deleting the only row takes it from 0 to -1.
  if (c->caret > index || c->caret >= n) --c->caret;
  if (c->top >= n) c->top = std::max(0, n - 1);
  return n;
}

void Clear(TControlState* c) {
  if (!c) return;
  c->items.clear();
  c->caret = -1;
  c->top = 0;
}

// Rows shown at once, from the control's height in dialog units (one row is 8 units).
int VisibleRows(const TControlState& c) { return std::max(1, c.rect.Height() / 8); }

// Moves the top row no further than needed. With 4 rows showing from top 0, index 6 gives top 6 -
// 4 + 1 = 3, so rows 3 to 6 show and the target is at the bottom.
void ScrollIntoView(TControlState& c, int index) {
  if (index < 0) return;
  int rows = VisibleRows(c);
  if (index < c.top) c.top = index;
  else if (index >= c.top + rows) c.top = index - rows + 1;
}

// The old selection is cleared before the index is checked, so a bad index leaves no row selected,
// but caret and top row stay where they were.
int SelectOne(TControlState* c, int index) {
  if (!c) return LB_ERR;
  for (TListItem& item : c->items) item.selected = false;
  if (!Valid(c, index)) return LB_ERR;  // -1 clears the selection and still answers LB_ERR
  c->items[static_cast<std::size_t>(index)].selected = true;
  c->caret = index;
  ScrollIntoView(*c, index);
  return index;
}

}  // namespace

// ---- TControl ----

const TControlState* TControl::State() const { return parent_ ? parent_->Control(id_) : nullptr; }
// Nothing is cached: the record is looked up on each call, so a handle can be made before its
// control exists. The parent window object must still be alive when a call is made.
TControlState* TControl::Mutable() const { return parent_ ? parent_->MutableControl(id_) : nullptr; }

std::string TControl::GetText() const {
  const TControlState* c = State();
  return c ? c->text : std::string();
}

// Replaces the text as given; textLimit is not applied here, and in a combo box the selected row
// does not change.
void TControl::SetText(std::string_view text) {
  if (TControlState* c = Mutable()) c->text = std::string(text);
}

void TControl::EnableWindow(bool enable) {
  if (TControlState* c = Mutable()) c->enabled = enable;
}

bool TControl::IsWindowEnabled() const {
  const TControlState* c = State();
  return c && c->enabled;
}

void TControl::Show(bool visible) {
  if (TControlState* c = Mutable()) c->visible = visible;
}

bool TControl::IsVisible() const {
  const TControlState* c = State();
  return c && c->visible;
}

// The State check keeps an id without a control from reaching the window's focus call.
void TControl::SetFocus() {
  if (parent_ && State()) parent_->SetFocus(id_);
}

void TControl::SetFont(const TFont& font) {
  if (TControlState* c = Mutable()) c->font = font;
}

// ---- TEdit ----

TEdit::TEdit(TWindow* parent, int id, std::size_t textLimit) : TControl(parent, id), textLimit_(textLimit) {
  // A limit of 0 is not written, so merely making a handle leaves a limit already stored in the
  // control alone.
  if (textLimit_) LimitText(textLimit_);
}

// Text that is already longer than the new limit is not cut.
void TEdit::LimitText(std::size_t limit) {
  textLimit_ = limit;
  if (TControlState* c = Mutable()) c->textLimit = limit;
}

// Counts line breaks plus one, so empty text is one line and a trailing break adds an empty last
// line.
int TEdit::GetNumLines() const {
  std::string text = GetText();
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

std::string TEdit::GetLine(int line) const {
  std::string text = GetText();
  std::size_t start = 0;
  for (int i = 0; i < line; ++i) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string::npos) return {};
    start = nl + 1;
  }
  std::size_t end = text.find('\n', start);
  std::string out = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // The search splits on '\n' alone, so the '\r' of a CR LF pair is still at the end of the line
  // here.
  if (!out.empty() && out.back() == '\r') out.pop_back();
  return out;
}

// ---- TCheckBox ----

int TCheckBox::GetCheck() const {
  const TControlState* c = State();
  return c ? c->check : BF_UNCHECKED;
}

// A value outside 0 to 2 becomes unchecked rather than being clamped to the nearest state.
void TCheckBox::SetCheck(int state) {
  if (TControlState* c = Mutable()) c->check = (state < 0 || state > 2) ? BF_UNCHECKED : state;
}

// A grayed box becomes checked, since only the checked state turns to unchecked.
void TCheckBox::Toggle() { SetCheck(GetCheck() == BF_CHECKED ? BF_UNCHECKED : BF_CHECKED); }

// ---- TListBox ----

int TListBox::AddString(std::string_view text) { return Insert(Mutable(), text, -1, true); }
int TListBox::InsertString(std::string_view text, int index) { return Insert(Mutable(), text, index, false); }
int TListBox::DeleteString(int index) { return Delete(Mutable(), index); }
void TListBox::ClearList() { Clear(Mutable()); }

int TListBox::GetCount() const {
  const TControlState* c = State();
  return c ? static_cast<int>(c->items.size()) : static_cast<LPARAM>(LB_ERR);
}

int TListBox::GetStringLen(int index) const {
  const TControlState* c = State();
  return Valid(c, index) ? static_cast<int>(c->items[static_cast<std::size_t>(index)].text.size()) : static_cast<LPARAM>(LB_ERR);
}

// On failure `out` keeps its old content; the overload below relies on this, starting from an
// empty string to return "" for a bad index.
int TListBox::GetString(std::string& out, int index) const {
  const TControlState* c = State();
  if (!Valid(c, index)) return LB_ERR;
  out = c->items[static_cast<std::size_t>(index)].text;
  return static_cast<int>(out.size());
}

std::string TListBox::GetString(int index) const {
  std::string out;
  GetString(out, index);
  return out;
}

// The value is stored in the row itself, so it moves with the row when others are inserted or
// deleted. New rows start with 0.
int TListBox::SetItemData(int index, LPARAM data) {
  TControlState* c = Mutable();
  if (!Valid(c, index)) return LB_ERR;
  c->items[static_cast<std::size_t>(index)].data = data;
  return 0;
}

LPARAM TListBox::GetItemData(int index) const {
  const TControlState* c = State();
  return Valid(c, index) ? c->items[static_cast<std::size_t>(index)].data : static_cast<LPARAM>(LB_ERR);
}

int TListBox::FindString(std::string_view prefix, int start) const { return Search(State(), prefix, start, false); }
int TListBox::FindStringExact(std::string_view text, int start) const { return Search(State(), text, start, true); }

int TListBox::GetSelIndex() const {
  const TControlState* c = State();
  if (!c) return LB_ERR;
  if (c->MultiSelect()) {
    // As Windows: the caret row of a multi-selection list when it is selected.
    return Valid(c, c->caret) && c->items[static_cast<std::size_t>(c->caret)].selected ? c->caret : static_cast<LPARAM>(LB_ERR);
  }
  return c->CurrentSelection();
}

int TListBox::SetSelIndex(int index) {
  TControlState* c = Mutable();
  if (!c || c->MultiSelect()) return LB_ERR;
  return SelectOne(c, index);
}

// When nothing matches, the current selection stays, unlike SetSelIndex with a bad index, which
// clears it.
int TListBox::SetSelString(std::string_view prefix, int start) {
  int index = FindString(prefix, start);
  return index == LB_ERR ? LB_ERR : SetSelIndex(index);
}

int TListBox::GetSelCount() const {
  const TControlState* c = State();
  if (!c) return LB_ERR;
  if (!c->MultiSelect()) return c->CurrentSelection() >= 0 ? 1 : 0;
  return static_cast<int>(std::count_if(c->items.begin(), c->items.end(), [](const TListItem& i) { return i.selected; }));
}

// Works for single and multiple selection alike; the indexes come out in ascending order.
std::vector<int> TListBox::GetSelIndexes() const {
  std::vector<int> out;
  if (const TControlState* c = State()) {
    for (std::size_t i = 0; i < c->items.size(); ++i) {
      if (c->items[i].selected) out.push_back(static_cast<int>(i));
    }
  }
  return out;
}

int TListBox::GetSel(int index) const {
  const TControlState* c = State();
  return Valid(c, index) ? (c->items[static_cast<std::size_t>(index)].selected ? 1 : 0) : static_cast<LPARAM>(LB_ERR);
}

// Works on multi-selection lists only and leaves the caret where it is.
int TListBox::SetSel(int index, bool select) {
  TControlState* c = Mutable();
  if (!c || !c->MultiSelect()) return LB_ERR;
  if (index == -1) {
    for (TListItem& item : c->items) item.selected = select;
    return 0;
  }
  if (!Valid(c, index)) return LB_ERR;
  c->items[static_cast<std::size_t>(index)].selected = select;
  return 0;
}

int TListBox::SetSelItemRange(bool select, int first, int last) {
  TControlState* c = Mutable();
  if (!c || !c->MultiSelect()) return LB_ERR;
  // The ends may come in either order and reach past the list. With 5 rows, 7 and 3 become 3 and
  // 4; a range wholly outside selects nothing and still returns 0.
  if (first > last) std::swap(first, last);
  int n = static_cast<int>(c->items.size());
  first = std::max(first, 0);
  last = std::min(last, n - 1);
  for (int i = first; i <= last; ++i) c->items[static_cast<std::size_t>(i)].selected = select;
  return 0;
}

int TListBox::GetCaretIndex() const {
  const TControlState* c = State();
  if (!c) return LB_ERR;
  // A list without a caret reports row 0, even when it is empty.
  return c->caret < 0 ? 0 : c->caret;
}

int TListBox::SetCaretIndex(int index, bool partialOk) {
  (void)partialOk;
  TControlState* c = Mutable();
  if (!Valid(c, index)) return LB_ERR;
  c->caret = index;
  ScrollIntoView(*c, index);
  return 0;
}

int TListBox::GetTopIndex() const {
  const TControlState* c = State();
  return c ? c->top : static_cast<LPARAM>(LB_ERR);
}

int TListBox::SetTopIndex(int index) {
  TControlState* c = Mutable();
  if (!Valid(c, index)) return LB_ERR;
  c->top = index;
  return 0;
}

// ---- TComboBox ----

int TComboBox::AddString(std::string_view text) { return Insert(Mutable(), text, -1, true); }
int TComboBox::InsertString(std::string_view text, int index) { return Insert(Mutable(), text, index, false); }
int TComboBox::DeleteString(int index) { return Delete(Mutable(), index); }

// The edit text goes too, since it would otherwise still show a row that is gone.
void TComboBox::ClearList() {
  TControlState* c = Mutable();
  Clear(c);
  if (c) c->text.clear();
}

int TComboBox::GetCount() const {
  const TControlState* c = State();
  return c ? static_cast<int>(c->items.size()) : static_cast<LPARAM>(CB_ERR);
}

int TComboBox::GetString(std::string& out, int index) const {
  const TControlState* c = State();
  if (!Valid(c, index)) return CB_ERR;
  out = c->items[static_cast<std::size_t>(index)].text;
  return static_cast<int>(out.size());
}

std::string TComboBox::GetString(int index) const {
  std::string out;
  GetString(out, index);
  return out;
}

int TComboBox::FindString(std::string_view prefix, int start) const { return Search(State(), prefix, start, false); }
int TComboBox::FindStringExact(std::string_view text, int start) const { return Search(State(), text, start, true); }

int TComboBox::GetSelIndex() const {
  const TControlState* c = State();
  return c ? c->CurrentSelection() : static_cast<LPARAM>(CB_ERR);
}

// The edit text follows the outcome: the chosen row's text, or empty when the index is bad. This
// needs LB_ERR, which SelectOne returns, to equal CB_ERR.
int TComboBox::SetSelIndex(int index) {
  TControlState* c = Mutable();
  if (!c) return CB_ERR;
  int r = SelectOne(c, index);
  c->text = r == CB_ERR ? std::string() : c->items[static_cast<std::size_t>(r)].text;
  return r;
}

int TComboBox::SetSelString(std::string_view prefix, int start) {
  int index = FindString(prefix, start);
  return index == CB_ERR ? CB_ERR : SetSelIndex(index);
}

int TComboBox::SetItemData(int index, LPARAM data) {
  TControlState* c = Mutable();
  if (!Valid(c, index)) return CB_ERR;
  c->items[static_cast<std::size_t>(index)].data = data;
  return 0;
}

LPARAM TComboBox::GetItemData(int index) const {
  const TControlState* c = State();
  return Valid(c, index) ? c->items[static_cast<std::size_t>(index)].data : static_cast<LPARAM>(CB_ERR);
}

void TComboBox::ShowList(bool show) {
  if (TControlState* c = Mutable()) c->dropped = show;
}

// ---- TScrollBar ----

void TScrollBar::SetRange(int min, int max) {
  if (TControlState* c = Mutable()) {
    // std::clamp requires min not above max, both here and later in SetPosition.
    if (min > max) std::swap(min, max);
    c->rangeMin = min;
    c->rangeMax = max;
    // A position outside the new range moves to its nearest end: 80 becomes 50 when the range
    // shrinks to 0 to 50.
    c->position = std::clamp(c->position, min, max);
  }
}

void TScrollBar::GetRange(int& min, int& max) const {
  const TControlState* c = State();
  min = c ? c->rangeMin : 0;
  max = c ? c->rangeMax : 0;
}

int TScrollBar::GetPosition() const {
  const TControlState* c = State();
  return c ? c->position : 0;
}

void TScrollBar::SetPosition(int position) {
  if (TControlState* c = Mutable()) c->position = std::clamp(position, c->rangeMin, c->rangeMax);
}

// ---- TPictureArea ----

void TPictureArea::SetFrame(int frame) {
  if (TControlState* c = Mutable()) c->picture = frame;
}

int TPictureArea::Frame() const {
  const TControlState* c = State();
  return c ? c->picture : 0;
}

}  // namespace owl
