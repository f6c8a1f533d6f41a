// The stamp table of a forum's body files and its unread positions.
#include "lists/forum_stamps.h"

#include <cstdio>

#include "platform/dosfs/dosfs.h"
#include "platform/text/cp932.h"
#include "settings/initial.h"
#include "store/log_store.h"

namespace lists {

namespace {

// The unread entry named `name`, else the first free one; null when the table is full of others.
TUnreadPosition* UnreadEntry(TInitial& settings, const std::string& name) {
  // The first free entry is only remembered while the search goes on to the end, because the name
  // may stand behind a gap; taking the free one at once would enter the file twice.
  TUnreadPosition* free = nullptr;
  for (TUnreadPosition& u : settings.unread) {
    if (u.fileName == name) return &u;
    if (u.fileName.empty() && !free) free = &u;
  }
  return free;
}

void Store(TInitial& settings, const TStampSlot& slot) {
  if (TUnreadPosition* u = UnreadEntry(settings, slot.fileName)) {
    u->fileName = slot.fileName;
    u->fileDate = slot.date;
    u->fileTime = slot.time;
  }
}

}  // namespace

void TForumStamps::Clear() { slots_.fill(TStampSlot{}); }

// An empty name ends the reading, but a name of another forum is only skipped. For "ABC.M05" the
// last four characters are cut and "ABC" is compared with the code.
void TForumStamps::Load(const TInitial& settings, std::string_view code) {
  Clear();
  std::size_t next = 0;
  for (const TUnreadPosition& u : settings.unread) {
    if (u.fileName.empty()) break;
    if (next == kSlots) break;
    // "<code>.Mnn": the name without its last four characters is the code.
    if (u.fileName.size() <= 4 || !cp932::EqualsNoCase(std::string_view(u.fileName).substr(0, u.fileName.size() - 4), code))
      continue;
    slots_[next++] = TStampSlot{u.fileName, u.fileDate, u.fileTime};
  }
}

// Upper case matters: `IsNew` and `Record` compare slot names byte for byte.
std::string TForumStamps::BodyName(std::string_view code, int room) {
  return cp932::ToUpperAscii(logstore::RoomFileName(code, 'M', room));
}

// A room without a slot counts as new without a look at the disk. With a slot, a body file whose
// stamp cannot be read counts as not new.
bool TForumStamps::IsNew(std::string_view code, int room, std::string_view bodyPath) const {
  const std::string name = BodyName(code, room);
  for (const TStampSlot& slot : slots_) {
    if (slot.fileName != name) continue;
    const std::optional<dosfs::DosDateTime> stamp = dosfs::GetDateTime(bodyPath);
    return stamp && logstore::IsNewer(*stamp, slot.date, slot.time);
  }
  return true;
}

bool TForumStamps::Record(TInitial& settings, std::string_view pattern) {
  for (const dosfs::DirEntry& e : dosfs::Find(pattern)) {
    if (e.isDirectory) continue;
    const std::string name = cp932::ToUpperAscii(e.name);
    // Two passes: a slot of the same name wins, and only without one is the first free slot taken.
    // This keeps one slot per file and the used slots packed, which `WriteBack` relies on when it
    // stops at the first empty name.
    TStampSlot* slot = nullptr;
    for (TStampSlot& s : slots_)
      if (s.fileName == name) slot = &s;
    for (TStampSlot& s : slots_)
      if (!slot && s.fileName.empty()) slot = &s;
    if (!slot) return false;
    *slot = TStampSlot{name, logstore::StampText(e.stamp.date), logstore::StampText(e.stamp.time)};
    // Stored file by file, so the stamps recorded before a full table ends the loop are already in
    // the settings.
    Store(settings, *slot);
  }
  return true;
}

void TForumStamps::WriteBack(TInitial& settings) const {
  for (const TStampSlot& slot : slots_) {
    if (slot.fileName.empty()) break;
    Store(settings, slot);
  }
}

}  // namespace lists
