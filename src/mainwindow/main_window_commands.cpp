// TMainWindow: the buttons that open windows or programs, the menu commands and the log-month switch.
#include "mainwindow/main_window.h"
#include "platform/dosfs/dosfs.h"
#include "platform/owl/application.h"
#include "platform/win/exec.h"
#include "platform/win/message_box.h"
#include "resources/main_window_template.h"

using namespace res;

// ---- windows and programs ----

void TMainWindow::OpenWindow(const TWindowRequest& request, bool modal) {
  // Without a factory, or when it makes no dialog for the request, nothing opens and the caller is
  // not told.
  if (!factory_) return;
  std::unique_ptr<owl::TDialog> dialog = factory_->Make(request, *settings_, *comSettings_);
  if (!dialog) return;
  // Execute returns once the dialog has ended, and the local pointer then destroys it. A modeless
  // dialog has to outlive this call, so its ownership moves to childWindows_.
  if (modal) {
    dialog->Execute();
    return;
  }
  childWindows_->Open(std::move(dialog));
}

bool LaunchProgram(std::string_view program, std::string_view dosPath, bool viewer) {
  dosfs::Resolved file = dosfs::Resolve(dosPath);
  // A path that cannot be resolved is handed over as the DOS path it came as, and the start is
  // still tried.
  const std::string argument = file.error == dosfs::Error::None ? file.host.string() : std::string(dosPath);
  win::ExecResult result = viewer ? win::WinExecViewer(program, argument) : win::WinExec(program, argument);
  if (result.started) return true;
  // A free function has no window to take messages_ from, so it builds its own text table, and
  // only after a failed start.
  Message texts;
  std::string text = std::string(program) + texts.GetError(msg::kErrorProgramStart);
  if (!result.error.empty()) text += "\n(" + result.error + ")";
  win::MessageBox(text, texts.GetCaption(msg::kCaptionError), win::MB_OK | win::MB_ICONSTOP);
  return false;
}

void TMainWindow::CmMailGroups() {
  const TInitial& s = *settings_;
  const int size = s.dialogSize;
  // Any size but 10 and 14 falls back to DIALOG_7, whereas CmSupplements opens nothing for a size
  // other than 10, 12 or 14.
  const char* family = size == 10 ? "DIALOG_107" : size == 14 ? "DIALOG_207" : "DIALOG_7";
  TWindowRequest request;
  request.kind = TWindowKind::MailGroups;
  request.templateRef = family;
  OpenWindow(request);
}

void TMainWindow::CmSupplements() {
  const int size = settings_->dialogSize;
  if (size != 10 && size != 12 && size != 14) return;
  TWindowRequest request;
  request.kind = TWindowKind::Supplements;
  request.parent = this;
  request.templateRef = size == 10 ? "DIALOG_137" : size == 14 ? "DIALOG_237" : "DIALOG_37";
  OpenWindow(request);
}

void TMainWindow::CmMokFile() {
  // As EditMokFile, but a member whose editor cannot be started is told so.
  LaunchProgram(settings_->editpath, dosfs::Join(settings_->mokpath, "mok."), false);
}

void TMainWindow::CloseProgram() {
  if (Frame()) {
    Frame()->CloseWindow(owl::IDCANCEL);
  } else {
    CloseWindow(owl::IDCANCEL);
  }
}

void TMainWindow::CmMenu(int command) {
  if (command == kCmExit) {
    CloseProgram();
    return;
  }
  if (command == kSetupButton) {
    OpenSettingsNotebook();
    return;
  }
  if (command == kCmLatestLog || (command >= kCmFirstMonth && command <= kCmLastMonth)) {
    SwitchLogMonth(command);
    return;
  }
  // The other commands open their dialogs once those are built.
}

// The command must be kCmLatestLog or lie between kCmFirstMonth and kCmLastMonth, which CmMenu
// checks; the index is not checked again here. For example, kCmFirstMonth + 2 selects
// oldlogpath[2].
void TMainWindow::SwitchLogMonth(int command) {
  TInitial& s = *settings_;
  if (command == kCmLatestLog) {
    s.curLogPath = s.logpath;
  } else {
    s.curLogPath = s.oldlogpath[static_cast<std::size_t>(command - kCmFirstMonth)];
  }
  // The path is already switched at this point, so without a frame or menu only the check marks
  // are left out.
  if (!Frame() || !Frame()->Menu()) return;
  owl::TMenu* menu = Frame()->MutableMenu();
  menu->CheckItem(kCmLatestLog, command == kCmLatestLog);
  for (int id = kCmFirstMonth; id <= kCmLastMonth; ++id) menu->CheckItem(id, id == command);
}

void TMainWindow::UpdateMonthMenu() {
  if (!Frame() || !Frame()->Menu()) return;
  owl::TMenu* menu = Frame()->MutableMenu();
  // Item k takes oldlogname[k], the index SwitchLogMonth uses for oldlogpath, so the two arrays
  // must keep the same order.
  for (int k = 0; k < 12; ++k) menu->SetTitle(kCmFirstMonth + k, settings_->oldlogname[static_cast<std::size_t>(k)]);
}
