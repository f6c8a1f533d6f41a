// Layout of the comment tree (family DIALOG_34).
#include "resources/comment_tree_template.h"

namespace res {

using owl::TControlKind;

void AddCommentTreeTemplates(TTemplateRegistry& registry) {
  constexpr unsigned kTab = owl::CS_TABSTOP;
  owl::TDialogTemplate tree;
  tree.caption = "コメントツリー";
  tree.width = 320;
  tree.height = 184;
  tree.controls = {
      {kTreeList, TControlKind::ListBox, "", {2, 2, 318, 164}, owl::CS_MULTIPLE | owl::CS_NOTIFY | owl::CS_VSCROLL | kTab},
      {kTreeView, TControlKind::DefButton, "閲覧(&G)", {4, 168, 56, 180}, kTab},
      {kTreeMark, TControlKind::Button, "マーク(&M)", {64, 168, 124, 180}, kTab},
      {kTreeAll, TControlKind::Button, "全部(&A)", {132, 168, 184, 180}, kTab},
      {kTreeNone, TControlKind::Button, "解除(&C)", {192, 168, 244, 180}, kTab},
      {kTreeQuit, TControlKind::Button, "終了(&Q)", {264, 168, 316, 180}, kTab},
  };
  // Known by name only, as the log list's family is.
  registry.AddFamily(34, 0, std::move(tree));
}

}  // namespace res
