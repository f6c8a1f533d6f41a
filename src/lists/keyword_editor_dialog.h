// TScanTitleDialog, the title agent's keyword editor ("タイトルエージェント", template 90): the
// member picks a forum or patio and one of its rooms (or the whole forum), edits the keywords and
// saves them into the keyword file, and switches the agent on or off. Modal, parent the main window.
#pragma once

#include <array>
#include <string>

#include "dll/message_text.h"
#include "dll/mok_dialog.h"

class TCominit;

class TScanTitleDialog : public TMokDialog {
 public:
  // `com` (and the settings it points to) must outlive the dialog.
  TScanTitleDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com);

  // The forums and patios of the forum table in the combo box, the agent's switch.
  void SetupWindow() override;

  void ChooseForum();
  void ChooseRoom();
  void AddKeyword();
  void DeleteKeywords();
  void SaveKeywords();
  void ClearForumKeywords();
  void QuitKeywordEditor();
  void CmHelpTopic();

  DECLARE_RESPONSE_TABLE(TScanTitleDialog);

 private:
  TInitial& Settings() const;
  // The chosen forum's code ("" before a forum is chosen).
  std::string ForumCode() const;
  void FillRooms(const std::string& code);
  // Lists the keywords of block `head` of the forum's section; checks 102 when it has a "*FORUM" block
  // and, with `indicate`, 52 when it has a section.
  void LoadKeywords(const std::string& head, bool indicate);
  void TakeAgentSwitch();
  void ShowForumMessage(int caption, const std::string& code);

  TCominit& com_;
  Message messages_;
  std::array<int, 21> roomNumbers_{};  // room number of each row of the room list (21 the board)
  int forumIndex_ = -1;                // the chosen forum's slot, -1 before one is chosen
};
