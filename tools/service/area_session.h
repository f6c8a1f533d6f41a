// A member's visit to one of the service's areas outside the forums: the board area (boards and
// classified sub-boards), a Home Party or a Patio. The session hands it every line typed while the
// member is there; it answers through the session's output and tells when the member has left.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "service/board_content.h"

namespace service {

struct TAreaOutput {
  std::function<void(std::string)> line;
  std::function<void(std::string_view)> prompt;
};

enum class TAreaKind { Board, Party, Patio };

class TAreaSession {
 public:
  TAreaSession(TAreaKind kind, TBoardContent content, std::string memberId, std::string handle, bool expert,
               TAreaOutput out);

  // The area's first page and prompt.
  void Start();
  // The next line is a password: the session does not echo it.
  bool SecretInput() const { return step_ == TStep::Password; }
  // One typed line; false once the member has left the area (the session shows its top prompt).
  bool Input(std::string_view line);

 private:
  enum class TStep { BoardMenu, SubBoardMenu, Board, Owner, Password, Inside, Compose };

  bool BoardInput(const std::string& word, const std::string& rest);
  bool ClubInput(const std::string& word, const std::string& rest);
  void ShowBoardMenu();
  void EnterBoard(int board, int sub);
  void BoardTitles();
  void ClubTitles();
  void ReadRecords(const std::vector<TRecord>& records, const std::string& list, bool onlyNew);
  void StartCompose(int reply);
  void ComposeLine(std::string_view line);
  void Prompt();
  std::vector<TRecord> Records() const;
  int Seen() const;
  void SetSeen(int number);

  TAreaKind kind_;
  TBoardContent content_;
  std::string memberId_;
  std::string handle_;
  bool expert_;
  TAreaOutput out_;
  TStep step_ = TStep::BoardMenu;
  int board_ = 0;
  int sub_ = 0;
  TClubInfo club_;
  // The message being written.
  int reply_ = 0;
  bool started_ = false;
  std::string subject_;
  std::vector<std::string> body_;
};

}  // namespace service
