// The link file link.dat in `logpath`: the reader registers a message in it, and the answer blocks
// offer its links once, after which it becomes link.bak beside it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/title_file_names.h"

// The record of a message: "{\FABC\MES 3\123}" or, in a topic room, "{\FABC\TPC 5,2\MES 7\123}".
// `kind` is "MES" or "BUL".
std::string LinkRecordText(std::string_view forumCode, const TRoomPath& path, std::string_view kind,
                           std::string_view number);
// Appends the record and an empty line; false when link.dat cannot be opened.
bool AppendLinkRecord(std::string_view logpath, std::string_view record);

// The lines of link.dat, nullopt when there is none.
std::optional<std::vector<std::string>> ReadLinkFile(std::string_view logpath);
// link.dat becomes link.bak (an older link.bak goes).
void RetireLinkFile(std::string_view logpath);
