// The template of a forum's room list (family DIALOG_4, no 9-point variant).
#pragma once

#include "resources/template_registry.h"

namespace res {

// Control ids of DIALOG_4.
enum : int {
  kRoomClose = 1,          // 終了(&Q)
  kRoomPost = 103,         // 発言: picking a room reserves a post
  kRoomBuiltIn = 104,      // 内蔵: logs open in the built-in log browser
  kRoomOutside = 105,      // 外部: logs open in the outside viewer
  kRoomList = 102,         // the rooms (or libraries)
  kRoomViewer = 117,       // &Viewer: rooms open as logs
  kRoomMarkRead = 118,     // 既読処理(&U)
  kRoomShowAll = 119,      // 全表示(&A)
  kRoomShowNew = 120,      // 最新(&N)
  kRoomHelp = 177,         // &?
};

void AddRoomListTemplate(TTemplateRegistry& registry);

}  // namespace res
