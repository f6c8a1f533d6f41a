// The registration of forums from a captured log: TAutoSetupDialog of the settings notebook (with
// its options and the rebuild of every forum's rooms from the log store) and TSetForumLogDialog, the
// last step of the first-run set-up.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dll/message_text.h"
#include "dll/mok_dialog.h"
#include "platform/owl/controls.h"

class TCominit;

namespace logregistration {

inline constexpr long kThresholdMax = 999;  // min_mes

// Feeds the log file at `path` to the library's registrar and saves the settings. False (and the
// member told why) when no path was given or the file cannot be read; nothing is registered then.
// Codes the registrar refused, and forums a full table could not take, are reported. `beforeRun`
// runs once the file is open, before the first line is registered.
bool RegisterFromLog(TCominit& com, const std::string& path, bool skipRooms, bool skipLibraries,
                     const std::function<void()>& beforeRun = {});

// The file dialog for a log; nullopt when the member cancels.
std::optional<std::string> ChooseLog(const TInitial& settings, const std::string& title);

}  // namespace logregistration

class TAutoSetupDialog : public TMokDialog {
 public:
  // `mainList` is the main window's list (may be null: nothing to refill).
  TAutoSetupDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com, owl::TListBox* mainList);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TAutoSetupDialog);

 private:
  void CmRegister();
  void CmCancel();
  void CmRebuild();
  void CmBrowse();
  // min_mes := edit 16, held to 0-999 (a non-number gives 0).
  void TakeThreshold();

  TCominit& com_;
  owl::TListBox* mainList_;
  Message texts_;
};

class TSetForumLogDialog : public TMokDialog {
 public:
  TSetForumLogDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TSetForumLogDialog);

 private:
  void CmRegister();
  void CmBrowse(unsigned code);

  TCominit& com_;
  Message texts_;
};
