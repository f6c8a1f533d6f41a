// The lines that say which file or folder could not be used and why, in the texts of the message
// table, for a box whose first line says what failed.
#pragma once

#include <string>
#include <string_view>

#include "platform/dosfs/dosfs.h"

class Message;

// The path, then the cause on a line of its own ("（フォルダーがありません）"; nothing when the
// cause is None), then for a path with a mapped drive letter the mapping in use
// ("ドライブの割り当て: MOKTUR_DRIVE_C=/home/me/dos-c"). An unmapped drive's cause names the variable.
std::string PathProblemText(std::string_view dosPath, dosfs::Error cause, const Message& texts);
