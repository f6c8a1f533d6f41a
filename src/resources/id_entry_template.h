// The ID search's entry dialog, family DIALOG_13 ("ＩＤ検索"; DIALOG_113 and DIALOG_213 its 10- and
// 14-point variants).
#pragma once

#include "resources/template_registry.h"

namespace res {

// Control ids of DIALOG_13 (1 実行, 2 取消).
enum : int {
  kIdEntryPrompt = 50,
  kIdEntryText = 187,
};

void AddIdEntryTemplates(TTemplateRegistry& registry);

}  // namespace res
