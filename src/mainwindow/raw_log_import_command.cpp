// The raw log import command: file dialog, directory, wait cursor and error boxes around the import.
#include "mainwindow/raw_log_import_command.h"

#include <optional>
#include <string>

#include "dll/message_text.h"
#include "patrol/wait_cursor.h"
#include "platform/dosfs/dosfs.h"
#include "platform/owl/application.h"
#include "platform/win/message_box.h"
#include "settings/initial.h"
#include "store/raw_log_import.h"

namespace {

// Loads its own message texts, because the command is handed the settings alone and has no main
// window to borrow them from.
void ShowError(msg::Error text) {
  Message texts;
  win::MessageBox(texts.GetError(text), texts.GetCaption(msg::kCaptionError), win::MB_OK | win::MB_ICONHAND);
}

}  // namespace

void ImportRawLogCommand(const TInitial& settings) {
  owl::TApplication* app = owl::TApplication::Current();
  // Without a running application there is nothing to show a dialog with, so the command ends
  // silently.
  if (app == nullptr) return;
  // Remembered before the dialog opens, since a file dialog can change the current directory, on
  // which relative file names elsewhere in the program depend.
  const std::string directory = dosfs::CurrentDirectory();

  owl::TOpenSaveRequest request;
  request.title = "生ログの取得";
  request.filter = "Log Files (*.log)|*.log|All Files (*.*)|*.*|";
  request.initialDir = settings.logpath;
  request.defaultExt = "log";
  request.mustExist = true;
  const std::optional<std::string> chosen = app->FileDialog(request);

  // Runs before the test for a cancelled dialog, because browsing can move the directory even when
  // no file is chosen. If it fails, a chosen log is not imported.
  if (!dosfs::ChangeDirectory(directory)) {
    ShowError(msg::kErrorCannotOpenFolder);
    return;
  }
  if (!chosen) return;

  rawlog::TRawLogResult result;
  {
    // The inner block ends the cursor object's life before an error box can appear; `result` is
    // declared outside it to survive.
    TWaitCursor cursor;
    result = rawlog::ImportRawLog(*chosen, settings);
  }
  // An unreadable log is tested first, so at most one box appears. A successful import shows
  // nothing here.
  if (result.status == rawlog::TRawLogStatus::CannotOpenLog) {
    ShowError(msg::kErrorCannotOpenFile);
  } else if (result.writeFailed) {
    ShowError(msg::kErrorCannotWriteFile);
  }
}
