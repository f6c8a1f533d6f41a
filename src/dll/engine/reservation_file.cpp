// Reading and consuming destination files and the service-level MOK file.
#include "dll/engine/reservation_file.h"

#include <algorithm>

#include "dll/engine/patrol_plan.h"
#include "platform/dosfs/file.h"

namespace engine {

bool TReservationFile::Load(std::string dosPath, bool serviceLevel) {
  path_ = std::move(dosPath);
  serviceLevel_ = serviceLevel;
  loaded_ = false;
  blocks_.clear();
  if (!ReadTextLines(path_, lines_)) return false;
  const mok::TParseResult parsed = mok::ParseMok(lines_, "");
  if (parsed.status != mok::TParseStatus::Ok) return false;
  blocks_ = parsed.blocks;
  done_.assign(blocks_.size(), false);
  loaded_ = true;
  return true;
}

std::vector<std::string> TReservationFile::BlockLines(std::size_t i) const {
  const mok::TBlock& b = blocks_.at(i);
  return std::vector<std::string>(lines_.begin() + static_cast<std::ptrdiff_t>(b.first),
                                  lines_.begin() + static_cast<std::ptrdiff_t>(b.end));
}

TReservationFile::TConsumed TReservationFile::Consume() {
  if (!loaded_) return TConsumed::Unchanged;
  if (std::none_of(done_.begin(), done_.end(), [](bool d) { return d; })) return TConsumed::Unchanged;
  std::vector<std::string> left;
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    if (done_[i]) continue;
    const std::vector<std::string> lines = BlockLines(i);
    left.insert(left.end(), lines.begin(), lines.end());
  }
  if (serviceLevel_) {
    // Lines the member or the title agent appended while the patrol ran stay behind the rest. When
    // the lines read at the start are no longer there as they were, the file is left alone.
    std::vector<std::string> now;
    ReadTextLines(path_, now);
    if (now.size() < lines_.size() || !std::equal(lines_.begin(), lines_.end(), now.begin())) return TConsumed::Failed;
    left.insert(left.end(), now.begin() + static_cast<std::ptrdiff_t>(lines_.size()), now.end());
  } else if (left.empty()) {
    loaded_ = false;
    return dosfs::Remove(path_) == dosfs::Error::None ? TConsumed::Removed : TConsumed::Failed;
  }
  dosfs::TReplaceFile out(path_, true, dosfs::Access::Private);
  if (!out.IsOpen()) return TConsumed::Failed;
  for (const std::string& line : left) out.File().Write(line + "\n");
  if (!out.Commit()) return TConsumed::Failed;
  loaded_ = false;
  return TConsumed::Rewritten;
}

}  // namespace engine
