// The first-run set-up's steps.
#include "setup/first_setup_wizard.h"

#include "dll/communication_settings.h"
#include "dll/message_text.h"
#include "dll/request_codes.h"
#include "mainwindow/main_window.h"
#include "mok/first_run_patrol_file.h"
#include "patrol/patrol_control.h"
#include "platform/win/message_box.h"
#include "resources/first_setup_templates.h"
#include "resources/settings_notebook_templates.h"
#include "settings/initial.h"
#include "setup/directory_page.h"
#include "setup/quick_setup_page.h"
#include "setup/select_setup_page.h"
#include "setup/setting_paths.h"
#include "setup/setup_step.h"
#include "setup/user_page.h"
#include "resources/communication_templates.h"
#include "resources/library_dialog_templates.h"

namespace {

// These two template families belong to the pages that the window factory makes; RunFactoryPage
// turns them into the variant to show.
constexpr int kEngineSettingsFamily = res::kLibraryBase + res::kTemplateComSet;
constexpr const char* kLogRegistrationFamily = "DIALOG_29";

// Only a name, a caption and a size: the window needs no controls, because SetupWindow hides it
// and the pages hang on the main window.
owl::TDialogTemplate HiddenHost() {
  owl::TDialogTemplate t;
  t.name = "FIRSTSETUP";
  t.caption = "初期設定";
  t.width = 80;
  t.height = 16;
  return t;
}

}  // namespace

TFirstSetupDialog::TFirstSetupDialog(TMainWindow& main, TWindowFactory& factory, std::string accessPoints)
    : owl::TDialog(&main, HiddenHost()), main_(main), factory_(factory), accessPoints_(std::move(accessPoints)) {}

std::optional<owl::TTemplateRef> TFirstSetupDialog::Variant(const owl::TTemplateRef& family) const {
  return DialogVariant(main_.Settings(), family);
}

// Returns the button pressed, which matters only to the yes/no questions in Finish.
int TFirstSetupDialog::Notice(int text, int caption, unsigned flags) const {
  const Message texts;
  return win::MessageBox(texts.GetText(text), texts.GetCaption(caption), flags);
}

// The whole set-up runs inside this call as a small state machine. Each step shows its page
// modally and returns the next step, which is how Back works: Folders returns Line, Line returns
// User, User returns Method. The loop ends only through Finish, or through Leave for Abort and
// Close.
void TFirstSetupDialog::SetupWindow() {
  owl::TDialog::SetupWindow();
  Show(owl::SW_HIDE);
  // Set before the first page, so it holds whichever path the member takes.
  main_.Settings().terminal = true;
  Notice(msg::kTextSetupStart, msg::kCaptionFirstSetup, win::MB_OK);
  TStep step = TStep::Method;
  for (;;) {
    switch (step) {
      case TStep::Method: step = Method(); break;
      case TStep::User: step = User(); break;
      case TStep::Line: step = Line(); break;
      case TStep::Folders: step = Folders(); break;
      case TStep::Quick: step = Quick(); break;
      case TStep::Finish:
        Finish();
        CloseWindow(owl::IDOK);
        return;
      case TStep::Abort:
      case TStep::Close:
        Leave();
        CloseWindow(owl::IDCANCEL);
        return;
    }
  }
}

// The page answers through setupResult, not through the value of Execute. An answer that is none
// of the three known ones closes the set-up, so that a page shut without a choice does not come
// back for ever.
TFirstSetupDialog::TStep TFirstSetupDialog::Method() {
  TInitial& s = main_.Settings();
  if (std::optional<owl::TTemplateRef> ref = Variant(res::kSelectSetupFamily)) {
    TSelectSetupDialog(&main_, *ref, s).Execute();
  }
  switch (s.setupResult) {
    case setup::kStepNext: return TStep::User;
    case setup::kStepQuick: return TStep::Quick;
    case setup::kStepAbort: return TStep::Abort;
    default: return TStep::Close;
  }
}

// Only "back" is tested; any other result shows the notice and goes on to the communication page.
TFirstSetupDialog::TStep TFirstSetupDialog::User() {
  if (std::optional<owl::TTemplateRef> ref = Variant(res::kUserPageFamily)) {
    TUserDialog(&main_, *ref, main_.ComSettings()).Execute();
  }
  if (main_.Settings().setupResult == setup::kStepBack) return TStep::Method;
  Notice(msg::kTextUserPageDone, msg::kCaptionFirstSetupStep, win::MB_OK);
  return TStep::Line;
}

