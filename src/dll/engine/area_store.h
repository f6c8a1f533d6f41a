// What a patrol writes for the areas outside the forum rooms: the board area (bbs.frm, bbs\bbs.R/M<NN>,
// bbs\SUB<NN>\bbs.R/M<MM>), Home Parties (hp\<code>), Patios (<code>.frm, PATIO\<code>.R01/.M01) and
// topic forums (topic.lst, <code>.dat, the pages, title lists, bodies and library lists in the
// forum's SUB folders). Every number and code is checked before it names a file; appends are whole
// or not at all (TPatrolStore::AppendLines), pages and selections are replaced whole.
#pragma once

#include <string>
#include <vector>

#include "dll/engine/patrol_store.h"

namespace engine {

inline constexpr std::size_t kTopicDepthMax = 5;

class TAreaStore {
 public:
  explicit TAreaStore(TPatrolStore& store) : store_(store) {}

  // The board menu as captured, ended by the "＞" line the board list reads up to (replaced whole).
  bool WriteBoardMenu(const std::vector<std::string>& lines);
  // Board 1-99, sub-board 0 (the board itself) or 1-99: the title lines among `lines`, the messages.
  bool AppendBoardTitles(int board, int sub, const std::vector<std::string>& lines);
  bool AppendBoardBodies(int board, int sub, const std::vector<std::vector<std::string>>& messages);
  std::string BoardFile(int board, int sub, char kind) const;

  bool AppendParty(const std::string& code, const std::vector<std::vector<std::string>>& messages);
  // The Patio's menu file <code>.frm (replaced: a room list of its one room).
  bool WritePatioMenu(const std::string& code, const std::vector<std::string>& lines);
  bool AppendPatioTitles(const std::string& code, const std::vector<std::string>& lines);
  bool AppendPatioBodies(const std::string& code, const std::vector<std::vector<std::string>>& messages);
  std::string PatioFile(const std::string& code, char kind) const;

  // topic.lst names the forum (added once).
  bool AddTopicForum(const std::string& code);
  // <code>.dat: the selection, written only when the forum has none yet (the member may edit it).
  bool WriteTopicSelection(const std::string& code, const std::vector<std::string>& rooms);
  // The file of the topic `path` (1-5 numbers of 1-99): <code>\SUB<a>..\<code>.<kind><last>; "" for a
  // bad code or path.
  std::string TopicFile(const std::string& code, const std::vector<int>& path, char kind) const;
  // A menu, room list or library list page (replaced whole); with `library` also as the .L page.
  bool WriteTopicPage(const std::string& code, const std::vector<int>& path, const std::vector<std::string>& lines,
                      bool library);
  // A leaf's page or a room's titles: the lines appended (`entriesOnly`: only the title lines).
  bool AppendTopicTitles(const std::string& code, const std::vector<int>& path, const std::vector<std::string>& lines,
                         bool entriesOnly);
  bool AppendTopicBodies(const std::string& code, const std::vector<int>& path,
                         const std::vector<std::vector<std::string>>& messages);
  // A library's file lines not yet in its .L file.
  bool AppendTopicLibrary(const std::string& code, const std::vector<int>& path, const std::vector<std::string>& lines);

 private:
  // Makes the folders of the file's path below logpath; false when one cannot be made.
  bool MakeFolders(const std::vector<std::string>& levels) const;
  bool PrepareTopic(const std::string& code, const std::vector<int>& path) const;
  bool Replace(const std::string& path, const std::vector<std::string>& lines) const;

  TPatrolStore& store_;
};

// Topic paths as the service names them: "2.1.3"; nullopt for anything but 1-5 numbers of 1-99.
std::string TopicPathText(const std::vector<int>& path);
bool ParseTopicPath(std::string_view text, std::vector<int>& path);

}  // namespace engine
