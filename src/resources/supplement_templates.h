// The templates of the supplementary descriptions: the list of description files (family DIALOG_37,
// no 9-point variant) and the viewer of one description (family DIALOG_39).
#pragma once

#include "resources/template_registry.h"

namespace res {

// Control ids of DIALOG_37.
enum : int {
  kHosokuClose = 2,      // 終了(&Q)
  kHosokuFiles = 240,    // the description files
  kHosokuBefore = 241,   // DL前(&B): the hosoku folder (and FINDER)
  kHosokuAfter = 242,    // DL済(&A): the download folder
};

// Control ids of DIALOG_39.
enum : int {
  kLibBroReserve = 1,    // 予約(&R)
  kLibBroClose = 2,      // 終了(&Q)
  kLibBroLines = 101,    // the description's lines (multiple selection)
  kLibBroDelete = 102,   // 削除(&D)
  kLibBroFinder = 103,   // FINDER(&F)
};

void AddSupplementTemplates(TTemplateRegistry& registry);

}  // namespace res
