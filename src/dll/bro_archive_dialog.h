// TBroArchiveDialog, the compress-or-delete of a log: the old messages of the log are deleted and
// the newest kept, or the whole log is deleted; what goes is kept in the log's ".BAK" file.
#pragma once

#include <string>
#include <vector>

#include "dll/mok_dialog.h"

enum class TArchiveStatus {
  Ok,
  NothingToDo,   // the log holds no more messages than are to be kept
  BackupFailed,  // the backup could not be written: the log is unchanged
  WriteFailed,   // the log could not be rewritten: it is unchanged
};

// Keeps the newest `keep` messages of the body file: the file is first copied to "<body>.BAK",
// then replaced by the bytes from the first kept message's header on. `offsets` are the messages'
// header offsets, ascending, followed by the end of the last message.
TArchiveStatus KeepNewestMessages(const std::string& bodyPath, const std::vector<long>& offsets, int keep);
// Deletes the body file after copying it to "<body>.BAK".
TArchiveStatus DeleteLog(const std::string& bodyPath);

class TBroArchiveDialog : public TMokDialog {
 public:
  // Modal; ends with IDOK when the log was changed. `offsets` as for KeepNewestMessages.
  TBroArchiveDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial* settings, int forumIndex,
                    int roomNumber, std::string bodyPath, std::vector<long> offsets);

  void SetupWindow() override;
  void CmOk();

  DECLARE_RESPONSE_TABLE(TBroArchiveDialog);

 private:
  int forumIndex_;
  int roomNumber_;
  std::string bodyPath_;
  std::vector<long> offsets_;
};
