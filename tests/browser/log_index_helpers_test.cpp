// What the list and the reader look up in the message index and the settings: thread roots and
// unread positions.
#include <gtest/gtest.h>

#include "browser/thread_roots.h"
#include "browser/unread_position.h"

namespace {

// Records k with (number, the number it comments on).
TMessageIndex Index(const std::vector<std::pair<int, int>>& records) {
  TMessageIndex index;
  for (const auto& [number, target] : records) {
    index.numbers[static_cast<std::size_t>(index.count)] = number;
    index.commentTargets[static_cast<std::size_t>(index.count)] = target;
    ++index.count;
  }
  return index;
}

TEST(FindThreadRootIndex, FollowsTheCommentsDownToTheirStart) {
  //              0       1       2       3        4         5
  const TMessageIndex index = Index({{10, 0}, {11, 10}, {12, 11}, {13, 99}, {14, 13}, {40000, 12}});
  EXPECT_EQ(FindThreadRootIndex(index, 0), 0);   // comments on nothing: its own root
  EXPECT_EQ(FindThreadRootIndex(index, 2), 0);   // 12 -> 11 -> 10
  EXPECT_EQ(FindThreadRootIndex(index, 5), 0);   // numbers above 32767 are numbers too
  EXPECT_EQ(FindThreadRootIndex(index, 4), 3);   // 14 -> 13 -> (99 is gone): the last start
  EXPECT_EQ(FindThreadRootIndex(index, 9), -1);
  EXPECT_EQ(FindRecordByNumber(index, 40000), 5);
  EXPECT_EQ(FindRecordByNumber(index, 0), -1);
}

TEST(FindUnreadPosition, MatchesTheFileNameWithoutRegardToCase) {
  std::array<TUnreadPosition, kUnreadCount> table{};
  table[0].fileName = "FABC.M03";
  table[0].lastRead = 17;
  table[1].fileName = "FXYZ.M07";
  table[3].fileName = "FLATE.M01";  // after the first free entry: not in the table
  EXPECT_EQ(FindUnreadPosition(table, "fabc", 3), 0);
  EXPECT_EQ(LastReadNumber(table, "Fabc", 3), 17);
  EXPECT_EQ(FindUnreadPosition(table, "FXYZ", 7), 1);
  EXPECT_EQ(FindUnreadPosition(table, "FABC", 30), -1);
  EXPECT_EQ(FindUnreadPosition(table, "FLATE", 1), -1);
}

}  // namespace
