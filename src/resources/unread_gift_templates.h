// The templates of the unread position (family 65) and of the access gift (family 42).
#pragma once

#include "resources/template_registry.h"

namespace res {

inline constexpr int kUnreadPositionFamily = 65;
inline constexpr int kAccessGiftFamily = 42;

// Control ids of template 65.
enum : int {
  kUnreadForum = 101,   // combo: forums and patios
  kUnreadRoom = 102,    // combo: the chosen forum's rooms
  kUnreadNumber = 103,  // edit: the new last-read message number
  kUnreadNewest = 104,  // check: the newest message
};

// Control ids of template 42.
enum : int {
  kGiftRecipient = 101,  // edit: the member ID
  kGiftIdList = 102,     // button: pick an ID from a mail group
  kGift500 = 103,        // radios 103-105: 500 yen, 1000 yen, the withdrawal of a gift
  kGift1000 = 104,
  kGiftCancel = 105,
  kGiftMessage = 106,    // edit: the message
};

void AddUnreadGiftTemplates(TTemplateRegistry& registry);

}  // namespace res
