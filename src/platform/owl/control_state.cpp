// Derived facts about a control's state.
#include "platform/owl/control_state.h"

namespace owl {

int TControlState::CurrentSelection() const {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].selected) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace owl
