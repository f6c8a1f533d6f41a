// Layer: count, check and extend a topic path.
#include "store/layer.h"

#include <utility>

// Treats the first zero number as the end of the path: Push writes there, and IsValid checks only
// the entries before it, so an empty path is valid.
std::size_t Layer::Count() const {
  std::size_t n = 0;
  while (n < kLayerDepth && entries[n].number != 0) ++n;
  return n;
}

bool Layer::IsValid() const {
  const std::size_t n = Count();
  for (std::size_t i = 0; i < n; ++i)
    if (entries[i].number < 1 || entries[i].number > 99) return false;
  return true;
}

bool Layer::Push(std::int16_t number, std::string name) {
  const std::size_t n = Count();
  if (n == kLayerDepth) return false;
  entries[n] = {number, std::move(name)};
  return true;
}
