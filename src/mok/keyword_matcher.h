// TKeywordMatcher: tests a title against many keywords of the title agent in one pass (an
// Aho-Corasick automaton over the bytes). A keyword matches where it occurs in the title starting on
// a character boundary, as MatchKeyword decides for one keyword: a one-byte keyword never matches
// the trail byte of a two-byte character.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace titleagent {

class TKeywordMatcher {
 public:
  TKeywordMatcher() = default;
  // Empty keywords are left out (they match nothing).
  explicit TKeywordMatcher(const std::vector<std::string>& keywords);

  bool Empty() const { return states_.size() <= 1; }
  // True when some keyword occurs in `title` at a character boundary.
  bool Matches(std::string_view title) const;

 private:
  struct TState {
    std::array<std::int32_t, 256> next{};
    std::int32_t fail = 0;
    // Lengths of the keywords that end in this state, its own and those of its suffix states,
    // shortest first.
    std::vector<std::uint32_t> lengths;
  };
  std::vector<TState> states_;
};

}  // namespace titleagent
