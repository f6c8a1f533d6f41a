// Finding a thread's root record.
#include "browser/thread_roots.h"

// Both searches run down from the last record, and the root search never goes back up, so comments
// that form a loop still end it.
int FindThreadRootIndex(const TMessageIndex& index, int k) {
  if (k < 0 || k >= index.count) return -1;
  int start = k;
  int wanted = index.commentTargets[static_cast<std::size_t>(k)];
  if (wanted == 0) return k;
  for (int i = index.count - 1; i >= 0; --i) {
    if (index.numbers[static_cast<std::size_t>(i)] != wanted || i == start) continue;
    start = i;
    wanted = index.commentTargets[static_cast<std::size_t>(i)];
    if (wanted == 0) return i;
  }
  return start;
}

int FindRecordByNumber(const TMessageIndex& index, int number) {
  // Records without a number of their own hold 0 and would match.
  if (number == 0) return -1;
  for (int i = index.count - 1; i >= 0; --i) {
    if (index.numbers[static_cast<std::size_t>(i)] == number) return i;
  }
  return -1;
}
