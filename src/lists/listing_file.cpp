// Reading and rewriting the captured listings.
#include "lists/listing_file.h"

#include "helpers/file_ops.h"
#include "helpers/line_reader.h"
#include "lists/title_lines.h"
#include "platform/dosfs/file.h"

namespace lists {

// Reads the entry lines of a captured listing, splits them into a hidden and a shown part, and
// writes a listing back after a backup. The split and the rewrite are separate steps: the caller
// has to join the hidden lines and the window's lines again before WriteListing.
std::optional<std::vector<std::string>> ReadListingEntries(std::string_view path) {
  dosfs::TFile in = dosfs::TFile::Open(path, "rt");
  if (!in) return std::nullopt;
  std::vector<std::string> entries;
  std::string line;
  while (ReadLine(in, line)) {
    if (IsListingEntry(line)) entries.push_back(line);
  }
  return entries;
}

TListingSplit SplitListing(std::vector<std::string> entries) {
  TListingSplit split;
  if (entries.size() > kListingShown) {
    // With 801 entries the cut lies after the first: one is hidden and 800 are shown.
    const auto cut = entries.end() - static_cast<std::ptrdiff_t>(kListingShown);
    split.hidden.assign(std::make_move_iterator(entries.begin()), std::make_move_iterator(cut));
    entries.erase(entries.begin(), cut);
  }
  split.shown = std::move(entries);
  return split;
}

std::string ListingBackupPath(std::string_view path) { return std::string(path) + ".BAK"; }

TListingWrite WriteListing(std::string_view path, const std::vector<std::string>& lines) {
  if (path.empty() || !dosfs::Exists(path) || dosfs::IsDirectory(path)) return TListingWrite::Missing;
  // The backup is made before the replacement file is opened, so a failure here leaves the listing
  // untouched.
  if (!CopyFileTo(path, ListingBackupPath(path))) return TListingWrite::BackupFailed;
  dosfs::TReplaceFile out(path, true);
  if (!out.IsOpen()) return TListingWrite::WriteFailed;
  for (const std::string& line : lines) out.File().Write(line + "\n");
  return out.Commit() ? TListingWrite::Written : TListingWrite::WriteFailed;
}

}  // namespace lists
