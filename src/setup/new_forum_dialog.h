// TNewForumDialog: registers a forum (its join reserved in the MOK file), a Home Party or a Patio
// for the next patrol, reserves a handle change, and opens the lists of joined and of all forums.
#pragma once

#include <string>
#include <string_view>

#include "dll/message_text.h"
#include "dll/mok_dialog.h"

class TNewForumDialog : public TMokDialog {
 public:
  TNewForumDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TNewForumDialog);

 private:
  enum class TKind { Forum, HomeParty, Patio };
  // What the registration did, for the end steps.
  struct TOutcome {
    bool forumRegistered = false;  // a forum's join is reserved and its slot filled
    bool areaAdded = false;        // a Home Party or Patio is new in its table
  };

  void CmRegister();
  void CmJoinedForums();
  void CmAllForums();
  void CmChangeHandle();
  void CmDividedForum();
  owl::LRESULT EvForumUserCommand(owl::WPARAM code, owl::LPARAM argument);

  TKind Kind() const;
  // The typed code in upper case; "" after telling the member why it cannot be used.
  std::string TakeCode(bool forum);
  // The typed handle; false after telling the member why it cannot be written.
  bool TakeHandle(std::string& handle);
  TOutcome RegisterForum(const std::string& code);
  TOutcome RegisterArea(const std::string& code, TKind kind);
  void EndSteps(const TOutcome& outcome);
  // The joined-forum (or all-forum) list when its file is there, else the offer to fetch it.
  void ForumList(bool all);

  int Box(std::string_view text, int caption, unsigned flags) const;
  void Post(unsigned code, long argument);

  TInitial& settings_;
  Message texts_;
};
