// The directories page.
#include "setup/directory_page.h"

#include <string>
#include <vector>

#include "dll/message_text.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/option_page_templates.h"
#include "settings/initial.h"
#include "setup/setting_paths.h"
#include "setup/setup_step.h"

using namespace res;

namespace {

struct TPathEdit {
  int id;
  std::string TInitial::*key;
  bool folder;        // one trailing separator is removed and the folder is made
  const char* label;  // named in the message of a path that is too long
};

constexpr TPathEdit kEdits[] = {
    {kDirLog, &TInitial::logpath, true, "LOGパス名"},
    {kDirMok, &TInitial::mokpath, true, "MOKパス名"},
    {kDirOldLog, &TInitial::oldlogcommon, true, "過去ログ"},
    {kDirMerge, &TInitial::mergepath, true, "ログ結合元"},
    {kDirDownload, &TInitial::downpath, true, "DOWNLOAD先"},
    {kDirViewer, &TInitial::viewpath, false, "Viewer名"},
    {kDirEditor, &TInitial::editpath, false, "Editor名"},
    {kDirEndCommand, &TInitial::endpath, false, "終了ｺﾏﾝﾄﾞ"},
    {kDirBookmark, &TInitial::bookmark, false, "BookMark"},
};

}  // namespace

DEFINE_RESPONSE_TABLE(TSetdirDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TSetdirDialog::CmOk),
    EV_COMMAND(kOptionPageHelp, TMokDialog::CmHelp));

TSetdirDialog::TSetdirDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TMokDialog(parent, std::move(templateRef), &settings, -1), settings_(settings) {
  SetHelpContext(3003);
  settings_.setupResult = setup::kStepBack;
}

void TSetdirDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  for (const TPathEdit& e : kEdits) owl::TEdit(this, e.id).SetText(settings_.*e.key);
}

void TSetdirDialog::CmOk() {
  const Message texts;
  std::vector<std::string> typed;
  for (const TPathEdit& e : kEdits) {
    std::string text = owl::TEdit(this, e.id).GetText();
    if (e.folder) text = setup::WithoutTrailingSeparator(text);
    if (setup::IsPathTooLong(text)) {
      win::MessageBox(e.label + texts.GetError(msg::kErrorPathTooLong), texts.GetCaption(msg::kCaptionError),
                      win::MB_OK | win::MB_ICONEXCLAMATION);
      owl::TEdit(this, e.id).SetFocus();
      return;
    }
    typed.push_back(std::move(text));
  }
  // The folders are made before anything is stored, so that a page left open for a correction has
  // changed nothing.
  std::vector<std::string> failed;
  for (std::size_t i = 0; i < std::size(kEdits); ++i) {
    if (kEdits[i].folder && !setup::MakeFolder(typed[i])) failed.push_back(typed[i]);
  }
  if (!failed.empty()) {
    setup::ReportFolders(failed);
    return;
  }
  // The views that show the newest logs follow the log folder to its new place.
  const bool viewingNewest = settings_.curLogPath == settings_.logpath;
  for (std::size_t i = 0; i < std::size(kEdits); ++i) settings_.*kEdits[i].key = typed[i];
  if (viewingNewest) settings_.curLogPath = settings_.logpath;
  setup::ReportFolders(setup::MakeSettingsFolders(settings_));
  if (!settings_.Save()) {
    win::MessageBox(settings_.inipath + texts.GetError(msg::kErrorSettingsSave), texts.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
  }
  settings_.setupResult = setup::kStepNext;
  CloseWindow(owl::IDOK);
}
