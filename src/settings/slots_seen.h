// The slots of the forum table that one section of the settings file already took a line for.
#pragma once

#include <cstddef>
#include <vector>

namespace settings {

class TSlotsSeen {
 public:
  // True the first time a slot is given, false after (and for a negative slot).
  bool First(int slot) {
    if (slot < 0) return false;
    const std::size_t i = static_cast<std::size_t>(slot);
    if (i >= seen_.size()) seen_.resize(i + 1, false);
    if (seen_[i]) return false;
    seen_[i] = true;
    return true;
  }

 private:
  std::vector<bool> seen_;
};

}  // namespace settings
