// Compressing or deleting a log, with a backup of what goes.
#include "dll/bro_archive_dialog.h"

#include <string>

#include "dll/message_text.h"
#include "platform/dosfs/file.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/browser_library_templates.h"
#include "settings/initial.h"
#include "settings/settings_values.h"

namespace {

// Shortens or removes a log body file after copying it to a backup. The dialog gets the path and
// the message offsets when it is built. CmOk turns the radio choice and the count into one call of
// DeleteLog or KeepNewestMessages, and the returned status decides whether the dialog stays open
// and with which result it ends. The offsets must match the file as it stands, since the cut is
// made at a byte position taken from them.
constexpr int kDefaultKeep = 100;

std::string BackupPath(const std::string& body) { return body + ".BAK"; }

bool Backup(const std::string& body) {
  const std::string backup = BackupPath(body);
  // One backup is kept per log: the previous one goes first, and only the result of the copy
  // decides success.
  dosfs::Remove(backup);
  return dosfs::CopyFile(body, backup) == dosfs::Error::None;
}

}  // namespace

TArchiveStatus KeepNewestMessages(const std::string& bodyPath, const std::vector<long>& offsets, int keep) {
  const int messages = static_cast<int>(offsets.size()) - 1;
  // An empty offset list gives -1 messages and ends here, before any index is formed.
  if (keep < 0 || messages <= keep) return TArchiveStatus::NothingToDo;
  // With offsets {0, 120, 300, 450} there are 3 messages; keep 2 gives index 1, so the new file
  // starts at byte 120. Keep 0 picks the closing entry, 450, and drops every message.
  const long from = offsets[static_cast<std::size_t>(messages - keep)];
  dosfs::TFile in = dosfs::TFile::Open(bodyPath, "rb");
  if (!in || !in.Seek(from)) return TArchiveStatus::WriteFailed;
  if (!Backup(bodyPath)) return TArchiveStatus::BackupFailed;
  dosfs::TReplaceFile out(bodyPath, false);
  if (!out.IsOpen()) return TArchiveStatus::WriteFailed;
  char buffer[1 << 16];
  std::size_t n;
  while ((n = in.Read(buffer, sizeof buffer)) > 0) {
    if (!out.File().Write(std::string_view(buffer, n))) return TArchiveStatus::WriteFailed;
  }
  // Closed before Commit, which puts the new file in the place of the one read here.
  in.Close();
  return out.Commit() ? TArchiveStatus::Ok : TArchiveStatus::WriteFailed;
}

TArchiveStatus DeleteLog(const std::string& bodyPath) {
  if (!dosfs::Exists(bodyPath)) return TArchiveStatus::NothingToDo;
  if (!Backup(bodyPath)) return TArchiveStatus::BackupFailed;
  return dosfs::Remove(bodyPath) == dosfs::Error::None ? TArchiveStatus::Ok : TArchiveStatus::WriteFailed;
}

DEFINE_RESPONSE_TABLE(TBroArchiveDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TBroArchiveDialog::CmOk));

TBroArchiveDialog::TBroArchiveDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial* settings,
                                     int forumIndex, int roomNumber, std::string bodyPath, std::vector<long> offsets)
    : TMokDialog(parent, std::move(templateRef), settings), forumIndex_(forumIndex), roomNumber_(roomNumber),
      bodyPath_(std::move(bodyPath)), offsets_(std::move(offsets)) {}

void TBroArchiveDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  Message texts;
  const int messages = offsets_.empty() ? 0 : static_cast<int>(offsets_.size()) - 1;
  std::string where;
  if (Settings() && forumIndex_ >= 0 && forumIndex_ < static_cast<int>(kForumCount) && roomNumber_ > 0) {
    where = Settings()->forums[static_cast<std::size_t>(forumIndex_)].code + " " + std::to_string(roomNumber_) + ": ";
  }
  owl::TStatic(this, res::kArchiveInfo).SetText(where + std::to_string(messages) + texts.GetText(msg::kTextArchiveCount));
  // Proposes 100 for a log of 250 messages but 40 for one of 40, so accepting the default never
  // asks for more than there is.
  owl::TEdit(this, res::kArchiveCount).SetText(std::to_string(messages < kDefaultKeep ? messages : kDefaultKeep));
  owl::TRadioButton(this, res::kArchiveKeep).Check();
}

void TBroArchiveDialog::CmOk() {
  Message texts;
  const bool whole = owl::TRadioButton(this, res::kArchiveDelete).GetCheck() == owl::TCheckBox::BF_CHECKED;
  const int keep = static_cast<int>(settings::ParseLong(owl::TEdit(this, res::kArchiveCount).GetText()));
  // Adding 1 to keep, rather than taking 1 from size(), avoids wrapping below zero when the list
  // is empty. With 3 messages (4 offsets), keep 3 ends here and keep 2 goes on.
  if (!whole && (keep < 0 || static_cast<std::size_t>(keep) + 1 >= offsets_.size())) {
    CloseWindow(owl::IDCANCEL);  // nothing would go
    return;
  }
  const int ask = whole ? msg::kTextArchiveDeleteAsk : msg::kTextArchiveKeepAsk;
  if (win::MessageBox(texts.GetText(ask), texts.GetCaption(msg::kCaptionLogUpdate), win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES) return;
  const TArchiveStatus status = whole ? DeleteLog(bodyPath_) : KeepNewestMessages(bodyPath_, offsets_, keep);
  // After a failure the dialog stays open, so the member can try again or cancel.
  if (status == TArchiveStatus::BackupFailed || status == TArchiveStatus::WriteFailed) {
    win::MessageBox(texts.GetError(msg::kErrorArchiveFailed), texts.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  if (status == TArchiveStatus::Ok) {
    win::MessageBox(texts.GetText(msg::kTextArchiveDone), texts.GetCaption(msg::kCaptionBrowser),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
  }
  CloseWindow(status == TArchiveStatus::Ok ? owl::IDOK : owl::IDCANCEL);
}
