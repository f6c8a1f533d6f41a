// Topic paths and the blocks that carry them.
#include "lists/topic_blocks.h"

#include <algorithm>

#include "lists/library_lines.h"
#include "lists/topic_pages.h"
#include "store/log_store.h"

namespace lists {

namespace {

std::string GoLines(std::string_view code, const TTopicPath& path, std::string_view prefix = {}) {
  // A path of one level, such as {{5}}, gives "*TPC " with nothing after it, because FolderText is
  // empty.
  return std::string(prefix) + "*GO " + std::string(code) + "\n" + std::string(prefix) + "*TPC " +
         path.FolderText() + "\n";
}

// The link fragment's head: the "%*TPC" line only where there are levels to name.
std::string LinkGoLines(std::string_view code, const TTopicPath& path) {
  std::string lines = "%*GO " + std::string(code) + "\n";
  // {{5}} yields the "%*GO" line alone, {{3, 5}} adds "%*TPC 3".
  if (path.levels.size() > 1) lines += "%*TPC " + path.FolderText() + "\n";
  return lines;
}

std::string LibraryTail(const TTopicPath& path, std::string_view action, std::uint32_t number, std::string_view name) {
  return "*LIB " + std::to_string(path.Own()) + "\n" + std::string(action) + "\n" + std::to_string(number) + "\n" +
         std::string(name) + "\n";
}

}  // namespace

TTopicPath TTopicPath::FromLayer(const Layer& layer) {
  TTopicPath path;
  for (std::size_t i = 0; i < layer.Count(); ++i) path.levels.push_back(layer.entries[i].number);
  return path;
}

Layer TTopicPath::ToLayer() const {
  Layer layer;
  // The narrowing loses nothing for a path that passes Valid, whose levels end at 99.
  for (int level : levels) layer.Push(static_cast<std::int16_t>(level));
  return layer;
}

bool TTopicPath::Valid() const {
  // The empty test is needed because all_of is true for an empty range.
  return !levels.empty() && levels.size() <= kLayerDepth &&
         std::all_of(levels.begin(), levels.end(), [](int n) { return n >= 1 && n <= 99; });
}

std::string TTopicPath::FolderText() const {
  std::string text;
  // Writing i + 1 < size() instead of i < size() - 1 keeps an empty path from wrapping the
  // unsigned size. For {{3, 12, 5}} the loop adds "3" and ",12" and leaves out the 5.
  for (std::size_t i = 0; i + 1 < levels.size(); ++i) text += (i ? "," : "") + std::to_string(levels[i]);
  return text;
}

std::vector<int> TTopicPath::Folders() const {
  // An empty path is answered separately, since end() - 1 is not allowed on an empty vector.
  return levels.empty() ? std::vector<int>{} : std::vector<int>(levels.begin(), levels.end() - 1);
}

const TAreaWords& TopicAreaWordsOf(int kind) { return AreaWordsOf(kind == kPageNetNewsRooms ? kKindRoom : kind); }

std::string TopicBodyHeader(std::string_view code, int kind, const TTopicPath& path) {
  // Own is 0 for an empty path, which would go into the block as a room number, so callers should
  // pass only a valid path.
  return GoLines(code, path) + std::string(TopicAreaWordsOf(kind).body) + " " + std::to_string(path.Own()) + "\n*#";
}

std::string TopicBPlusHeader(std::string_view code, int kind, const TTopicPath& path) {
  return GoLines(code, path) + std::string(TopicAreaWordsOf(kind).bplus) + " " + std::to_string(path.Own()) +
         "\n*DOWN ";
}

std::string TopicLinkHeader(std::string_view code, int kind, const TTopicPath& path) {
  return LinkGoLines(code, path) + "%" + std::string(TopicAreaWordsOf(kind).body) + " " +
         std::to_string(path.Own()) + "\n%*#";
}

std::vector<std::uint32_t> TopicBodyOrder(std::vector<std::uint32_t> topDown, int kind) {
  // Tests the kind as given, not by way of TopicAreaWordsOf: a NetNews room list borrows a
  // conference room's words but keeps its top-down order.
  if (kind == kKindRoom) std::reverse(topDown.begin(), topDown.end());
  return topDown;
}

std::string TopicCancelBlock(std::string_view code, int kind, const TTopicPath& path,
                             const std::vector<std::uint32_t>& numbers) {
  if (numbers.empty()) return {};
  std::string block = "*DELTITLE\n" + std::string(code) + "\n";
  // Unlike GoLines, this writes the word without "*" and drops the line for a one-level path. {{3,
  // 2}} gives "TPC 3" and then the area line with 2.
  if (path.levels.size() > 1) block += "TPC " + path.FolderText() + "\n";
  block += std::string(TopicAreaWordsOf(kind).cancel) + " " + std::to_string(path.Own()) + "\n修正します\n";
  for (std::uint32_t n : numbers) block += std::to_string(n) + "\n";
  return block + "*END\n";
}

std::string TopicDownloadBlock(std::string_view code, const TTopicPath& path, std::uint32_t number,
                               std::string_view name) {
  // Download and supplement blocks differ only in the action line; number and name take a line
  // each after it.
  return GoLines(code, path) + LibraryTail(path, "*DOWN PROT:BPL", number, name);
}

std::string TopicSupplementBlock(std::string_view code, const TTopicPath& path, std::uint32_t number,
                                 std::string_view name) {
  return GoLines(code, path) + LibraryTail(path, "*HOSOKU", number, name);
}

std::string TopicLibraryLinkBlock(std::string_view line, std::string_view code, const TTopicPath& path,
                                  std::uint32_t number, std::string_view name) {
  // The library lines are spelled out instead of taken from LibraryTail because each needs its own
  // "%". The second line end at the close makes the empty line that parts this fragment from the
  // next.
  return "%" + std::string(WithoutMark(line)) + "\n" + LinkGoLines(code, path) + "%*LIB " + std::to_string(path.Own()) +
         "\n%*DOWN PROT:BPL\n%" + std::to_string(number) + "\n%" + std::string(name) + "\n\n";
}

std::string TopicTitleFilePath(std::string_view logDir, std::string_view code, const TTopicPath& path) {
  // {{3, 12, 5}} goes through the folders for 3 and 12 to the title file numbered 5.
  return dosfs::Join(logstore::SubFolder(logDir, code, path.Folders()), logstore::RoomFileName(code, 'T', path.Own()));
}

}  // namespace lists
