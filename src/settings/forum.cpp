// Room sets of a forum record as 32-bit masks.
#include "settings/forum.h"

std::uint32_t RoomMask(const TRoomSet& rooms) {
  std::uint32_t mask = 0;
  for (std::size_t k = 0; k < kRoomCount; ++k) {
    if (rooms[k] != 0) mask |= std::uint32_t{1} << k;
  }
  return mask;
}

void AddRoomMask(TRoomSet& rooms, std::uint32_t mask) {
  for (std::size_t k = 0; k < kRoomCount; ++k) {
    if (mask & (std::uint32_t{1} << k)) rooms[k] = 1;
  }
}
