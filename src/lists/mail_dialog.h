// TMailDialog, the address book of one mail group ("メール編集", DIALOG_8): its entries, filled by
// hand or from the senders of the mail log, moved to another group or removed; the group's
// signature, handle and file; and the mail, binary mail, profile requests and mail cancellations
// written for the selected entries. Only 終了 and the three writing buttons save the group file.
#pragma once

#include <string>
#include <vector>

#include "dll/message_text.h"
#include "dll/mok_dialog.h"

class TMailDialog : public TMokDialog {
 public:
  // Modeless, owned by the group list. `group` is the entry of the settings' mail group table.
  TMailDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, int group);

  int Group() const { return group_; }

  // Loads the group file (the caption is the group's name).
  void SetupWindow() override;

  // Writes the group file from the window; false (shown) when it was refused or could not be written.
  bool SaveGroupFile();

  // ---- the buttons (mail_dialog.cpp) ----
  void FollowCaret();
  void SelectAll();
  void ClearSelection();
  void NewEntry();
  void EditEntries();
  void ExtractSenders();
  void MoveEntries();
  void DeleteEntries();
  void DeleteGroup();
  void WriteText();
  void ChooseFile();
  void Quit();
  void CmHelpTopic();
  // ---- the MOK blocks (mail_dialog_blocks.cpp) ----
  void WriteMailBlocks();
  void WriteProfileRequests();
  void WriteMailCancels();

  DECLARE_RESPONSE_TABLE(TMailDialog);

 private:
  std::string GroupPath() const;
  void LoadGroupFile();
  // The rows of the selected entries, in list order.
  std::vector<int> SelectedRows();
  // The IDs of the selected entries that may go into a MOK file; `skipped` counts the others.
  std::vector<std::string> SelectedIds(int& skipped);
  // The signature of edit 152, one line a line (its line breaks without carriage returns).
  std::vector<std::string> SignatureLines() const;
  // A signature line "!@#" is refused (shown): true then.
  bool SignatureRefused() const;
  void ShowError(int error, int caption, unsigned icon) const;
  void ShowCount(int text, int count) const;

  TInitial& settings_;
  int group_;
  Message texts_;
  int selectionCount_ = 0;
  // What the file held beyond what the window shows, written back unchanged: the entries after the
  // 800th, and a signature longer than the edit holds (kept while the edit shows its first lines
  // unchanged).
  std::vector<std::string> hiddenEntries_;
  std::vector<std::string> fullSignature_;
  std::string shownSignature_;
  // The entries of the file when it was last read or written: entries another window appended to
  // the file meanwhile are kept when this one saves.
  std::vector<std::string> fileEntries_;
};
