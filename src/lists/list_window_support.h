// What every list window of a forum reads from the settings: the log directory being viewed, the
// forum's code, the member ID in use; and the message boxes by text number.
#pragma once

#include <string>
#include <string_view>

#include "mok/mok_writer.h"

class TInitial;

namespace lists {

// The month being viewed, or logpath.
const std::string& CurrentLogDir(const TInitial& settings);
// The code of forum slot `index`; "" for a slot out of range or a code that cannot name a file.
std::string ForumCodeOf(const TInitial& settings, int index);
// True when forum slot `index` keeps its room files in its own folder: every forum (the service
// titles them "＜...＞", a store may not), not a home patio or party, whose files lie in PATIO.
bool OwnsRoomFolder(const TInitial& settings, int index);
// The member ID in use (user_id2 when idsel is 1, else user_id).
const std::string& OwnMemberId(const TInitial& settings);

// Message boxes with the texts of the text table; the button pressed.
int ShowError(int error, int caption, unsigned flags);
int ShowText(int text, int caption, unsigned flags);

}  // namespace lists
