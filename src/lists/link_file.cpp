// The link file's appends from the title and library lists.
#include "lists/link_file.h"

#include "platform/dosfs/file.h"
#include "settings/initial.h"
#include "store/log_store.h"

namespace lists {

bool AppendToLinkFile(const TInitial& settings, std::string_view text) {
  dosfs::TFile out = dosfs::TFile::Open(logstore::LinkFilePath(settings.logpath), "at");
  if (!out) return false;
  const bool written = out.Write(text);
  return out.Close() && written;
}

}  // namespace lists
