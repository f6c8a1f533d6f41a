// Control objects: handles onto one control of a window by id, as the class library's control
// classes are. Every call on a handle whose window or control does not exist is harmless and returns
// the error value (LB_ERR, false, empty).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/owl/control_state.h"
#include "platform/owl/events.h"

namespace owl {

class TWindow;

class TControl {
 public:
  TControl(TWindow* parent, int id) : parent_(parent), id_(id) {}
  virtual ~TControl() = default;

  int Id() const { return id_; }
  TWindow* Parent() const { return parent_; }
  bool Exists() const { return State() != nullptr; }
  const TControlState* State() const;

  std::string GetText() const;
  void SetText(std::string_view text);
  void EnableWindow(bool enable);
  bool IsWindowEnabled() const;
  void Show(bool visible);
  bool IsVisible() const;
  void SetFocus();
  void SetFont(const TFont& font);

 protected:
  TControlState* Mutable() const;

 private:
  TWindow* parent_;
  int id_;
};

class TButton : public TControl {
 public:
  using TControl::TControl;
};

class TStatic : public TControl {
 public:
  using TControl::TControl;
};

class TGroupBox : public TControl {
 public:
  using TControl::TControl;
};

class TEdit : public TControl {
 public:
  // `textLimit`: the longest text (bytes) the user may type, 0 = no limit.
  TEdit(TWindow* parent, int id, std::size_t textLimit = 0);
  void LimitText(std::size_t limit);
  void Clear() { SetText(""); }
  int GetNumLines() const;
  std::string GetLine(int line) const;
 private:
  std::size_t textLimit_;
};

class TCheckBox : public TControl {
 public:
  using TControl::TControl;
  enum : int { BF_UNCHECKED = 0, BF_CHECKED = 1, BF_GRAYED = 2 };
  int GetCheck() const;
  void SetCheck(int state);
  void Check() { SetCheck(BF_CHECKED); }
  void Uncheck() { SetCheck(BF_UNCHECKED); }
  void Toggle();
};

class TRadioButton : public TCheckBox {
 public:
  using TCheckBox::TCheckBox;
};

// List box operations. Rows are 0-based; a failed call returns LB_ERR.
class TListBox : public TControl {
 public:
  using TControl::TControl;

  int AddString(std::string_view text);  // sorted lists insert in byte order; returns the row
  int InsertString(std::string_view text, int index);  // -1 appends
  int DeleteString(int index);  // returns the count left
  void ClearList();
  int GetCount() const;
  int GetStringLen(int index) const;
  int GetString(std::string& out, int index) const;  // returns the length or LB_ERR
  std::string GetString(int index) const;  // "" for a bad index
  int SetItemData(int index, LPARAM data);
  LPARAM GetItemData(int index) const;
  // First row at or after `start`+1 (wrapping) that begins with `prefix`, without regard to ASCII
  // case; -1 searches from the top. LB_ERR when none.
  int FindString(std::string_view prefix, int start = -1) const;
  int FindStringExact(std::string_view text, int start = -1) const;

  // Single selection.
  int GetSelIndex() const;
  int SetSelIndex(int index);  // -1 clears; moves the caret and scrolls the row into view
  int SetSelString(std::string_view prefix, int start = -1);
  // Multiple selection.
  int GetSelCount() const;
  std::vector<int> GetSelIndexes() const;
  int GetSel(int index) const;  // 1 selected, 0 not, LB_ERR bad index
  int SetSel(int index, bool select);  // index -1: every row
  int SetSelItemRange(bool select, int first, int last);
  int GetCaretIndex() const;
  int SetCaretIndex(int index, bool partialOk = false);  // scrolls the row into view
  int GetTopIndex() const;
  int SetTopIndex(int index);
};

// Combo box: a list and an edit field. The edit text follows the chosen row.
class TComboBox : public TControl {
 public:
  using TControl::TControl;
  int AddString(std::string_view text);
  int InsertString(std::string_view text, int index);
  int DeleteString(int index);
  void ClearList();
  int GetCount() const;
  std::string GetString(int index) const;
  int GetString(std::string& out, int index) const;
  int FindString(std::string_view prefix, int start = -1) const;
  int FindStringExact(std::string_view text, int start = -1) const;
  int GetSelIndex() const;
  int SetSelIndex(int index);  // also sets the edit text; -1 clears both
  int SetSelString(std::string_view prefix, int start = -1);
  int SetItemData(int index, LPARAM data);
  LPARAM GetItemData(int index) const;
  void ShowList(bool show);
};

class TScrollBar : public TControl {
 public:
  using TControl::TControl;
  void SetRange(int min, int max);
  void GetRange(int& min, int& max) const;
  int GetPosition() const;
  void SetPosition(int position);  // clamped to the range
  int GetLineMagnitude() const { return 1; }
  int GetPageMagnitude() const { return 10; }
};

// The picture area: shows one numbered frame.
class TPictureArea : public TControl {
 public:
  using TControl::TControl;
  static constexpr int kSize = 54;  // pixels square
  void SetFrame(int frame);
  int Frame() const;
};

}  // namespace owl
