// The common file-open and save dialog: folder list, file list, typed name and the type filter.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/dialog.h"

namespace tui {

// "Text (*.txt)|*.txt|All (*.*)|*.*" as (description, patterns) pairs; an empty filter is all files.
std::vector<std::pair<std::string, std::string>> ParseFilter(std::string_view filter);
// True when `name` matches one of the ';'-separated DOS wildcards of `patterns`.
bool MatchesAny(std::string_view patterns, std::string_view name);

class TFileDialog : public owl::TDialog {
 public:
  enum : int { IdName = 100, IdFolder = 101, IdFiles = 102, IdFolders = 103, IdFilter = 104 };
  TFileDialog(owl::TWindow* parent, owl::TOpenSaveRequest request);
  void SetupWindow() override;
  // The chosen path (CP932) after IDOK.
  const std::string& Path() const { return path_; }
  const std::string& Folder() const { return folder_; }

  void CmOk();
  void FileChanged();
  void FileDoubleClicked();
  void FolderDoubleClicked();
  void FilterChanged();

 private:
  void Refill();
  void EnterFolder(const std::string& name);
  std::string Patterns() const;

  owl::TOpenSaveRequest request_;
  std::vector<std::pair<std::string, std::string>> filters_;
  std::string folder_;
  std::string path_;
  DECLARE_RESPONSE_TABLE(TFileDialog);
};

std::optional<std::string> RunFileDialog(owl::TApplication& app, const owl::TOpenSaveRequest& request);

}  // namespace tui
