// THosokuDialog: the supplementary descriptions waiting in the hosoku folder (with FINDER, the file
// finder's result) or kept in the download folder. A picked file opens in its viewer; Enter deletes
// the picked file, and a viewer's 削除 deletes the file that viewer shows.
#pragma once

#include <memory>
#include <string>

#include "dll/mok_dialog.h"
#include "dll/window_list.h"
#include "platform/owl/controls.h"

class TInitial;
class TLibBroDialog;

class THosokuDialog : public TMokDialog {
 public:
  THosokuDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  ~THosokuDialog() override;

  void SetupWindow() override;

  void ListHosoku();    // DL前: the hosoku folder, FINDER last
  void ListDownload();  // DL済: the download folder
  void OpenViewer();    // a file picked
  void DeleteSelected();  // Enter
  // WM_USER: request 1 deletes the file of the viewer `lParam` names (one of this window's viewers),
  // or with lParam 0 the selected file, and lists the folder again. Other codes do nothing.
  owl::LRESULT EvHosokuUserCommand(owl::WPARAM code, owl::LPARAM lParam);

  int FolderMode() const { return folderMode_; }
  TWindowRegist& ChildWindows() { return *childWindows_; }

  DECLARE_RESPONSE_TABLE(THosokuDialog);

 private:
  void DeleteFile(int mode, const std::string& name);
  void ListAgain();

  TInitial& settings_;
  owl::TListBox list_;
  std::unique_ptr<TWindowRegist> childWindows_;
  int folderMode_ = 0;
};
