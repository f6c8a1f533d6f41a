// The raw log import command: file dialog, directory, wait cursor and error boxes around the import.
#include "mainwindow/raw_log_import_command.h"

#include <optional>
#include <string>

#include "dll/message_text.h"
#include "platform/dosfs/dosfs.h"
#include "platform/owl/application.h"
#include "platform/win/message_box.h"
#include "settings/initial.h"
#include "store/raw_log_import.h"

namespace {

void ShowError(int text) {
  Message texts;
  win::MessageBox(texts.GetError(text), texts.GetCaption(1), win::MB_OK | win::MB_ICONHAND);
}

// The hourglass for the length of the import.
class TImportCursor {
 public:
  explicit TImportCursor(owl::TApplication* app) : app_(app) {
    if (app_ != nullptr) saved_ = app_->SetCursor(owl::TCursor::Wait);
  }
  ~TImportCursor() {
    if (app_ != nullptr) app_->SetCursor(saved_);
  }
  TImportCursor(const TImportCursor&) = delete;
  TImportCursor& operator=(const TImportCursor&) = delete;

 private:
  owl::TApplication* app_;
  owl::TCursor saved_ = owl::TCursor::Arrow;
};

}  // namespace

void ImportRawLogCommand(const TInitial& settings) {
  owl::TApplication* app = owl::TApplication::Current();
  if (app == nullptr) return;
  const std::string directory = dosfs::CurrentDirectory();

  owl::TOpenSaveRequest request;
  request.title = "生ログの取得";
  request.filter = "Log Files (*.log)|*.log|All Files (*.*)|*.*|";
  request.initialDir = settings.logpath;
  request.defaultExt = "log";
  request.mustExist = true;
  const std::optional<std::string> chosen = app->FileDialog(request);

  if (!dosfs::ChangeDirectory(directory)) {
    ShowError(6);
    return;
  }
  if (!chosen) return;

  rawlog::TRawLogResult result;
  {
    TImportCursor cursor(app);
    result = rawlog::ImportRawLog(*chosen, settings);
  }
  if (result.status == rawlog::TRawLogStatus::CannotOpenLog) {
    ShowError(3);
  } else if (result.writeFailed) {
    ShowError(69);
  }
}
