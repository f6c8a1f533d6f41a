// The mail group table: new group files, registration, and the renumbering after a deletion.
#include "store/mail_group_table.h"

#include <cstdio>

#include "platform/dosfs/dosfs.h"
#include "platform/text/cp932.h"
#include "settings/initial.h"
#include "store/mail_group_file.h"

namespace mailgroup {

namespace {

// Keeps the mail group table of the settings in step with the group files on disk. The entries in
// use form one unbroken run from the start and the first empty path ends it, so a new group goes
// right behind the run and a deletion has to close its gap. A deleted group's file should be
// retired before the gap is closed, because closing it renames later files only into numbers that
// are free on disk.
constexpr int kGroups = static_cast<int>(kMailGroupCount);

TMailGroup& Entry(TInitial& s, int i) { return s.mailGroups[static_cast<std::size_t>(i)]; }
const TMailGroup& Entry(const TInitial& s, int i) { return s.mailGroups[static_cast<std::size_t>(i)]; }

// Whether an entry other than `skip` and `skip + 1` names the file `path` (empty entries are passed
// over: during a renumbering the gap moves down the table).
bool NamedByEntry(const TInitial& s, std::string_view path, int skip) {
  for (int j = 0; j < kGroups; ++j) {
    // During a renumbering these two are the gap and the entry being moved into it, so neither
    // counts as another user of the name.
    if (j == skip || j == skip + 1 || Entry(s, j).path.empty()) continue;
    if (SameFile(Entry(s, j).path, path)) return true;
  }
  return false;
}

}  // namespace

int GroupCount(const TInitial& settings) {
  int n = 0;
  while (n < kGroups && !Entry(settings, n).path.empty()) ++n;
  return n;
}

std::string NumberedGroupPath(std::string_view logPath, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "mailid%d.def", n);
  return dosfs::Join(logPath, name);
}

bool SameFile(std::string_view a, std::string_view b) {
  const dosfs::Resolved ra = dosfs::Resolve(a);
  const dosfs::Resolved rb = dosfs::Resolve(b);
  // When either path cannot be resolved, the plain texts are compared, so equal texts still count
  // as one file.
  if (ra.error != dosfs::Error::None || rb.error != dosfs::Error::None) return a == b;
  return ra.host.lexically_normal() == rb.host.lexically_normal();
}

std::optional<std::string> NewGroupPath(const TInitial& settings) {
  for (int n = 1; n <= kGroups; ++n) {
    std::string path = NumberedGroupPath(settings.logpath, n);
    // With -2 the skipped indexes are -2 and -1, which no entry has, so the whole table is
    // compared. A group whose file was never saved thus still holds its name.
    if (!dosfs::Exists(path) && !NamedByEntry(settings, path, -2)) return path;
  }
  return std::nullopt;
}

std::optional<int> AddGroup(TInitial& settings, std::string_view name) {
  const int index = GroupCount(settings);
  if (index >= kGroups) return std::nullopt;
  std::optional<std::string> path = NewGroupPath(settings);
  if (!path) return std::nullopt;
  // Nothing is written to the table until both a free entry and a free path are found, so a
  // nullopt leaves the settings unchanged.
  Entry(settings, index).path = std::move(*path);
  Entry(settings, index).name = std::string(cp932::SafeCut(name, kMailGroupNameMax));
  return index;
}

bool RetireGroupFile(std::string_view logPath, std::string_view groupFile) {
  if (!dosfs::Exists(groupFile)) return true;
  const std::string deleted = dosfs::Join(logPath, kDeletedFile);
  dosfs::Remove(deleted);
  return dosfs::Rename(groupFile, deleted) == dosfs::Error::None;
}

void CloseGroupGap(TInitial& settings, int index) {
  if (index < 0 || index >= kGroups) return;
  int i = index;
  // With four groups and index 1, entries 2 and 3 move to 1 and 2, the loop breaks at i = 3, and
  // the line after it clears entry 3.
  for (; i < kGroups - 1; ++i) {
    TMailGroup& next = Entry(settings, i + 1);
    if (next.path.empty()) break;
    std::string path = next.path;
    // File numbers start at 1 and indexes at 0, so entry i belongs to mailid<i+1>.def.
    const std::string numbered = NumberedGroupPath(settings.logpath, i + 1);
    // The rename comes last and runs only when the other tests pass. Going upwards matters: moving
    // mailid3.def to mailid2.def frees number 3 for the next entry.
    if (!SameFile(path, numbered) && !dosfs::Exists(numbered) && !NamedByEntry(settings, numbered, i) &&
        dosfs::Rename(path, numbered) == dosfs::Error::None) {
      path = numbered;
    }
    Entry(settings, i) = TMailGroup{std::move(path), next.name};
    next = TMailGroup{};
  }
  Entry(settings, i) = TMailGroup{};
}

}  // namespace mailgroup
