// A file of reservations the patrol carries out: a destination file <name>.MOK of one area, or the
// service-level lines left in mok. by the split. The patrol marks each block it carried out; at the
// end the file is consumed: deleted when every block was carried out, else rewritten with the
// blocks left (mok. also keeps the lines appended to it while the patrol ran).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "mok/mok_language.h"

namespace engine {

class TReservationFile {
 public:
  // Reads the file; false when it cannot be read (or a destination file's blocks do not parse, when
  // nothing of it is carried out and it stays as it is).
  bool Load(std::string dosPath, bool serviceLevel);

  const std::string& Path() const { return path_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  const std::vector<mok::TBlock>& Blocks() const { return blocks_; }
  // The lines of block i.
  std::vector<std::string> BlockLines(std::size_t i) const;
  void MarkDone(std::size_t i) { done_.at(i) = true; }
  bool Done(std::size_t i) const { return done_.at(i); }

  enum class TConsumed { Removed, Rewritten, Unchanged, Failed };
  TConsumed Consume();

 private:
  std::string path_;
  bool serviceLevel_ = false;
  bool loaded_ = false;
  std::vector<std::string> lines_;
  std::vector<mok::TBlock> blocks_;
  std::vector<bool> done_;
};

}  // namespace engine
