// Mail by group: the address books' IDs and the mails of each group's log.
#include "dll/engine/mail_split.h"

#include <cstdio>

#include "helpers/text_routines.h"
#include "store/mail_group_file.h"

namespace engine {

// Builds a lookup from sender ID to group number, then uses it to copy whole mails into one list
// of lines per log name. The lookup has to be built first and passed in; nothing is written to
// disk here.
std::map<std::string, int> MailGroupIds(const std::vector<std::string>& groupFiles) {
  std::map<std::string, int> ids;
  for (std::size_t g = 0; g < groupFiles.size() && g < 30; ++g) {
    const std::optional<mailgroup::TGroupFile> book = mailgroup::ReadGroupFile(groupFiles[g]);
    // An unreadable book still uses up its number, so the groups after it keep theirs.
    if (!book) continue;
    for (const std::string& entry : book->entries) {
      const std::string id = mailgroup::EntryId(entry);
      if (!id.empty()) ids.emplace(id, static_cast<int>(g) + 1);  // the first group keeps an ID
    }
  }
  return ids;
}

std::map<std::string, std::vector<std::string>> SplitMailByGroup(const std::vector<std::vector<std::string>>& mails,
                                                                 const std::map<std::string, int>& ids, bool others) {
  std::map<std::string, std::vector<std::string>> logs;
  for (const auto& mail : mails) {
    if (mail.empty()) continue;
    const auto it = ids.find(ExtractSenderId(mail.front(), "MAIL"));
    // 0 means no log at all: the sender is in no book and `others` is off.
    const int group = it != ids.end() ? it->second : (others ? 99 : 0);
    if (group == 0) continue;
    char name[24];
    // Group 3 gives "mailid03.log".
    std::snprintf(name, sizeof name, "mailid%02d.log", group);
    auto& lines = logs[name];
    lines.insert(lines.end(), mail.begin(), mail.end());
  }
  return logs;
}

}  // namespace engine
