// The title agent's keyword editor, template 90 ("タイトルエージェント"; 190 and 290 its 10- and
// 14-point variants).
#pragma once

#include "resources/template_registry.h"

namespace res {

inline constexpr int kKeywordEditorTemplate = 90;

// Control ids of template 90.
enum : int {
  kKeywordForumIndicator = 52,  // radio used as an indicator: the forum has a section
  kKeywordDelete = 51,
  kKeywordList = 101,
  kKeywordForumWide = 102,
  kKeywordForum = 103,
  kKeywordRooms = 104,
  kKeywordAgentOn = 105,
  kKeywordEdit = 106,
  kKeywordAdd = 107,
  kKeywordClear = 108,
  kKeywordHelp = 305,
};

void AddKeywordEditorTemplates(TTemplateRegistry& registry);

}  // namespace res
