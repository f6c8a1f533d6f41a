// The keyword automaton: a trie of the keywords with failure links, made into a full transition table.
#include "mok/keyword_matcher.h"

#include <algorithm>
#include <deque>

#include "platform/text/cp932.h"

namespace titleagent {

// Builds a transition table from the keywords and runs a title through it byte by byte. The
// constructor grows a trie with one state per distinct keyword prefix, then walks it breadth first
// until each state has a transition for all 256 byte values. Matches only reads that table, so it
// never steps back in the title; it notes character boundaries in the same pass and accepts a hit
// only where the keyword starts on one.
TKeywordMatcher::TKeywordMatcher(const std::vector<std::string>& keywords) {
  states_.emplace_back();
  states_[0].next.fill(-1);
  for (const std::string& keyword : keywords) {
    if (keyword.empty()) continue;
    std::int32_t s = 0;
    for (unsigned char c : keyword) {
      if (states_[static_cast<std::size_t>(s)].next[c] < 0) {
        // The index is taken before emplace_back, so it names the state about to be added. States
        // are held by index because growing the vector may move them.
        states_[static_cast<std::size_t>(s)].next[c] = static_cast<std::int32_t>(states_.size());
        states_.emplace_back();
        states_.back().next.fill(-1);
      }
      s = states_[static_cast<std::size_t>(s)].next[c];
    }
    states_[static_cast<std::size_t>(s)].lengths.push_back(static_cast<std::uint32_t>(keyword.size()));
  }
  // Breadth first: each state's failure link is the longest proper suffix that is a trie state; a
  // missing transition goes where the failure state's would.
  std::deque<std::int32_t> queue;
  for (std::int32_t& target : states_[0].next) {
    if (target < 0) {
      target = 0;
    } else {
      states_[static_cast<std::size_t>(target)].fail = 0;
      queue.push_back(target);
    }
  }
  while (!queue.empty()) {
    const std::int32_t s = queue.front();
    queue.pop_front();
    TState& state = states_[static_cast<std::size_t>(s)];
    // The failure state is shallower, so its lengths and transitions are already complete. With
    // keywords "ABC" and "BC", the state for "ABC" adds length 2 to its own 3.
    const TState& fail = states_[static_cast<std::size_t>(state.fail)];
    state.lengths.insert(state.lengths.end(), fail.lengths.begin(), fail.lengths.end());
    std::sort(state.lengths.begin(), state.lengths.end());
    state.lengths.erase(std::unique(state.lengths.begin(), state.lengths.end()), state.lengths.end());
    for (int c = 0; c < 256; ++c) {
      std::int32_t& target = state.next[static_cast<std::size_t>(c)];
      const std::int32_t viaFail = states_[static_cast<std::size_t>(state.fail)].next[static_cast<std::size_t>(c)];
      if (target < 0) {
        target = viaFail;
      } else {
        states_[static_cast<std::size_t>(target)].fail = viaFail;
        queue.push_back(target);
      }
    }
  }
}

bool TKeywordMatcher::Matches(std::string_view title) const {
  if (Empty()) return false;
  // Character boundaries of the title, walked as MatchKeyword walks it.
  constexpr std::size_t kInline = 512;
  std::array<bool, kInline> inlineMarks;
  std::vector<bool> longMarks;
  const bool inlineFits = title.size() <= kInline;
  if (!inlineFits) longMarks.assign(title.size(), false);
  auto mark = [&](std::size_t i, bool on) {
    if (inlineFits) {
      inlineMarks[i] = on;
    } else {
      longMarks[i] = on;
    }
  };
  auto boundary = [&](std::size_t i) { return inlineFits ? inlineMarks[i] : static_cast<bool>(longMarks[i]); };

  std::size_t nextBoundary = 0;
  std::int32_t s = 0;
  for (std::size_t i = 0; i < title.size(); ++i) {
    const bool atBoundary = i == nextBoundary;
    mark(i, atBoundary);
    if (atBoundary) nextBoundary += (cp932::IsLeadByte(title[i]) && i + 1 < title.size()) ? 2 : 1;
    s = states_[static_cast<std::size_t>(s)].next[static_cast<unsigned char>(title[i])];
    for (std::uint32_t length : states_[static_cast<std::size_t>(s)].lengths) {
      // A state is never deeper than the bytes read, so length is at most i + 1. In the title
      // bytes 83 5C, keyword 5C ends at i = 1, but boundary(1) is false.
      if (boundary(i + 1 - length)) return true;
    }
  }
  return false;
}

}  // namespace titleagent
