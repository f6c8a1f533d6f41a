// The link follower's template family DIALOG_49 ("リンク情報一覧"; DIALOG_149 and DIALOG_249 its 10-
// and 14-point variants).
#pragma once

#include "resources/template_registry.h"

namespace res {

// Control ids of DIALOG_49 (1 閲覧, 2 終了).
enum : int {
  kLinkList = 101,     // the found header lines and the missing numbers
  kLinkReserve = 102,  // 記事取得
  kLinkForum = 103,    // the forum
  kLinkRoom = 104,     // the room
};

void AddLinkFollowerTemplates(TTemplateRegistry& registry);

}  // namespace res
