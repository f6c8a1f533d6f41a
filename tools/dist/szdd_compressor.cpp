// SZDD compression: LZSS over a 4096-byte ring that starts filled with blanks, written at 4080; a
// flag byte per eight items (bit set: a literal byte; clear: a two-byte match of 3 to 18 bytes).
//
// Worked example: "aaaa" gives the header, then flag 0x01 (one literal, then a match), 'a', and the
// match 0xF0 0xF0 (ring 0xFF0 = where the 'a' was written, length 3).
#include "tools/dist/szdd_compressor.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace szdd {
namespace {

constexpr std::size_t kRing = 4096;
constexpr std::size_t kStart = kRing - 16;  // ring position of the first data byte
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 18;
constexpr int kChainLimit = 256;  // candidates tried per position: speed against a few bytes
constexpr std::size_t kHashSize = 1 << 15;

// The data behind kRing blanks: the blanks are the ring's first contents, so a match may reach into
// them. Position v of this buffer is data byte v - kRing.
class TSearch {
 public:
  explicit TSearch(std::string_view data) : buffer_(kRing, ' '), head_(kHashSize, -1), prev_(kRing, -1) {
    buffer_.append(data);
    for (std::size_t v = 0; v < kRing; ++v) Insert(v);
  }

  // Longest earlier match for position v (at most kRing back), as {distance, length}; length 0
  // when none of kMinMatch bytes exists.
  std::pair<std::size_t, std::size_t> Longest(std::size_t v) const {
    std::size_t bestLen = 0, bestDist = 0;
    if (v + kMinMatch > buffer_.size()) return {0, 0};
    const std::size_t limit = std::min(kMaxMatch, buffer_.size() - v);
    int tries = kChainLimit;
    for (long c = head_[Hash(v)]; c >= 0 && tries-- > 0; c = prev_[static_cast<std::size_t>(c) % kRing]) {
      const std::size_t cand = static_cast<std::size_t>(c);
      if (cand >= v || v - cand > kRing) break;
      std::size_t len = 0;
      // Overlap is fine: the expander writes each byte before it reads the next one.
      while (len < limit && buffer_[cand + len] == buffer_[v + len]) ++len;
      if (len > bestLen) {
        bestLen = len;
        bestDist = v - cand;
        if (len == limit) break;
      }
    }
    return bestLen >= kMinMatch ? std::pair{bestDist, bestLen} : std::pair<std::size_t, std::size_t>{0, 0};
  }

  void Insert(std::size_t v) {
    if (v + kMinMatch > buffer_.size()) return;
    std::size_t h = Hash(v);
    prev_[v % kRing] = head_[h];
    head_[h] = static_cast<long>(v);
  }

  unsigned char At(std::size_t v) const { return static_cast<unsigned char>(buffer_[v]); }
  std::size_t Size() const { return buffer_.size(); }

 private:
  std::size_t Hash(std::size_t v) const {
    std::uint32_t x = static_cast<unsigned char>(buffer_[v]) | static_cast<unsigned char>(buffer_[v + 1]) << 8 |
                      static_cast<unsigned char>(buffer_[v + 2]) << 16;
    return (x * 2654435761u) >> 17;
  }

  std::string buffer_;
  std::vector<long> head_;
  std::vector<long> prev_;
};

}  // namespace

std::optional<std::string> Compress(std::string_view data, char missingChar) {
  if (data.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  std::string out("SZDD\x88\xF0\x27\x33" "A", 9);
  out += missingChar;
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((data.size() >> shift) & 0xFF);

  TSearch search(data);
  std::size_t v = kRing;
  while (v < search.Size()) {
    const std::size_t flagAt = out.size();
    unsigned char flags = 0;
    out += '\0';
    for (int bit = 0; bit < 8 && v < search.Size(); ++bit) {
      auto [distance, length] = search.Longest(v);
      if (length == 0) {
        flags = static_cast<unsigned char>(flags | (1u << bit));
        out += static_cast<char>(search.At(v));
        length = 1;
      } else {
        // The ring position of the match's first byte: data byte k (buffer position k + kRing) sits
        // at (kStart + k) % kRing, the blanks before it where the ring started.
        const std::size_t ring = (kStart + (v - distance)) % kRing;
        out += static_cast<char>(ring & 0xFF);
        out += static_cast<char>(((ring >> 4) & 0xF0) | (length - kMinMatch));
      }
      for (std::size_t k = 0; k < length; ++k) search.Insert(v + k);
      v += length;
    }
    out[flagAt] = static_cast<char>(flags);
  }
  return out;
}

}  // namespace szdd
