// The template of the room patrol periods (family 67: 67, 167, 267): each room of a forum patrolled
// every N days or on chosen weekdays.
#pragma once

#include "resources/template_registry.h"

namespace res {

inline constexpr int kRoomPeriodFamily = 67;

// Control ids of template 67.
enum : int {
  kRoomPeriodRooms = 101,     // list: the forum's rooms
  kRoomPeriodInterval = 102,  // radio: every N days
  kRoomPeriodWeekdays = 103,  // radio: on the weekdays checked
  kRoomPeriodDays = 104,      // edit: N
  kRoomPeriodScroll = 105,    // scroll bar: N, 0-30
  kRoomPeriodSunday = 106,    // checks 106-112: Sunday to Saturday
  kRoomPeriodSaturday = 112,
  kRoomPeriodAlways = 113,    // check: mesalways
};

void AddRoomPeriodTemplates(TTemplateRegistry& registry);

}  // namespace res
