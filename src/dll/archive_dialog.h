// TArchiveDialog, log compression (DIALOG_15 family): the chosen forums' logs of the viewed month
// packed into a zip archive with the outside program zip (Debian package zip), which tests the
// archive before it returns; with lzh_del the packed files are removed only after that.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dll/library_dialog.h"

// The path of an executable named `name` along PATH, or nullopt.
std::optional<std::string> FindProgram(std::string_view name);
// Runs `argv` (argv[0] a path) in `directory` and waits for it; its exit status, or -1 when it could
// not be started or did not exit normally. Never through a shell.
int RunAndWait(const std::vector<std::string>& argv, const std::string& directory);

class TArchiveDialog : public TLibraryDialog {
 public:
  TArchiveDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TArchiveDialog);

 private:
  void CmOk();
};
