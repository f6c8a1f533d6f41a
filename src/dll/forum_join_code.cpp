// The check of a forum code before the forum is registered from a link.
#include "dll/forum_join_code.h"

#include <string>
#include <vector>

#include "mok/mok_language.h"

bool IsJoinableForumCode(std::string_view code) {
  if (!mok::IsValidAreaCode(code)) return false;
  const std::vector<std::string> lines = {"*" + std::string(code), "*MES 1", "/POST"};
  const mok::TParseResult parsed = mok::ParseMok(lines, "");
  return parsed.status == mok::TParseStatus::Ok && parsed.blocks.size() == 1 &&
         parsed.blocks[0].kind == mok::TBlockKind::Shortcut && parsed.blocks[0].destination == code;
}
