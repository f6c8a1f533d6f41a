// Stamps of a forum's body files and the rebuild of one forum's room registration.
#include "store/forum_stamps.h"

#include "platform/dosfs/dosfs.h"
#include "platform/text/cp932.h"
#include "settings/initial.h"
#include "store/log_index_reader.h"
#include "store/log_store.h"

namespace upkeep {
namespace {

// Rebuilds one forum's room tables by letting a TMesInit list the files and turning its slot
// numbers into flags. A forum whose title begins with the mark first has its body files stamped,
// in a local table and in the unread positions. One reader serves both listings, and GetLib and
// GetMes each refill its slots, so the marks are taken right after each call.
constexpr std::string_view kForumMark = "＜";

// An entry that already holds the name wins over an earlier free one, so no file gets a second
// entry.
TUnreadPosition* UnreadEntry(TInitial& s, const std::string& name) {
  TUnreadPosition* free = nullptr;
  for (TUnreadPosition& u : s.unread) {
    if (u.fileName == name) return &u;
    if (u.fileName.empty() && !free) free = &u;
  }
  return free;
}

// Sets element n-1 of the set for each used slot numbered 1-21 (other numbers index nothing).
void MarkSlots(const TMesInit& reader, TRoomSet& set) {
  for (const TRoomSlot& slot : reader.rooms) {
    if (slot.number == -1) break;
    if (logstore::IsValidRoom(slot.number)) set[static_cast<std::size_t>(slot.number - 1)] = 1;
  }
}

}  // namespace

TStampStatus RecordStamps(TInitial& settings, TStampTable& stamps, std::string_view pattern) {
  for (const dosfs::DirEntry& e : dosfs::Find(pattern)) {
    if (e.isDirectory) continue;
    const std::string name = cp932::ToUpperAscii(e.name);
    TStampSlot* slot = nullptr;
    for (TStampSlot& s : stamps)
      if (s.fileName == name) slot = &s;
    if (!slot)
      for (TStampSlot& s : stamps)
        if (!slot && s.fileName.empty()) slot = &s;
    if (!slot) return TStampStatus::TableFull;
    *slot = {name, logstore::StampText(e.stamp.date), logstore::StampText(e.stamp.time)};
    if (TUnreadPosition* u = UnreadEntry(settings, name)) {
      u->fileName = slot->fileName;
      u->fileDate = slot->fileDate;
      u->fileTime = slot->fileTime;
    }
  }
  return TStampStatus::Ok;
}

TStampStatus ResetForumStamps(TInitial& settings, int forum, std::string_view logDir) {
  if (forum < 0 || forum >= static_cast<int>(kForumCount)) return TStampStatus::Ok;
  TForum& f = settings.forums[static_cast<std::size_t>(forum)];
  // Ok is also the answer when nothing was rebuilt.
  if (!logstore::IsValidForumCode(f.code)) return TStampStatus::Ok;
  TMesInit reader;
  reader.logBase = std::string(logDir);
  reader.code = f.code;
  reader.ownFolder = std::string_view(f.title).starts_with(kForumMark);

  TStampStatus status = TStampStatus::Ok;
  TStampTable stamps{};
  if (reader.ownFolder) {
    const std::string base = logstore::ForumFolder(logDir, f.code);
    status = RecordStamps(settings, stamps, dosfs::Join(base, f.code + ".m??"));
  }
  // MarkSlots only sets flags, so old ones are cleared first. A full stamp table does not stop the
  // rebuild.
  f.titleRooms.fill(0);
  f.libRooms.fill(0);
  if (reader.ownFolder) {
    reader.GetLib();
    MarkSlots(reader, f.libRooms);
  }
  // The status can be ignored: slots are filled from file names before the menu is opened.
  reader.GetMes();
  MarkSlots(reader, f.titleRooms);
  return status;
}

}  // namespace upkeep
