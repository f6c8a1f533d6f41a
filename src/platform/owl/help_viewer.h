// The help viewer: a help text in a read-only, scrollable text field of a modal dialog.
#pragma once

#include <string_view>

#include "platform/owl/dialog.h"

namespace owl {

class THelpViewer : public TDialog {
 public:
  enum : int { kTextId = 100 };
  // `text` (CP932) is the help of `context`, or a line saying that there is none.
  THelpViewer(TWindow* parent, long context, std::string_view text);
  long Context() const { return context_; }

 private:
  long context_;
};

}  // namespace owl
