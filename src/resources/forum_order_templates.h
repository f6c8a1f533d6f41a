// The templates of the forum rename (family 47) and of the order of the forum list and the courses
// (family 46).
#pragma once

#include "resources/template_registry.h"

namespace res {

inline constexpr int kForumOrderFamily = 46;
inline constexpr int kForumRenameFamily = 47;

// Control ids of template 47.
enum : int {
  kRenameCurrent = 101,  // edit: the current code
  kRenameNew = 102,      // edit: the new code
};

// Control ids of template 46.
enum : int {
  kOrderBefore = 101,  // list (several rows): the entries not yet placed
  kOrderAfter = 102,   // list (several rows): the new order
  kOrderDown = 103,    // button: the selected entries of the upper list to the end of the lower one
  kOrderUp = 104,      // button: the selected entries of the lower list back to the upper one
};

void AddForumOrderTemplates(TTemplateRegistry& registry);

}  // namespace res
