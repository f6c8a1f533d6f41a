// The topic areas of a special-board forum (forum.ini: [forum] topics=TRUE): a tree of pages five
// levels deep, each node named by its path of numbers ("2.1.3").
//
//   forums/<CODE>/topics.ini        one section a node: [2.1] name=, kind=menu|rooms|room|news|flash|
//                                   topicboard|board|libraries|library|text, netnews=TRUE (a menu of
//                                   NetNews groups)
//   forums/<CODE>/topic/<path>.txt  the messages of a room or leaf, the files of a library (records)
//   forums/<CODE>/topic/<path>/<name>  a library file's bytes
//   forums/<CODE>/topic/seen.txt    "<ID> <path> <number>"
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "service/message_file.h"

namespace service {

inline constexpr std::size_t kTopicDepth = 5;

enum class TTopicKind { Menu, Rooms, Room, News, Flash, TopicBoard, Board, Libraries, Library, Text };

struct TTopicNode {
  std::vector<int> path;
  std::string name;
  TTopicKind kind = TTopicKind::Menu;
  bool netnews = false;
};

// "2.1.3" of a path, and back (nullopt for anything but 1-5 numbers of 1-99).
std::string TopicPathText(const std::vector<int>& path);
std::optional<std::vector<int>> ParseTopicPath(std::string_view text);

class TTopicContent {
 public:
  explicit TTopicContent(std::filesystem::path root);

  bool IsTopicForum(const std::string& code) const;
  // The forum that plays the service's netnews area: its entry page carries the netnews menu line.
  bool IsNetnews(const std::string& code) const;
  std::optional<TTopicNode> Node(const std::string& code, const std::vector<int>& path) const;
  // The nodes right under `path` ({} for the top), by number.
  std::vector<TTopicNode> Children(const std::string& code, const std::vector<int>& path) const;

  std::vector<TRecord> Records(const std::string& code, const std::vector<int>& path) const;
  std::optional<TRecord> Post(const std::string& code, const std::vector<int>& path, TRecord message);
  int Seen(const std::string& code, const std::vector<int>& path, const std::string& id) const;
  bool SetSeen(const std::string& code, const std::vector<int>& path, const std::string& id, int number);
  std::optional<std::string> LibraryFile(const std::string& code, const std::vector<int>& path,
                                         const std::string& name) const;

 private:
  std::filesystem::path TopicFolder(const std::string& code) const;

  std::filesystem::path root_;
};

// The numbered menu rows of a topic level ("01.name" two a row), as a topic forum's pages show them.
std::vector<std::string> TopicMenuRows(const std::vector<TTopicNode>& children);

}  // namespace service
