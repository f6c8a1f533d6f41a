// The model's common dialogs: choosing a file to open or save, a font and a colour. They are
// ordinary modal dialogs, so the front-end draws them like any other and the driver can replace
// them through the application's service hooks.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/dialog.h"

namespace owl {

class TFileDialog : public TDialog {
 public:
  enum : int { kFolderText = 1088, kFileList = 1120, kFolderList = 1121, kFilterCombo = 1136, kNameEdit = 1152 };

  TFileDialog(TWindow* parent, TOpenSaveRequest request);
  // The chosen path after IDOK.
  const std::optional<std::string>& Chosen() const { return chosen_; }
  const std::string& Folder() const { return folder_; }

  // "Text (*.txt)|*.txt|All (*.*)|*.*|" as (description, patterns) pairs.
  static std::vector<std::pair<std::string, std::string>> ParseFilter(std::string_view filter);

  void SetupWindow() override;
  void CmOk();
  void FileChosen();
  void FolderOpened();
  void FilterChanged();
  DECLARE_RESPONSE_TABLE(TFileDialog);

 private:
  void Fill();
  void Enter(const std::string& folder);

  TOpenSaveRequest request_;
  std::vector<std::pair<std::string, std::string>> filters_;
  std::string folder_;
  std::optional<std::string> chosen_;
};

class TFontDialog : public TDialog {
 public:
  enum : int { kFaceEdit = 1152, kHeightEdit = 1153 };
  explicit TFontDialog(TWindow* parent, TFontRequest initial);
  const std::optional<TFontRequest>& Chosen() const { return chosen_; }
  void SetupWindow() override;
  void CmOk();
  DECLARE_RESPONSE_TABLE(TFontDialog);

 private:
  TFontRequest initial_;
  std::optional<TFontRequest> chosen_;
};

class TColorDialog : public TDialog {
 public:
  enum : int { kRedEdit = 706, kGreenEdit = 707, kBlueEdit = 708 };
  TColorDialog(TWindow* parent, TColor initial);
  const std::optional<TColor>& Chosen() const { return chosen_; }
  void SetupWindow() override;
  void CmOk();
  DECLARE_RESPONSE_TABLE(TColorDialog);

 private:
  TColor initial_;
  std::optional<TColor> chosen_;
};

}  // namespace owl
