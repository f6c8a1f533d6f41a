// TWindowRegist: an owner's list of up to 50 modeless windows. Entries are appended; an entry stays
// until the owner goes, except that a full list makes room by dropping entries whose window is gone.
#pragma once

#include <memory>
#include <vector>

#include "platform/owl/window.h"

class TWindowRegist {
 public:
  static constexpr int kMaxWindows = 50;

  TWindowRegist() = default;
  ~TWindowRegist();
  TWindowRegist(const TWindowRegist&) = delete;
  TWindowRegist& operator=(const TWindowRegist&) = delete;

  // Appends `window` and returns it. With 50 entries taken, the entries whose window is gone are
  // dropped first; when all 50 windows are open the object is freed and null returned.
  owl::TWindow* AddWindow(std::unique_ptr<owl::TWindow> window);
  int Count() const { return static_cast<int>(entries_.size()); }
  owl::TWindow* operator[](int i) const;
  owl::TWindow* Last() const { return entries_.empty() ? nullptr : entries_.back().get(); }

  // The opener's procedure: AddWindow, then create the last entry modeless. A full list shows the
  // library's error text. Returns the window's object when it was created.
  owl::TWindow* Open(std::unique_ptr<owl::TWindow> window);

 private:
  std::vector<std::unique_ptr<owl::TWindow>> entries_;
  // Objects dropped at the last compaction: freed at the next one (or with the list), so an object
  // whose handler is still on the stack when its entry is reused is not freed under it.
  std::vector<std::unique_ptr<owl::TWindow>> dropped_;
};
