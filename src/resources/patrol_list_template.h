// The template of a forum's patrol list (family 17: DIALOG_17, DIALOG_117, DIALOG_217, opened by
// name): the rooms or libraries a course patrol visits in one forum.
#pragma once

#include "resources/template_registry.h"

namespace res {

inline constexpr int kPatrolListFamily = 17;

// Control ids of DIALOG_17.
enum : int {
  kPatrolListHelp = 234,        // button: help 5001
  kPatrolListSchedule = 235,    // button: the forum's schedule
  kPatrolListAll = 236,         // button: select every row
  kPatrolListRows = 237,        // list (several rows): rooms or libraries
  kPatrolListRoomPeriods = 238, // button: the room patrol periods
  kPatrolListLibraryOff = 239,  // check: library fetching off
  kPatrolListTitles = 260,      // radio: title rooms
  kPatrolListBodies = 261,      // radio: body rooms
  kPatrolListLibraries = 262,   // radio: library lists
  kPatrolListFirstPost = 263,   // radio: first posts
  kPatrolListQuit = 275,        // check: withdraw from the forum
  kPatrolListStore = 401,       // command: as the store button
};

void AddPatrolListTemplates(TTemplateRegistry& registry);

}  // namespace res
