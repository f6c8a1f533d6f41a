// Writing read marks back into a title file: from the read flags of the message index when the
// list closes, and from the marks of the list lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "browser/title_file.h"

// Adds "*" to the offset line of every record k whose read flag is set (marks are only ever
// added). Only "PATIO", "MES", "INE" and "MAIL" keep marks; other kinds return Ok untouched. Never
// touches the body file. TitleFailed when the title file cannot be read or replaced.
TTitleStatus WriteReadMarks(std::string_view area, const std::string& titlePath, const TMessageIndex& index);

// Marks the records whose list line carries "★" or "・". listLines are the list's lines as shown;
// newestFirst tells whether the list shows them newest first (else in file order). Each list line
// is matched, in body order, with the next record whose header equals the line's text after its
// mark; a line without such a record is passed over. TitleFailed when the file cannot be rewritten.
TTitleStatus MarkTitleFileByList(const std::string& titlePath, const std::vector<std::string>& listLines,
                                 bool newestFirst);
