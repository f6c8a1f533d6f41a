// The application object's start: settings file, size class, frame, icon and menu.
#include "app/moktur_application.h"

#include <memory>

#include "dll/message_text.h"
#include "mainwindow/command_switches.h"
#include "mainwindow/main_window.h"
#include "platform/text/cp932.h"
#include "platform/win/exec.h"
#include "platform/win/message_box.h"
#include "resources/template_registry.h"

// Turns the command line into a running main window and reports edited copies that could not be
// written back. The constructor cuts the line to kCommandLineMax and registers the resources and
// the copy-back notice, which the destructor clears. InitMainWindow prepares the startup first,
// because the template, icon and settings name come from it, then puts a TMainWindow inside a
// frame. MainDialog reaches that window again through the frame.
TMokturMainTask::TMokturMainTask(std::string_view commandLine, TWindowFactory* factory, win::TClock* clock)
    : owl::TApplication("MOKTUR", clock),
      commandLine_(cp932::SafeCut(commandLine, kCommandLineMax)),
      factory_(factory) {
  SetResources(&res::ProgramResources());
  // An edited UTF-8 copy that could not replace its file is said in the program's texts.
  win::SetCopyBackNotice([](const win::ExecResult& result) {
    const Message texts;
    // Refused has its own text; every other outcome reported here uses the write-back one.
    const int error = result.copyBack == win::TCopyBack::Refused ? msg::kErrorEditNotSaved : msg::kErrorEditWriteBack;
    win::MessageBox(texts.GetError(error) + "\n" + result.file + "\n" + texts.GetText(msg::kTextEditKeptAt) + result.keptCopy,
                    texts.GetCaption(msg::kCaptionError), win::MB_OK | win::MB_ICONSTOP);
  });
}

TMokturMainTask::~TMokturMainTask() { win::SetCopyBackNotice(nullptr); }

void TMokturMainTask::InitMainWindow() {
  startup_ = PrepareStartup(commandLine_);
  ReportStartup(startup_);
  iniName_ = startup_.iniName;
  auto client = std::make_unique<TMainWindow>(nullptr, owl::TTemplateRef(startup_.mainTemplate), commandLine_, factory_);
  auto frame = std::make_unique<owl::TFrameWindow>(nullptr, "MOKTUR", std::move(client), true);
  frame->SetIcon(static_cast<owl::TIcon>(startup_.icon));
  // Without resources or a MAINMENU entry the frame is still installed, with no menu set here.
  if (Resources()) {
    if (std::optional<owl::TMenu> menu = Resources()->FindMenu("MAINMENU")) frame->SetMenu(std::move(*menu));
  }
  SetMainWindow(std::move(frame));
}

// Null until a main window is set, or when its client is not a TMainWindow.
TMainWindow* TMokturMainTask::MainDialog() const {
  return MainWindow() ? dynamic_cast<TMainWindow*>(MainWindow()->Client()) : nullptr;
}
