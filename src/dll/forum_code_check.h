// The check of a forum code where it enters the program (typed, or found in a captured log): a code
// that may name a folder and a destination file, and that the MOK file's shortcut "*CODE" still
// routes to that code rather than reading it as another instruction ("*GOABC", "*MAILX", "*HPX").
#pragma once

#include <string_view>

enum class TForumCodeCheck {
  Ok,
  NotACode,              // not 1-8 letters, digits or '_'
  ReadsAsInstruction,    // "*CODE" would match an earlier rule of the splitter
};

TForumCodeCheck CheckForumCode(std::string_view code);
// The error text number that tells the member why (Ok has none: 0).
int ForumCodeError(TForumCodeCheck check);
