// The caret of a multiple-selection list follows a selection that grew or shrank by the keyboard.
#pragma once

#include "platform/owl/controls.h"

// A selection grown moves the caret one line down, one shrunk one line up; `lastSelection` keeps the
// count for the next change.
inline void FollowSelectionCaret(owl::TListBox& list, int& lastSelection) {
  const int selected = list.GetSelCount();
  const int caret = list.GetCaretIndex();
  if (selected > lastSelection && caret + 1 < list.GetCount()) {
    list.SetCaretIndex(caret + 1);
  } else if (selected < lastSelection && caret > 0) {
    list.SetCaretIndex(caret - 1);
  }
  lastSelection = selected;
}
