// The stand-in's service boards, Home Parties and Patios: areas of records outside the forums, each
// with the newest number every member has read.
//
//   bbs/boards.ini            [boards] n=name (1-99); a board with a section [subNN] (m=name) is a
//                             classified board of sub-boards
//   bbs/NN.txt, bbs/NN/MM.txt the messages of board NN and of its sub-board MM (records)
//   bbs/seen.txt              "<ID> <NN>[.<MM>] <number>"
//   hp/<OWNER>/party.ini      [party] name=, password=: the Home Party of the member OWNER
//   patio/<OWNER>/patio.ini   [patio] name=, password=: the Patio of the member OWNER
//   hp|patio/<OWNER>/messages.txt, seen.txt ("<ID> <number>")
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "service/message_file.h"

namespace service {

// A Home Party or a Patio: an area run by one member, entered with that member's ID and the area's
// password.
enum class TClubKind { Party, Patio };

struct TClubInfo {
  std::string owner;
  std::string name;
  std::string password;
};

class TBoardContent {
 public:
  explicit TBoardContent(std::filesystem::path root);

  std::map<int, std::string> Boards() const;
  // The sub-boards of a classified board (empty for an ordinary one).
  std::map<int, std::string> SubBoards(int board) const;
  // Messages of board 1-99, or of its sub-board 1-99 (sub 0: the board itself).
  std::vector<TRecord> BoardRecords(int board, int sub) const;
  std::optional<TRecord> PostBoard(int board, int sub, TRecord message);
  int BoardSeen(const std::string& id, int board, int sub) const;
  bool SetBoardSeen(const std::string& id, int board, int sub, int number);

  std::optional<TClubInfo> Club(TClubKind kind, const std::string& owner) const;
  std::vector<TRecord> ClubRecords(TClubKind kind, const std::string& owner) const;
  std::optional<TRecord> PostClub(TClubKind kind, const std::string& owner, TRecord message);
  int ClubSeen(TClubKind kind, const std::string& owner, const std::string& id) const;
  bool SetClubSeen(TClubKind kind, const std::string& owner, const std::string& id, int number);

 private:
  std::filesystem::path BoardFile(int board, int sub) const;
  std::filesystem::path ClubFolder(TClubKind kind, const std::string& owner) const;

  std::filesystem::path root_;
};

}  // namespace service
