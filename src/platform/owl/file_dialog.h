// The common file-open and save dialog: the typed name, the file list of the folder by the chosen
// type filter, the folder list ("..", then the subfolders) and the filter choice.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/dialog.h"

namespace owl {

// "Text (*.txt)|*.txt;*.log|All (*.*)|*.*" as (description, patterns) pairs, never splitting a
// two-byte character; pairs without patterns are dropped, and no pair at all gives all files.
std::vector<std::pair<std::string, std::string>> ParseFilter(std::string_view filter);
// True when `name` matches one of the ';'-separated DOS wildcards of `patterns`.
bool MatchesAny(std::string_view patterns, std::string_view name);

class TFileDialog : public TDialog {
 public:
  enum : int { kNameEdit = 100, kFolderText = 101, kFileList = 102, kFolderList = 103, kFilterCombo = 104 };

  TFileDialog(TWindow* parent, TOpenSaveRequest request);
  const TOpenSaveRequest& Request() const { return request_; }
  // The chosen path (CP932) after IDOK.
  const std::optional<std::string>& Chosen() const { return chosen_; }
  const std::string& Folder() const { return folder_; }

  void SetupWindow() override;
  // OK (Enter): a typed wildcard becomes the filter, a folder is entered, a file is checked
  // (must exist, overwrite) and chosen. Enter in the folder list opens the folder.
  void CmOk();
  void FileChanged();
  void FileDoubleClicked();
  void FolderDoubleClicked();
  void FilterChanged();
  DECLARE_RESPONSE_TABLE(TFileDialog);

 private:
  void Refill();
  void EnterFolder(const std::string& name);
  std::string Patterns() const;

  TOpenSaveRequest request_;
  std::vector<std::pair<std::string, std::string>> filters_;
  std::string folder_;
  std::optional<std::string> chosen_;
};

}  // namespace owl