TFirstSetupDialog::TStep TFirstSetupDialog::Line() {
  // The communication page says only "back"; anything else goes on.
  main_.Settings().setupResult = setup::kStepNext;
  // When the factory page is not shown, the "next" set above still stands and the set-up moves on
  // instead of acting on an older answer.
  RunFactoryPage(TWindowKind::ComSettings, kEngineSettingsFamily);
  if (main_.Settings().setupResult == setup::kStepBack) return TStep::User;
  Notice(msg::kTextComPageDone, msg::kCaptionFirstSetupStep, win::MB_OK);
  return TStep::Folders;
}

// TSetdirDialog presets "back" when it is built and sets "next" only in its OK handler, so closing
// the page any other way returns to the communication page.
TFirstSetupDialog::TStep TFirstSetupDialog::Folders() {
  if (std::optional<owl::TTemplateRef> ref = Variant("DIALOG_3")) TSetdirDialog(&main_, *ref, main_.Settings()).Execute();
  if (main_.Settings().setupResult == setup::kStepBack) return TStep::Line;
  Notice(msg::kTextSetupDone, msg::kCaptionFirstSetupDone, win::MB_ICONEXCLAMATION);
  return TStep::Finish;
}

// The quick page replaces the user, communication and directory pages: it leads straight to
// Finish, or back to the choice of method.
TFirstSetupDialog::TStep TFirstSetupDialog::Quick() {
  if (std::optional<owl::TTemplateRef> ref = Variant(res::kQuickSetupFamily)) {
    TQuickSetupDialog(&main_, *ref, main_.ComSettings(), accessPoints_).Execute();
  }
  return main_.Settings().setupResult == setup::kStepBack ? TStep::Method : TStep::Finish;
}

// A missing template variant or an empty answer from the factory skips the page without a message.
// Callers that read setupResult afterwards must set it beforehand, as Line does.
void TFirstSetupDialog::RunFactoryPage(TWindowKind kind, const owl::TTemplateRef& family) {
  std::optional<owl::TTemplateRef> ref = Variant(family);
  if (!ref) return;
  TWindowRequest request;
  request.kind = kind;
  request.parent = &main_;
  request.templateRef = *ref;
  request.mainList = &main_.MainList();
  if (std::unique_ptr<owl::TDialog> page = factory_.Make(request, main_.Settings(), main_.ComSettings())) page->Execute();
}

// The engine's settings are written and the folders made first, on both paths. Then the member
// either registers forums from a log or gets a first patrol; the registration returns early, so no
// patrol file is made for it.
void TFirstSetupDialog::Finish() {
  TInitial& s = main_.Settings();
  main_.WriteEngineIni();
  setup::ReportFolders(setup::MakeSettingsFolders(s));
  if (Notice(msg::kTextRegisterFromLog, msg::kCaptionForumRegistration, win::MB_YESNO | win::MB_ICONQUESTION) ==
      win::IDYES) {
    RunFactoryPage(TWindowKind::LogRegistration, kLogRegistrationFamily);
    Notice(msg::kTextForumsRegistered, msg::kCaptionForumsRegistered, win::MB_ICONEXCLAMATION);
    return;
  }
  // The file is opened before the two questions, so that a folder that cannot be written to is
  // reported before the member has answered them. The folders were made above because this file
  // goes under mokpath.
  TFirstPatrolFile file(s.mokpath);
  const Message texts;
  // Used for a failed open and a failed commit. Either one ends Finish without a patrol, but
  // SetupWindow still closes with IDOK.
  const auto cannotWrite = [&] {
    win::MessageBox(texts.GetError(msg::kErrorPatrolFileCreate), texts.GetCaption(msg::kCaptionProgram),
                    win::MB_ICONEXCLAMATION);
  };
  if (!file.IsOpen()) return cannotWrite();
  const unsigned question = win::MB_YESNO | win::MB_ICONQUESTION;
  // The two answers are independent, and both go into the patrol text.
  const bool allForums = Notice(msg::kTextFirstAllForums, msg::kCaptionConfirm, question) == win::IDYES;
  const bool myForums = Notice(msg::kTextFirstMyForums, msg::kCaptionConfirm, question) == win::IDYES;
  // The patrol starts only after the commit has succeeded, since it depends on the file just
  // written.
  if (!file.Commit(EngineFirstPatrolText(allForums, myForums))) return cannotWrite();
  Notice(msg::kTextFirstPatrol, msg::kCaptionFirstPatrol, win::MB_ICONEXCLAMATION);
  main_.Patrol().StartPatrol(MemberPatrol(s));
  s.mainmode = 2;
}

// The flag is set before the close request is posted, so it is already in place when the main
// window handles that request.
void TFirstSetupDialog::Leave() {
  main_.FirstRunPending = true;
  // Posted in both cases: the main window is still being set up and must not close under itself.
  main_.PostMessage(owl::WM_USER, request::UM_CLOSE, 0);
}
