// The captured listing files that the title and library lists show and write back (<code>.R<NN>,
// <code>.L<NN>): their entry lines, the part a window shows, and the rewrite with a backup.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lists {

inline constexpr std::size_t kListingShown = 800;  // lines a list window holds

// The entry lines of a listing (IsListingEntry) in file order; nullopt when it cannot be opened.
std::optional<std::vector<std::string>> ReadListingEntries(std::string_view path);

// A window shows the last 800 entries of a listing; the earlier ones are hidden, and a rewrite of
// the listing keeps them in front of what the window writes.
struct TListingSplit {
  std::vector<std::string> hidden;  // file order
  std::vector<std::string> shown;   // file order
};
TListingSplit SplitListing(std::vector<std::string> entries);

// The backup of one listing: its own name with ".BAK" added (FABC.R05 -> FABC.R05.BAK), so each
// listing keeps its own.
std::string ListingBackupPath(std::string_view path);

enum class TListingWrite {
  Written,
  Missing,       // the listing is gone: nothing written
  BackupFailed,  // the old listing could not be copied to its backup: nothing written
  WriteFailed,   // the new listing could not be written: the old one stays as it was
};
// Copies the listing to its backup, then writes `lines` (each ended by a line end, in text mode)
// to a temporary file renamed over it: the listing is never missing or half written.
TListingWrite WriteListing(std::string_view path, const std::vector<std::string>& lines);

}  // namespace lists
