// The forum code check, through the MOK grammar itself so that it never drifts from the splitter.
#include "dll/forum_code_check.h"

#include <string>
#include <vector>

#include "mok/mok_language.h"
#include "resources/message_ids.h"
#include "store/log_store.h"

TForumCodeCheck CheckForumCode(std::string_view code) {
  if (!logstore::IsValidForumCode(code)) return TForumCodeCheck::NotACode;
  // A shortcut post to the forum, as the post writers produce it: it must come back as one shortcut
  // block routed to this very code.
  const std::vector<std::string> lines = {"*" + std::string(code), "*MES 1", "*SAY", "/POST"};
  const mok::TParseResult parsed = mok::ParseMok(lines, "");
  const bool shortcut = parsed.status == mok::TParseStatus::Ok && parsed.blocks.size() == 1 &&
                        parsed.blocks[0].kind == mok::TBlockKind::Shortcut && parsed.blocks[0].destination == code;
  return shortcut ? TForumCodeCheck::Ok : TForumCodeCheck::ReadsAsInstruction;
}

int ForumCodeError(TForumCodeCheck check) {
  switch (check) {
    case TForumCodeCheck::Ok: return 0;
    case TForumCodeCheck::NotACode: return msg::kErrorForumCode;
    case TForumCodeCheck::ReadsAsInstruction: return msg::kErrorCodeReadsAsInstruction;
  }
  return 0;
}
