// One member's session with the stand-in: the dialect (tools/service/README.md) as a state machine
// over input lines and output bytes, with no socket of its own, so that the server and the tests
// drive it alike.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "service/area_session.h"
#include "service/content_folder.h"
#include "service/member_content.h"

namespace service {

class TSession {
 public:
  TSession(TContent& content, TServiceSettings settings);

  // The greeting and the first prompt.
  void Start();
  // One input line without its line end. Ignored once the session has ended.
  void Input(std::string_view line);
  // The bytes produced since the last call (CP932, CR LF line ends, prompts without one).
  std::string TakeOutput();
  // True once the service has ended the session (logout, failed logins); the server closes the
  // connection after sending what is left.
  bool Ended() const { return level_ == TLevel::Ended; }
  // The member logged in, empty before.
  const std::string& Member() const { return account_.id; }

 private:
  enum class TLevel { Id, Password, Top, Forum, Room, Board, Mail, MailDelete, Compose, Ended,
                      Area,     // the board area, a Home Party or a Patio (area_session.h)
                      OwnArea,  // a fixed area of the member's own (member_session.cpp)
                      Secret };  // a password is typed: not echoed
  enum class TCompose { Post, Reply, BoardPost, Mail, SysopMail, TopicPost };

  void Command(std::string_view line);
  void TopCommand(const std::string& word, const std::string& rest);
  void ForumCommand(const std::string& word, const std::string& rest);
  void RoomCommand(const std::string& word, const std::string& rest);
  void MailCommand(const std::string& word, const std::string& rest);
  void ComposeLine(std::string_view line);
  void FinishCompose();
  void AnswerMailDelete(std::string_view line);

  void Login(std::string_view password);
  void EnterForum(const std::string& code);
  void EnterRoom(int room);
  void RoomList();
  void LibraryList();
  void LibraryFiles(const std::string& rest);
  void Download(const std::string& rest);
  void Hosoku(const std::string& rest);
  void Titles(const std::string& rest);
  void Read(const std::string& rest);
  void CancelMessages(const std::string& rest);
  void ReadMail(bool all);
  void StartCompose(TCompose kind, int target = 0);
  void Logout();
  // The board area, a Home Party or a Patio (area_session.h).
  void EnterArea(TAreaKind kind);
  // A topic forum's pages (topic_session.cpp).
  void TopicCommand(const std::string& rest);
  void FinishTopicCompose(TRecord record);

  // The service's notices and the member's own areas and requests (member_session.cpp).
  // True when `word` is one of them.
  bool MemberCommand(const std::string& word, const std::string& rest);
  void LoginNotices();
  void AreaInput(std::string_view line);
  void SecretInput(std::string_view line);
  bool ForumDivided(const std::string& code);
  void ForumLists(bool all);
  void ReadNews();
  void ShowBill();
  void ClipMenu();
  void FinishCollect();
  void StartUpload(const std::string& rest);
  void FinishUpload();

  int CurrentRoom() const { return level_ == TLevel::Board ? 21 : room_; }
  bool Novice() const { return !account_.expert; }
  void Line(std::string text);
  void Lines(const std::vector<std::string>& lines);
  // True while a line can go out at once: nothing waits before it and no page can end (an expert
  // session, or no paging). Saves queueing every line of a long answer.
  bool Direct() const;
  void AppendLine(std::string_view text);
  // The prompt of the level the session is at (the forum prompt after its title line).
  void Prompt();
  void RawPrompt(std::string_view prompt);
  void Pump();

  TContent& content_;
  TServiceSettings settings_;
  TLevel level_ = TLevel::Id;
  TAccount account_;
  std::string typedId_;
  int failedLogins_ = 0;
  long connectedAt_ = 0;
  TForumInfo forum_;
  int room_ = 0;

  // Composition of a post, reply or mail.
  TCompose composeKind_ = TCompose::Post;
  TLevel composeReturn_ = TLevel::Top;
  int composeTarget_ = 0;
  bool composeLong_ = false;
  bool composeStarted_ = false;  // past the SUB:/TO: lines
  std::string composeSubject_;
  std::vector<std::string> composeTo_;
  std::vector<std::string> composeBody_;
  std::vector<int> composePath_;  // the topic room of a TopicPost
  bool composeTooLong_ = false;

  std::unique_ptr<TAreaSession> area_;  // while the member is in an area
  // The member's own areas (member_session.cpp).
  enum class TArea { News, Bill, ClipMenu, ClipFolder, ClipRead, Collect };
  enum class TCollect { Absence, Profile, BinaryMail, LibraryUpload };
  TMemberContent member_;
  TArea ownArea_ = TArea::News;
  TCollect collect_ = TCollect::Absence;
  int clipFolder_ = 0;
  int uploadLibrary_ = 0;
  std::vector<std::string> collected_;
  std::vector<std::string> secrets_;  // the passwords of a password change, as typed

  std::vector<int> lastReadMail_;  // numbers of the mails the last RD showed

  // Output: lines and prompts not yet paged out, and the bytes ready to send.
  struct TItem {
    std::string text;
    bool prompt = false;
  };
  std::deque<TItem> pending_;
  std::string out_;
  bool paused_ = false;  // "more>" sent, waiting for any line
  int linesSincePrompt_ = 0;
};

}  // namespace service
