// The hourglass while a list is built, searched or a patrol file written.
#pragma once

#include "platform/owl/types.h"

namespace owl {
class TApplication;
}  // namespace owl

// Shows the hourglass; the cursor before it comes back at Restore or at the end of the scope.
class TWaitCursor {
 public:
  TWaitCursor();
  ~TWaitCursor() { Restore(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
  void Restore();

 private:
  owl::TApplication* app_;
  owl::TCursor saved_ = owl::TCursor::Arrow;
};
