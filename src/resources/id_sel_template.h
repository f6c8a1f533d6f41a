// The template of the ID selector (family 61), which lists, adds, deletes and chooses ID sets.
#pragma once

#include "resources/template_registry.h"

namespace res {

// Control ids of DIALOG_61.
enum : int {
  kIdSelName = 101,    // edit: name of a new ID set
  kIdSelAdd = 102,     // button: add the set
  kIdSelList = 103,    // sorted list: "標準設定" and the ID sets
  kIdSelDelete = 104,  // button: delete the selected set
};

void AddIdSelTemplates(TTemplateRegistry& registry);

}  // namespace res
