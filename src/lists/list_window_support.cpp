// The settings the list windows share, and their message boxes.
#include "lists/list_window_support.h"

#include "dll/mok_message.h"
#include "settings/forum_table.h"
#include "settings/initial.h"
#include "store/log_store.h"

namespace lists {

// Answers the list windows' questions about the settings and shows their message boxes by number.
// The lookups change nothing; CurrentLogDir and OwnMemberId return references into the settings
// object, so the result must not outlive it. The two forum lookups check the slot index before
// using it.
const std::string& CurrentLogDir(const TInitial& settings) {
  return settings.curLogPath.empty() ? settings.logpath : settings.curLogPath;
}

std::string ForumCodeOf(const TInitial& settings, int index) {
  if (index < 0 || index >= static_cast<int>(settings.forums.size())) return {};
  const std::string& code = settings.forums[static_cast<std::size_t>(index)].code;
  return logstore::IsValidForumCode(code) ? code : std::string();
}

bool OwnsRoomFolder(const TInitial& settings, int index) {
  if (index < 0 || index >= static_cast<int>(settings.forums.size())) return false;
  const std::string_view title = settings.forums[static_cast<std::size_t>(index)].title;
  // The "＜" test comes first and decides alone; the patio and party heads count only for a title
  // that does not start with it.
  return title.starts_with("＜") || !(title.starts_with(upkeep::kPatioHead) || title.starts_with(upkeep::kHomePartyHead));
}

const std::string& OwnMemberId(const TInitial& settings) {
  return settings.idsel == 1 ? settings.user_id2 : settings.user_id;
}

int ShowError(int error, int caption, unsigned flags) {
  return ShowMokMessage(TMokMessage{TMokMessage::Series::Error, error, caption, flags});
}

int ShowText(int text, int caption, unsigned flags) {
  return ShowMokMessage(TMokMessage{TMokMessage::Series::Text, text, caption, flags});
}

}  // namespace lists
