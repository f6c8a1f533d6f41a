// The board notices' template 38 (its caption in the resource is "今週のお知らせ"; 138 and 238 its 10-
// and 14-point variants).
#pragma once

#include "resources/template_registry.h"

namespace res {

inline constexpr int kBoardNoticesTemplate = 38;

// Control ids of template 38 (1 予約, 2 終了).
enum : int {
  kBoardList = 101,    // the boards, multiple selection
  kBoardPost = 102,    // 発言
  kBoardAll = 103,     // 全部
  kBoardClear = 104,   // 解除
};

void AddBoardNoticesTemplates(TTemplateRegistry& registry);

}  // namespace res
