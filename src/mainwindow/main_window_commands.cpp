// TMainWindow: the buttons that open windows or programs, the menu commands, the log-month switch,
// course rows and the hand-over points to the terminal, archive and menu code.
#include <span>

#include "patrol/course_selection.h"
#include "mainwindow/list_views.h"
#include "mainwindow/main_window.h"
#include "mok/patrol_file.h"
#include "platform/dosfs/dosfs.h"
#include "platform/owl/application.h"
#include "platform/win/exec.h"
#include "platform/win/message_box.h"
#include "resources/main_window_template.h"
#include "dll/mok_message.h"

using namespace res;

// ---- windows and programs ----

void TMainWindow::OpenWindow(const TWindowRequest& request, bool modal) {
  if (!factory_) return;
  std::unique_ptr<owl::TDialog> dialog = factory_->Make(request, *settings_, *comSettings_);
  if (!dialog) return;
  if (modal) {
    dialog->Execute();
    return;
  }
  childWindows_->Open(std::move(dialog));
}

bool LaunchProgram(std::string_view program, std::string_view dosPath, bool viewer) {
  dosfs::Resolved file = dosfs::Resolve(dosPath);
  const std::string argument = file.error == dosfs::Error::None ? file.host.string() : std::string(dosPath);
  win::ExecResult result = viewer ? win::WinExecViewer(program, argument) : win::WinExec(program, argument);
  if (result.started) return true;
  Message texts;
  std::string text = std::string(program) + texts.GetError(Message::kErrorProgramStart);
  if (!result.error.empty()) text += "\n(" + result.error + ")";
  win::MessageBox(text, texts.GetCaption(1), win::MB_OK | win::MB_ICONSTOP);
  return false;
}

void TMainWindow::CmMailGroups() {
  const TInitial& s = *settings_;
  const int size = s.dialogSize;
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
  if (command == kCmLatestLog || (command >= kCmFirstMonth && command <= kCmLastMonth)) {
    SwitchLogMonth(command);
    return;
  }
  // The other commands open their dialogs once those are built.
}

void TMainWindow::SwitchLogMonth(int command) {
  TInitial& s = *settings_;
  if (command == kCmLatestLog) {
    s.curLogPath = s.logpath;
  } else {
    s.curLogPath = s.oldlogpath[static_cast<std::size_t>(command - kCmFirstMonth)];
  }
  if (!Frame() || !Frame()->Menu()) return;
  owl::TMenu* menu = Frame()->MutableMenu();
  menu->CheckItem(kCmLatestLog, command == kCmLatestLog);
  for (int id = kCmFirstMonth; id <= kCmLastMonth; ++id) menu->CheckItem(id, id == command);
}

void TMainWindow::UpdateMonthMenu() {
  if (!Frame() || !Frame()->Menu()) return;
  owl::TMenu* menu = Frame()->MutableMenu();
  for (int k = 0; k < 12; ++k) menu->SetTitle(kCmFirstMonth + k, settings_->oldlogname[static_cast<std::size_t>(k)]);
}

// ---- courses and the patrol file ----

std::vector<int> TMainWindow::SelectedRows() const { return mainList_.GetSelIndexes(); }

int TMainWindow::SelectCourseRows(int course) { return ::SelectCourseRows(*settings_, mainList_, course); }

void TMainWindow::RestoreCourseCaption(int course) { ::RestoreCourseCaption(*this, course); }

TPatrolResult TMainWindow::RunPatrolFileGenerator(
    const std::function<TPatrolResult(TPatrolFileGenerator&, std::span<const int>)>& write) {
  const win::TClock fallback;
  const win::TClock& clock = App() ? App()->Clock() : fallback;
  TPatrolResult result;
  {
    TWaitCursor wait;
    TPatrolFileGenerator generator(*settings_, clock,
                                   [this](int forum, int room) { return GetTitleLimitStart(forum, room); });
    result = write(generator, SelectedRows());
  }
  if (result.message) ShowMokMessage(*result.message, *messages_);
  return result;
}

bool TMainWindow::WriteCourseMok(int course) {
  const TPatrolResult result = RunPatrolFileGenerator(
      [course](TPatrolFileGenerator& g, std::span<const int> rows) { return g.WriteCourseMok(course, rows); });
  FinishPatrolFile(course == 5);
  return result.written;
}

void TMainWindow::WriteSelectionMok() {
  const TPatrolResult result = RunPatrolFileGenerator(
      [](TPatrolFileGenerator& g, std::span<const int> rows) { return g.WriteSelectionMok(rows); });
  if (result.written) {
    if (settings_->checkmok) {
      RunPatrolListCheck();
    } else {
      StartPatrol();
    }
  }
  // Also when the file could not be written: the selection is cleared and the settings saved.
  FinishPatrolFile(true);
}

void TMainWindow::FinishPatrolFile(bool restoreCaption) {
  mainList_.SetSel(-1, false);
  ManualSelection = false;
  if (restoreCaption) RestoreCourseCaption(Course);
  // Keeps the cleared one-shot flags, the course-5 codes and the room fetch days.
  settings_->Save();
}

// ---- hand-over points whose work arrives with the terminal, archive and menu code ----

void TMainWindow::RunFirstSetup() {}
void TMainWindow::CheckTerminalIni(const std::string&, bool) {}
void TMainWindow::CheckTerminalScripts(const std::string&) {}
void TMainWindow::ArchiveLogsByMonth() {}
void TMainWindow::AppendCheckShare() {}
