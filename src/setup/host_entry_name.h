// The outside terminal's host entry names as the settings keep them: in double quotes, the
// terminal's entry being the name between them.
#pragma once

#include <string>
#include <string_view>

namespace setup {

enum class THostNameError {
  None,
  Empty,    // nothing is left between the quotes
  TooLong,  // the quoted name is longer than kPathMax bytes
};
struct THostName {
  std::string stored;
  THostNameError error = THostNameError::None;
};
// The stored form of a typed host name: `MOKTUR` and `"MOKTUR"` both give `"MOKTUR"`.
THostName StoredHostName(std::string_view typed);

}  // namespace setup
