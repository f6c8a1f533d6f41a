// The stamp table of one forum: the read marks of its body files (the upper-case file name, the
// DOS date and the DOS time as decimal text) that the room list keeps while it is open, in step with
// the unread position table of the settings.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class TInitial;

namespace lists {

struct TStampSlot {
  std::string fileName;  // "" = free; the used slots are packed from the first
  std::string date;
  std::string time;
};

class TForumStamps {
 public:
  static constexpr std::size_t kSlots = 21;

  void Clear();
  // The slots := the unread positions of the forum's body files ("<code>.Mnn", the code matched
  // without regard to case), in table order up to its first free entry; at most 21.
  void Load(const TInitial& settings, std::string_view code);

  // "<CODE>.M<nn>": the slot name of room `room`'s body file.
  static std::string BodyName(std::string_view code, int room);
  // True when the room has no slot, or its body file at `bodyPath` is newer than the slot's stamp.
  bool IsNew(std::string_view code, int room, std::string_view bodyPath) const;

  // Records the stamp of every file that `pattern` finds, in directory order, in the slots and in the
  // unread position table (an entry of the same name, else the first free one; not stored when the
  // table holds 1500 other names; the last read number is left alone). False when a file found has
  // no slot left (21 other names): the files not yet seen keep their old stamps.
  bool Record(TInitial& settings, std::string_view pattern);
  // Copies every used slot into the unread position table as Record does.
  void WriteBack(TInitial& settings) const;

  const std::array<TStampSlot, kSlots>& Slots() const { return slots_; }

 private:
  std::array<TStampSlot, kSlots> slots_;
};

}  // namespace lists
