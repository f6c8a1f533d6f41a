// The ID search of the title and library lists: the lines of the selected lines' senders, and the
// senders' entries in the member's address book (the mail group files).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TInitial;

namespace lists {

struct TIdSearch {
  std::vector<std::string> ids;  // the distinct sender IDs of the selected lines, in list order
  std::vector<int> rows;         // every line whose sender is one of them, ascending
};
// `senderOf` gives the sender ID of a line ("" when it has none; such lines match nothing).
TIdSearch SearchIds(const std::vector<std::string>& lines, const std::vector<int>& selected,
                    const std::function<std::string(std::string_view)>& senderOf);

// The address-book line of member `id`: the mail groups of the settings in order, up to the first
// without a file; in each group file the lines through "!@#" and five more are its header, then each
// line is an entry whose member ID runs from column 21 to the next blank. The first entry of that ID,
// or nullopt. Group files that cannot be opened are skipped.
std::optional<std::string> FindAddressLine(const TInitial& settings, std::string_view id);

}  // namespace lists
