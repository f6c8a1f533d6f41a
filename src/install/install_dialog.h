// installTDLGClient, the install dialog (template 2000): the target folder and two options; OK
// makes the folder, backs up or removes the older version, puts every file in place and ends the
// program with the note to start the installed moktur.
#pragma once

#include <string>
#include <string_view>

#include "platform/owl/dialog.h"

class installTDLGClient : public owl::TDialog {
 public:
  explicit installTDLGClient(owl::TWindow* parent);

  // The frame's caption, the default target, the overwrite option checked and TCP/IP used.
  void SetupWindow() override;
  void CmOk();

  // The target of the last OK that got past the folder checks; empty before.
  const std::string& Target() const { return target_; }

  DECLARE_RESPONSE_TABLE(installTDLGClient);

 private:
  // Makes sure the folder exists; false after showing why it cannot be made or left again.
  bool EnterDirectory(std::string_view path);
  void StartChangers(owl::TDialog& progress);
  // Removes the older version's files that get no new copy (overwrite), or moves the older version
  // into <target>/backup; false when the backup folder cannot be made.
  bool SetAsideOldVersion(bool overwrite, owl::TDialog& progress);
  void CopyFiles(owl::TDialog& progress);
  void CleanDistribution(bool noTcpIp);

  std::string target_;
};
