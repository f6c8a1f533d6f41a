// The template family DIALOG_34 of the comment tree, which the route search shares.
#pragma once

#include "resources/template_registry.h"

namespace res {

// Control ids of DIALOG_34.
enum : int {
  kTreeView = 1,      // 閲覧 (default button)
  kTreeQuit = 2,      // 終了
  kTreeList = 101,    // the tree (or route) lines, multiple selection
  kTreeMark = 102,    // マーク
  kTreeAll = 103,     // 全部
  kTreeNone = 104,    // 解除
};

// The family's 12-point member.
inline constexpr const char* kTreeTemplate = "DIALOG_34";

void AddCommentTreeTemplates(TTemplateRegistry& registry);

}  // namespace res
