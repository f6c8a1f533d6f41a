// The monthly archive's settings with its run-now, and the log transfer's target tree.
#include "setup/log_archive_dialogs.h"

#include <cstdlib>
#include <ctime>

#include "dll/archive_report.h"
#include "dll/request_codes.h"
#include "platform/dosfs/dosfs.h"
#include "platform/owl/application.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/log_archive_templates.h"
#include "settings/initial.h"
#include "store/month_archive.h"

using namespace res;

// Two separate dialogs share this code. TAutoLogDialog copies four settings into its controls, and
// both of its buttons bring them back through TakeSettings; run-now then passes the settings to
// archive::ArchiveLogsByMonth and stays open to show the outcome. TLogTransDialog has no confirm
// step: selecting a row writes the matching folder into the caller's string and closes at once,
// while stopping leaves that string empty.
DEFINE_RESPONSE_TABLE(TAutoLogDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TAutoLogDialog::CmOk),
    EV_COMMAND(kAutoLogRunNow, TAutoLogDialog::CmRunNow));

TAutoLogDialog::TAutoLogDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TMokDialog(parent, std::move(templateRef), &settings) {}

void TAutoLogDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  const TInitial& s = *Settings();
  owl::TEdit(this, kAutoLogDay, 2).SetText(std::to_string(s.divide_period));
  owl::TEdit(this, kAutoLogFolder, kHostPathMax).SetText(s.oldlogcommon);
  owl::TCheckBox(this, kAutoLogRuns).SetCheck(s.dividerun ? 1 : 0);
  owl::TCheckBox(this, kAutoLogDelete).SetCheck(s.oldlogdel ? 1 : 0);
}

void TAutoLogDialog::TakeSettings() {
  TInitial& s = *Settings();
  s.oldlogcommon = owl::TEdit(this, kAutoLogFolder).GetText();
  // atoi gives 0 for text that does not start with a number, so an emptied day field is stored as
  // 0.
  s.divide_period = static_cast<std::int16_t>(std::atoi(owl::TEdit(this, kAutoLogDay).GetText().c_str()));
  s.dividerun = owl::TCheckBox(this, kAutoLogRuns).GetCheck() == owl::TCheckBox::BF_CHECKED;
  s.oldlogdel = owl::TCheckBox(this, kAutoLogDelete).GetCheck() == owl::TCheckBox::BF_CHECKED;
}

void TAutoLogDialog::CmOk() {
  TakeSettings();
  CloseWindow(owl::IDOK);
}

void TAutoLogDialog::CmRunNow() {
  // The fields are taken over before the checks, so the typed values stay in the settings even if
  // the run is called off below.
  TakeSettings();
  TInitial& s = *Settings();
  if (s.oldlogcommon.empty()) {
    win::MessageBox("ディレクトリを入力して下さい", "警告", win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  // The folder is requested before the question, so answering No does not undo it.
  dosfs::MakeDir(s.oldlogcommon);
  if (win::MessageBox("これから作業を開始します", "確認", win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES) return;
  const std::time_t now = App() ? App()->Clock().Now() : std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  archive::TArchiveRequest request;
  request.form = archive::TArchiveForm::RunNow;
  // The current log path is the source when one is set, otherwise the main log path.
  request.source = s.curLogPath.empty() ? s.logpath : s.curLogPath;
  // tm counts years from 1900 and months from 0, so 95 and 0 become 1995 and 1.
  request.today = archive::TYearMonth{local.tm_year + 1900, local.tm_mon + 1};
  // The callback captures this and shows each name it is given in the dialog's caption.
  request.progress = [this](std::string_view name) { SetCaption(std::string(name) + "を転送中"); };
  const archive::TArchiveResult result = archive::ArchiveLogsByMonth(s, request);
  SetCaption("転送終了");
  ReportArchiveResult(result, texts_);
  // The month entries changed: the main window retitles its menu.
  if (App() && Parent()) App()->PostMessage(Parent()->Handle(), owl::WM_USER, request::UM_MONTH_MENU, 0);
}

DEFINE_RESPONSE_TABLE(TLogTransDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TLogTransDialog::CmStop),
    EV_COMMAND(owl::IDCANCEL, TLogTransDialog::CmStop),
    EV_LBN_SELCHANGE(kLogTransList, TLogTransDialog::EvChoose));

TLogTransDialog::TLogTransDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                                 std::string& output)
    : TMokDialog(parent, std::move(templateRef), &settings), output_(output) {}

void TLogTransDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  owl::TListBox list(this, kLogTransList);
  list.ClearList();
  list.AddString("最新ログ");
  // EvChoose goes by row number alone, so the latest log must stay row 0 with the month names
  // behind it in array order: row 3 stands for oldlogpath[2].
  for (const std::string& name : Settings()->oldlogname) list.AddString(name);
}

void TLogTransDialog::EvChoose() {
  const int row = owl::TListBox(this, kLogTransList).GetSelIndex();
  const TInitial& s = *Settings();
  if (row == 0) {
    output_ = s.logpath;
  } else if (row >= 1 && row <= 12) {
    output_ = s.oldlogpath[static_cast<std::size_t>(row - 1)];
  } else {
    // A row outside 0 to 12 also closes with IDOK, so an empty output, not the return code, tells
    // that no folder was chosen.
    output_.clear();
  }
  CloseWindow(owl::IDOK);
}

void TLogTransDialog::CmStop() {
  output_.clear();
  CloseWindow(owl::IDCANCEL);
}
