// The owner's window list: append, reuse of gone entries when full, and disposal.
#include "dll/window_list.h"

#include <algorithm>

#include "dll/message_text.h"
#include "platform/win/message_box.h"

TWindowRegist::~TWindowRegist() {
  // Newest first: a later window may have been opened from an earlier one. Each window is destroyed
  // while its whole object still exists, so the window's own clean-up runs, then the object goes.
  while (!entries_.empty()) {
    if (entries_.back()->IsWindow()) entries_.back()->Destroy(owl::IDCANCEL);
    entries_.pop_back();
  }
  dropped_.clear();
}

owl::TWindow* TWindowRegist::operator[](int i) const {
  return (i >= 0 && i < Count()) ? entries_[static_cast<std::size_t>(i)].get() : nullptr;
}

owl::TWindow* TWindowRegist::AddWindow(std::unique_ptr<owl::TWindow> window) {
  if (!window) return nullptr;
  if (Count() >= kMaxWindows) {
    dropped_.clear();
    auto gone = std::stable_partition(entries_.begin(), entries_.end(),
                                      [](const std::unique_ptr<owl::TWindow>& w) { return w->IsWindow(); });
    std::move(gone, entries_.end(), std::back_inserter(dropped_));
    entries_.erase(gone, entries_.end());
    if (Count() >= kMaxWindows) return nullptr;
  }
  entries_.push_back(std::move(window));
  return entries_.back().get();
}

owl::TWindow* TWindowRegist::Open(std::unique_ptr<owl::TWindow> window) {
  if (!window) return nullptr;
  if (!AddWindow(std::move(window))) {
    Message texts;
    win::MessageBox(texts.GetError(msg::kErrorWindowListFull), texts.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
    return nullptr;
  }
  owl::TWindow* last = Last();
  return last->Create() ? last : nullptr;
}
