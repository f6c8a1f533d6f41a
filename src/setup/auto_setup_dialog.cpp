// Registration from a captured log, with and without options, and the rebuild of every forum's
// room registration from the logs already in the store.
#include "setup/auto_setup_dialog.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

#include "dll/auto_setup.h"
#include "dll/communication_settings.h"
#include "dll/msg_dialog.h"
#include "dll/request_codes.h"
#include "helpers/line_reader.h"
#include "patrol/wait_cursor.h"
#include "platform/dosfs/file.h"
#include "platform/owl/application.h"
#include "platform/win/message_box.h"
#include "resources/forum_registration_templates.h"
#include "settings/forum_table.h"
#include "settings/initial.h"
#include "settings/settings_values.h"
#include "store/forum_stamps.h"
#include "store/forum_table_upkeep.h"
#include "resources/message_ids.h"

using namespace res;

namespace {

// The rebuild of the forum table drops every forum it cannot see: a log folder that is not there
// or cannot be listed (an unmapped drive) must stop it before it runs.
bool IsListableFolder(const std::string& path) {
  // The cheap tests come first, so an empty path never reaches the resolver and a plain file is
  // turned away before any listing is tried.
  if (path.empty() || !dosfs::IsDirectory(path)) return false;
  // opendir takes a path of the host system, so the DOS path has to be resolved first. A path that
  // does not resolve counts as not listable.
  const dosfs::Resolved resolved = dosfs::Resolve(path);
  if (resolved.error != dosfs::Error::None) return false;
  // Opening the directory is the real test: a folder can exist and still refuse to be listed, for
  // example for want of permission.
  DIR* dir = ::opendir(resolved.host.c_str());
  if (!dir) return false;
  ::closedir(dir);
  return true;
}

// A failed save is reported and nothing more: the callers get no result, carry on with their
// remaining messages, and the changed settings stay in memory.
void SaveOrReport(TInitial& s, const Message& texts) {
  if (!s.Save()) {
    win::MessageBox(s.inipath + texts.GetError(msg::kErrorSettingsSave), texts.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
  }
}

}  // namespace

namespace logregistration {

// Both registration dialogs come through here. The path and the file are checked before anything
// changes, then the log is fed line by line to a TAutoSetup working on `com`, the settings are
// saved once, and what the registrar could not take is reported last.
bool RegisterFromLog(TCominit& com, const std::string& path, bool skipRooms, bool skipLibraries,
                     const std::function<void()>& beforeRun) {
  const Message texts;
  TWaitCursor wait;
  if (path.empty()) {
    // The cursor is put back before the message box opens, so that the member does not answer it
    // under the wait cursor.
    wait.Restore();
    win::MessageBox(texts.GetText(msg::kTextGiveLogFile), texts.GetCaption(msg::kCaptionProgram),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
    return false;
  }
  dosfs::TFile in = dosfs::TFile::Open(path, "rb");
  if (!in) {
    wait.Restore();
    win::MessageBox(texts.GetError(msg::kErrorCannotOpenFile), texts.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
    return false;
  }
  // This must stay below both early returns and above the registrar. TAutoSetupDialog passes
  // TakeThreshold here, so min_mes holds the typed value before the first line is checked and
  // stays as it was when the file does not open.
  if (beforeRun) beforeRun();
  std::vector<std::string> refused;
  bool tableFull = false;
  {
    // The registrar lives only in this block and is gone before the file is closed and the
    // settings are saved. Its refused codes and its full-table flag are therefore copied out to
    // the variables above.
    TAutoSetup registrar(com, skipRooms, skipLibraries, 0);
    std::string line;
    while (ReadLine(in, line)) registrar.CheckLine(line);
    refused = registrar.Refused();
    tableFull = registrar.TableFull();
  }
  in.Close();
  TInitial& s = *com.ini;
  SaveOrReport(s, texts);
  wait.Restore();
  // Refused codes are gathered into one message, each on its own line: two codes append "\nA" and
  // "\nB" to the text. The full table has a message of its own, so one run can show both.
  if (!refused.empty()) {
    std::string codes;
    for (const std::string& c : refused) codes += "\n" + c;
    win::MessageBox(texts.GetText(msg::kTextCodesRefused) + codes, texts.GetCaption(msg::kCaptionProgram),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
  }
  if (tableFull) {
    win::MessageBox(texts.GetError(msg::kErrorTableFull), texts.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
  }
  // True means that the log was read to its end, even if codes were refused, the table was full or
  // the save failed. The callers close their dialog on it.
  return true;
}

// Without a running application there is nothing to show the dialog with, and the caller gets the
// same nullopt as for a cancel.
std::optional<std::string> ChooseLog(const TInitial& settings, const std::string& title) {
  owl::TApplication* app = owl::TApplication::Current();
  if (!app) return std::nullopt;
  owl::TOpenSaveRequest request;
  request.title = title;
  request.filter = "All Files (*.*)|*.*|";
  request.initialDir = settings.logpath;
  request.mustExist = true;
  return app->FileDialog(request);
}

}  // namespace logregistration

// ---- with options ----

DEFINE_RESPONSE_TABLE(TAutoSetupDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TAutoSetupDialog::CmRegister),
    EV_COMMAND(owl::IDCANCEL, TAutoSetupDialog::CmCancel),
    EV_COMMAND(kAutoSetupSearch, TAutoSetupDialog::CmRebuild),
    EV_COMMAND(kAutoSetupBrowse, TAutoSetupDialog::CmBrowse),
    EV_COMMAND(kAutoSetupHelp, TMokDialog::CmHelp));

// The dialog keeps a reference to `com` and a bare pointer to the list, so both must outlive it.
// com.ini is dereferenced without a test and must be set.
TAutoSetupDialog::TAutoSetupDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com,
                                   owl::TListBox* mainList)
    : TMokDialog(parent, std::move(templateRef), com.ini), com_(com), mainList_(mainList) {
  SetHelpContext(3014);
}

void TAutoSetupDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  owl::TEdit(this, kAutoSetupPath, kPathMax);
  // Three characters are enough for the largest threshold, 999.
  owl::TEdit(this, kAutoSetupThreshold, 3).SetText(std::to_string(com_.ini->min_mes));
}

// The number is clamped while it is still a long. Cast first, 70000 would wrap to 4464 and then be
// cut to 999 only by luck; a typed -5 becomes 0.
void TAutoSetupDialog::TakeThreshold() {
  const long typed = settings::ParseLong(owl::TEdit(this, kAutoSetupThreshold).GetText());
  com_.ini->min_mes = static_cast<std::int16_t>(std::clamp(typed, 0L, logregistration::kThresholdMax));
}

// Cancel still takes the typed threshold into the settings in memory; only the registration is
// left out, and nothing is saved here.
void TAutoSetupDialog::CmCancel() {
  TakeThreshold();
  CloseWindow(owl::IDCANCEL);
}

// The threshold goes in as a callback, so it is taken only once the log is open. When the
// registration returns false the dialog stays open for another path.
void TAutoSetupDialog::CmRegister() {
  const bool skipRooms = owl::TCheckBox(this, kAutoSetupSkipRooms).GetCheck() == owl::TCheckBox::BF_CHECKED;
  const bool skipLibraries = owl::TCheckBox(this, kAutoSetupSkipLibraries).GetCheck() == owl::TCheckBox::BF_CHECKED;
  const std::string path = owl::TEdit(this, kAutoSetupPath).GetText();
  if (!logregistration::RegisterFromLog(com_, path, skipRooms, skipLibraries, [this] { TakeThreshold(); })) return;
  CloseWindow(owl::IDOK);
}

// A cancelled file dialog leaves the typed path alone.
void TAutoSetupDialog::CmBrowse() {
  if (std::optional<std::string> chosen = logregistration::ChooseLog(*com_.ini, "ログファイルの読み込み"))
    owl::TEdit(this, kAutoSetupPath).SetText(*chosen);
}

// Rebuilds in a fixed order: confirm, check the log folder, rebuild the forum table, refill the
// main list, reset the stamps of each used forum, save, and only then report. Both early returns
// come before the first change to the settings.
void TAutoSetupDialog::CmRebuild() {
  if (win::MessageBox("会議室設定内容が変更されますが宜しいですか？", "質問", win::MB_YESNO | win::MB_ICONQUESTION) !=
      win::IDYES)
    return;
  TInitial& s = *com_.ini;
  if (!IsListableFolder(s.logpath)) {
    win::MessageBox(s.logpath + "\n" + texts_.GetError(msg::kErrorLogFolderUnreadable),
                    texts_.GetCaption(msg::kCaptionError), win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  TWaitCursor wait;
  s.libraryView = false;
  s.viewer = false;
  s.listflag = false;
  // A false result does not stop the run: the forums in the table are still listed, stamped and
  // saved, and the message follows at the end.
  const bool complete = upkeep::GetForum(s);

  // Every slot is cleared first, so that those after the first free one keep -1 and no position
  // from before the rebuild survives.
  for (TForum& f : s.forums) f.listPosition = -1;
  if (mainList_) mainList_->ClearList();
  // The walk stops at the first free slot, and at the end of a full table.
  int used = 0;
  // The bound is tested before the slot is read, so a full table is not read past its end. With
  // codes in slots 0 to 2 and slot 3 free, `used` ends at 3 and also bounds the stamp loop below.
  for (; used < static_cast<int>(kForumCount) && !s.forums[static_cast<std::size_t>(used)].code.empty(); ++used) {
    TForum& f = s.forums[static_cast<std::size_t>(used)];
    // List row and table slot are the same number here, with or without a list to fill.
    f.listPosition = static_cast<std::int16_t>(used);
    if (mainList_) mainList_->InsertString(f.title, used);
  }

  upkeep::TStampStatus stamps = upkeep::TStampStatus::Ok;
  {
    // The stamps are read from the log folder in view, or from the main log folder when none is
    // set.
    const std::string& logDir = s.curLogPath.empty() ? s.logpath : s.curLogPath;
    std::unique_ptr<TMsgDialog> busy;
    // The progress window is optional: without a template variant the loop runs silently. It is
    // destroyed with this block, before the messages below.
    if (std::optional<owl::TTemplateRef> ref = DialogVariant(s, "DIALOG_14")) {
      busy = std::make_unique<TMsgDialog>(this, *ref, &s);
      busy->Create();
    }
    for (int i = 0; i < used; ++i) {
      if (busy) busy->SetText(s.forums[static_cast<std::size_t>(i)].code);
      // The status is only ever raised to TableFull, so a later forum that goes well does not hide
      // it, and the remaining forums are still done.
      if (upkeep::ResetForumStamps(s, i, logDir) == upkeep::TStampStatus::TableFull) stamps = upkeep::TStampStatus::TableFull;
    }
  }
  SaveOrReport(s, texts_);
  wait.Restore();
  if (!complete) {
    win::MessageBox(upkeep::kTableFullText, upkeep::kTableFullCaption, win::MB_OK | win::MB_ICONSTOP);
  }
  if (stamps == upkeep::TStampStatus::TableFull) {
    win::MessageBox(texts_.GetError(msg::kErrorTooManyRooms), texts_.GetCaption(msg::kCaptionError), win::MB_OK | win::MB_ICONHAND);
  }
  // Sent, not posted: the parent has handled the mode change before this handler returns.
  if (Parent()) Parent()->SendMessage(owl::WM_USER, request::UM_BROWSE_MODE, 0);
}

// ---- the set-up's last step ----

DEFINE_RESPONSE_TABLE(TSetForumLogDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TSetForumLogDialog::CmRegister),
    EV_CHILD_NOTIFY_ALL_CODES(kSetForumLogBrowse, TSetForumLogDialog::CmBrowse));

TSetForumLogDialog::TSetForumLogDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com)
    : TMokDialog(parent, std::move(templateRef), com.ini), com_(com) {}

void TSetForumLogDialog::SetupWindow() {
  TWaitCursor wait;
  TMokDialog::SetupWindow();
  SetCaption("フォーラム自動登録");
  owl::TStatic(this, kSetForumLogPrompt).SetText("ログファイルを指定して下さい");
  owl::TButton(this, kSetForumLogBrowse).SetText("参照(&D)");
  owl::TEdit(this, kSetForumLogPath, kPathMax);
}

// Unlike the browse of TAutoSetupDialog, a cancel here empties the path edit.
void TSetForumLogDialog::CmBrowse(unsigned) {
  owl::TEdit(this, kSetForumLogPath)
      .SetText(logregistration::ChooseLog(*com_.ini, "ログファイルの読み込み").value_or(std::string()));
}

// Nothing is skipped and no callback is given, so min_mes keeps its present value. On failure the
// dialog stays open and the parent hears nothing.
void TSetForumLogDialog::CmRegister() {
  if (!logregistration::RegisterFromLog(com_, owl::TEdit(this, kSetForumLogPath).GetText(), false, false)) return;
  // Posted, so this handler can go on to close the dialog without waiting for the parent to act on
  // it.
  if (Parent()) Parent()->PostMessage(owl::WM_USER, request::UM_REFRESH_TO_PATROL, 0);
  CloseWindow(owl::IDOK);
}
