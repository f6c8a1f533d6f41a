// The application object's start: settings file, size class, frame, icon and menu.
#include "app/moktur_application.h"

#include <memory>

#include "mainwindow/command_switches.h"
#include "mainwindow/main_window.h"
#include "platform/text/cp932.h"
#include "resources/template_registry.h"

TMokturMainTask::TMokturMainTask(std::string_view commandLine, TWindowFactory* factory, win::TClock* clock)
    : owl::TApplication("MOKTUR", clock),
      commandLine_(cp932::SafeCut(commandLine, kCommandLineMax)),
      factory_(factory) {
  SetResources(&res::ProgramResources());
}

void TMokturMainTask::InitMainWindow() {
  startup_ = PrepareStartup(commandLine_);
  ReportStartup(startup_);
  iniName_ = startup_.iniName;
  auto client = std::make_unique<TMainWindow>(nullptr, owl::TTemplateRef(startup_.mainTemplate), commandLine_, factory_);
  auto frame = std::make_unique<owl::TFrameWindow>(nullptr, "MOKTUR", std::move(client), true);
  frame->SetIcon(static_cast<owl::TIcon>(startup_.icon));
  if (Resources()) {
    if (std::optional<owl::TMenu> menu = Resources()->FindMenu("MAINMENU")) frame->SetMenu(std::move(*menu));
  }
  SetMainWindow(std::move(frame));
}

TMainWindow* TMokturMainTask::MainDialog() const {
  return MainWindow() ? dynamic_cast<TMainWindow*>(MainWindow()->Client()) : nullptr;
}
