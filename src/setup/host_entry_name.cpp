// Host entry names with their quotes.
#include "setup/host_entry_name.h"

#include "settings/initial.h"

namespace setup {

// Strips at most one quote from each end before adding a fresh pair, so a lone quote counts as
// empty and both added quotes count towards the length limit.
THostName StoredHostName(std::string_view typed) {
  std::string_view name = typed;
  if (!name.empty() && name.front() == '"') name.remove_prefix(1);
  if (!name.empty() && name.back() == '"') name.remove_suffix(1);
  if (name.empty()) return {std::string(), THostNameError::Empty};
  std::string stored = "\"" + std::string(name) + "\"";
  if (stored.size() > kPathMax) return {std::string(), THostNameError::TooLong};
  return {stored, THostNameError::None};
}

}  // namespace setup
