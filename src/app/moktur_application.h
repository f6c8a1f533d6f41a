// TMokturMainTask, the application object: it picks the settings file, the dialog size class, the
// main window's template and icon from the command line, and builds the frame with the main window
// and the main menu.
#pragma once

#include <string>
#include <string_view>

#include "app/startup.h"
#include "mainwindow/window_factory.h"
#include "platform/owl/application.h"

class TMainWindow;

class TMokturMainTask : public owl::TApplication {
 public:
  // `commandLine` is the text after the program name (at most 511 bytes are kept, as typed).
  // `factory` makes the windows of the libraries above the main window; not owned. `clock` as for
  // TApplication.
  TMokturMainTask(std::string_view commandLine, TWindowFactory* factory, win::TClock* clock = nullptr);
  ~TMokturMainTask() override;

  void InitMainWindow() override;

  const std::string& CommandLine() const { return commandLine_; }
  // The settings file name chosen at start ("MOKTUR.INI" until InitMainWindow ran).
  const std::string& SettingsFileName() const { return iniName_; }
  const TStartupChoice& Startup() const { return startup_; }
  // The frame's client, once InitMainWindow ran.
  TMainWindow* MainDialog() const;

 private:
  std::string commandLine_;
  std::string iniName_ = "MOKTUR.INI";
  TStartupChoice startup_;
  TWindowFactory* factory_;
};
