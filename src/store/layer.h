// Layer: a topic path into nested sub-forum folders (SUB<nn>), up to five levels deep.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr std::size_t kLayerDepth = 5;

struct TLayerEntry {
  std::int16_t number = 0;  // 0 ends the path
  std::string name;         // the entry's label as the menu shows it
};

struct Layer {
  std::array<TLayerEntry, kLayerDepth> entries;

  // Entries before the first zero number.
  std::size_t Count() const;
  // True when every entry in use is a number 1-99 (it can name a "SUB%02d" folder or a room file).
  bool IsValid() const;
  // Appends an entry; false when the path is already five deep.
  bool Push(std::int16_t number, std::string name = {});
};
