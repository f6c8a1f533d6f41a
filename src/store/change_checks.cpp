// Change detection: is a forum's main file, library menu or one of its body files newer than recorded.
#include "store/forum_table_upkeep.h"

#include "platform/text/cp932.h"
#include "settings/forum_table.h"
#include "settings/initial.h"
#include "store/log_store.h"

namespace {

bool FileNewer(const std::string& path, std::string_view date, std::string_view time) {
  const std::optional<dosfs::DosDateTime> stamp = dosfs::GetDateTime(path);
  return stamp && logstore::IsNewer(*stamp, date, time);
}

// The record at `index` when its code can name a file, else null.
const TForum* UsableForum(const TInitial& ini, int index) {
  if (index < 0 || index >= static_cast<int>(kForumCount)) return nullptr;
  const TForum& f = ini.forums[static_cast<std::size_t>(index)];
  return logstore::IsValidForumCode(f.code) ? &f : nullptr;
}

}  // namespace

namespace upkeep {

std::int16_t CheckTimeStamp(const TInitial& ini, int index) {
  const TForum* f = UsableForum(ini, index);
  if (f == nullptr) return 0;
  if (FileNewer(dosfs::Join(ini.logpath, logstore::MainFileName(f->code)), f->frmDate, f->frmTime)) return 1;
  const std::string party = dosfs::Join(dosfs::Join(ini.logpath, "hp"), f->code);
  if (!dosfs::IsDirectory(party) && FileNewer(party, f->frmDate, f->frmTime)) return 1;
  return 0;
}

std::int16_t CheckLibTimeStamp(const TInitial& ini, int index) {
  const TForum* f = UsableForum(ini, index);
  if (f == nullptr) return 0;
  return FileNewer(logstore::LibMenuPath(ini.logpath, f->code), f->libDate, f->libTime) ? 1 : 0;
}

std::int16_t CheckMesTimeStamp(const TInitial& ini, int index) {
  const TForum* f = UsableForum(ini, index);
  if (f == nullptr) return 0;
  return CheckKernel(ini, dosfs::Join(logstore::ForumFolder(ini.logpath, f->code), f->code + ".m??"));
}

std::int16_t CheckKernel(const TInitial& ini, std::string_view pattern) {
  // The pattern may come as a DOS path ("C:\MOKTUR\log\ABC\ABC.m??") or joined with '/'.
  for (const dosfs::DirEntry& e : dosfs::Find(pattern)) {
    if (e.isDirectory) continue;
    const std::string upper = cp932::ToUpperAscii(e.name);
    for (const TUnreadPosition& u : ini.unread) {
      if (u.fileName.empty()) return 1;  // never read
      if (u.fileName == upper) {
        if (logstore::IsNewer(e.stamp, u.fileDate, u.fileTime)) return 1;
        break;
      }
    }
  }
  return 0;
}

}  // namespace upkeep
