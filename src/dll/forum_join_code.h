// Whether a forum code that comes from outside (a link in a message) may be registered and joined.
#pragma once

#include <string_view>

// True when `code` can name a forum's files (1-8 letters, digits or '_') and "*CODE" heads a block
// of its own that the splitter routes to CODE: "QUIT", "GOABC" or "MAILX" would be read as another
// instruction of the MOK file once the forum is in the table.
bool IsJoinableForumCode(std::string_view code);
