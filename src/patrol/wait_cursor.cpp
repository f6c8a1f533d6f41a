// The hourglass of the running application.
#include "patrol/wait_cursor.h"

#include "platform/owl/application.h"

TWaitCursor::TWaitCursor() : app_(owl::TApplication::Current()) {
  if (app_) saved_ = app_->SetCursor(owl::TCursor::Wait);
}

void TWaitCursor::Restore() {
  if (app_) app_->SetCursor(saved_);
  app_ = nullptr;
}
