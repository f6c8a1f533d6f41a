// The settings notebook: its buttons, the font and colour choice and the relay of private requests.
#include "setup/settings_notebook.h"

#include "dll/check_dialog.h"
#include "dll/communication_settings.h"
#include "dll/request_codes.h"
#include "platform/owl/font_dialog.h"
#include "resources/option_page_templates.h"
#include "resources/settings_notebook_templates.h"
#include "settings/initial.h"
#include "setup/directory_page.h"
#include "setup/option_pages.h"
#include "setup/setup_step.h"
#include "setup/terminal_page.h"
#include "setup/user_page.h"
#include "setup/window_size_page.h"
#include "resources/communication_templates.h"
#include "resources/library_dialog_templates.h"

using namespace res;

namespace {

// The families of the other parts' windows that the notebook opens.
constexpr int kEngineSettingsFamily = res::kLibraryBase + res::kTemplateComSet;
constexpr int kTimerFamily = 43;
// A family can be a number or a resource name; TTemplateRef is built from either, so this string
// goes through the same calls as the integers.
constexpr const char* kBrowserFamily = "DIALOG_26";
constexpr int kForumOptionsFamily = 32;
constexpr int kEngineOptionsFamily = res::kLibraryBase + res::kTemplateComParam;
constexpr int kAutoRegistrationFamily = 88;

}  // namespace

void ApplyFontChoice(TInitial& s, TColorRef dialogColor, const std::optional<owl::TFontRequest>& chosen) {
  s.font1_color = chosen ? chosen->color : dialogColor;
  if (chosen) {
    // The chosen height is not kept as it is but rounded through its size class: a height that
    // falls in class 12 is stored as -16.
    const std::int16_t sizeClass = SizeClassOfHeight(chosen->font.height);
    s.dialogFont.faceName = chosen->font.face;
    s.dialogFont.height = static_cast<std::int16_t>(owl::HeightOfPoints(sizeClass));
  }
  // Runs after a cancelled choice too, so dialogSize agrees with dialogFont.height on every path.
  s.dialogSize = SizeClassOfHeight(s.dialogFont.height);
}

// Each button reaches its method through this table, so a new button needs an entry here as well
// as a method. Help goes straight to the base class.
DEFINE_RESPONSE_TABLE(TSetupDialog, TMokDialog,
    EV_COMMAND(kNotebookUserPage, TSetupDialog::CmUserPage),
    EV_COMMAND(kNotebookDirectories, TSetupDialog::CmDirectories),
    EV_COMMAND(kNotebookEngineSettings, TSetupDialog::CmEngineSettings),
    EV_COMMAND(kNotebookTerminal, TSetupDialog::CmTerminal),
    EV_COMMAND(kNotebookTimer, TSetupDialog::CmTimer),
    EV_COMMAND(kNotebookBrowser, TSetupDialog::CmBrowser),
    EV_COMMAND(kNotebookForumOptions, TSetupDialog::CmForumOptions),
    EV_COMMAND(kNotebookEngineOptions, TSetupDialog::CmEngineOptions),
    EV_COMMAND(kNotebookFont, TSetupDialog::ChooseDialogFont),
    EV_COMMAND(kNotebookBackground, TSetupDialog::ChooseBackground),
    EV_COMMAND(kNotebookBasicFiles, TSetupDialog::CmBasicFiles),
    EV_COMMAND(kNotebookAutoRegistration, TSetupDialog::CmAutoRegistration),
    EV_COMMAND(kNotebookWindowSizes, TSetupDialog::CmWindowSizes),
    EV_COMMAND(kNotebookDuringPatrol, TSetupDialog::CmDuringPatrol),
    EV_COMMAND(kNotebookLogFetching, TSetupDialog::CmLogFetching),
    EV_COMMAND(kNotebookLineConnection, TSetupDialog::CmLineConnection),
    EV_COMMAND(kNotebookBuiltInFunctions, TSetupDialog::CmBuiltInFunctions),
    EV_COMMAND(kNotebookHelp, TMokDialog::CmHelp),
    EV_MESSAGE(owl::WM_USER, TSetupDialog::RelayUserCommand));

// com.ini is dereferenced here and must not be null. The base class and settings_ refer to the
// same TInitial, so a change made through one is seen through the other.
TSetupDialog::TSetupDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com,
                           owl::TListBox* mainList, TWindowFactory* factory)
    : TMokDialog(parent, std::move(templateRef), com.ini, -1),
      com_(com),
      settings_(*com.ini),
      mainList_(mainList),
      factory_(factory) {
  SetHelpContext(3000);
  settings_.setupResult = setup::kStepBack;
}

void TSetupDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  // The response table holds no entry for this button, and it is disabled as soon as the window is
  // set up.
  owl::TButton(this, kNotebookInternet).EnableWindow(false);
}

std::optional<owl::TTemplateRef> TSetupDialog::Variant(const owl::TTemplateRef& family) const {
  return DialogVariant(settings_, family);
}

// `object` is the settings or the TCominit, whichever the page's constructor takes. The page lives
// on the stack with the notebook as its parent, and is gone when Execute returns. The template can
// be defined in this source because its calls are all here.
template <typename TPage, typename TObject>
void TSetupDialog::RunPage(const owl::TTemplateRef& family, TObject& object) {
  std::optional<owl::TTemplateRef> ref = Variant(family);
  if (!ref) return;
  TPage page(this, *ref, object);
  page.Execute();
}

void TSetupDialog::RunFactoryWindow(TWindowKind kind, const owl::TTemplateRef& family) {
  std::optional<owl::TTemplateRef> ref = Variant(family);
  // Either one missing means that the button does nothing; no message is shown.
  if (!ref || !factory_) return;
  // index and result are not filled in, so a kind whose maker depends on them, such as LogTransfer
  // with its result, cannot be opened this way.
  TWindowRequest request;
  request.kind = kind;
  request.parent = this;
  request.templateRef = *ref;
  request.mainList = mainList_;
  // A maker may answer null, in which case nothing opens. Otherwise the dialog belongs to this
  // scope and is destroyed once Execute has returned.
  if (std::unique_ptr<owl::TDialog> dialog = factory_->Make(request, settings_, com_)) dialog->Execute();
}

// The user page and the window sizes page take com_; the other pages run by RunPage take
// settings_.
void TSetupDialog::CmUserPage() { RunPage<TUserDialog>(kUserPageFamily, com_); }
void TSetupDialog::CmDirectories() { RunPage<TSetdirDialog>("DIALOG_3", settings_); }
void TSetupDialog::CmEngineSettings() { RunFactoryWindow(TWindowKind::ComSettings, kEngineSettingsFamily); }
void TSetupDialog::CmTerminal() { RunPage<TSetSFundDialog>(kTerminalFamily, settings_); }
void TSetupDialog::CmTimer() { RunFactoryWindow(TWindowKind::TimerSettings, kTimerFamily); }
void TSetupDialog::CmBrowser() { RunFactoryWindow(TWindowKind::BrowserSettings, kBrowserFamily); }
// Kind and family have to match: the kind picks the maker and the family the template it builds
// on. Here ForumOptions with family 32 makes AddSetupWindows' maker build a TForumDialog on that
// template's variant.
void TSetupDialog::CmForumOptions() { RunFactoryWindow(TWindowKind::ForumOptions, kForumOptionsFamily); }
void TSetupDialog::CmEngineOptions() { RunFactoryWindow(TWindowKind::ComParams, kEngineOptionsFamily); }
void TSetupDialog::CmBasicFiles() { RunPage<TSetFileDialog>(kBasicFilesFamily, settings_); }
void TSetupDialog::CmWindowSizes() { RunPage<TSetWindowDialog>(kWindowSizesFamily, com_); }
void TSetupDialog::CmDuringPatrol() { RunPage<TCheckDialog>(kDuringPatrolFamily, settings_); }
void TSetupDialog::CmLogFetching() { RunPage<TCheck1Dialog>(kLogFetchingFamily, settings_); }
void TSetupDialog::CmLineConnection() { RunPage<TCheck2Dialog>(kLineConnectionFamily, settings_); }
void TSetupDialog::CmBuiltInFunctions() { RunPage<TCheck3Dialog>(kBuiltInFunctionsFamily, settings_); }

void TSetupDialog::CmAutoRegistration() {
  // Runs modally, so the refresh below is sent after the registration window has closed.
  RunFactoryWindow(TWindowKind::AutoRegistration, kAutoRegistrationFamily);
  // Also when no variant opened: the main window shows the list again either way.
  if (Parent()) Parent()->SendMessage(owl::WM_USER, request::UM_REFRESH_LIST, 0);
}

void TSetupDialog::ChooseDialogFont() {
  // Set before the choice and not undone, so it holds after a cancelled choice as well.
  settings_.dialogFont.pitchAndFamily = 1;  // fixed pitch
  owl::TApplication* app = App();
  const TLogFont& lf = settings_.dialogFont;
  const owl::TFontRequest initial{owl::TFont{lf.faceName, lf.height, lf.weight, lf.italic != 0},
                                  settings_.font1_color};
  // Without an application object this counts as a cancelled choice: the colour is written back
  // unchanged and the face and height stay.
  std::optional<owl::TFontRequest> chosen = app ? app->ChooseFont(initial) : std::nullopt;
  // Changes the settings in memory; nothing is saved to disk here.
  ApplyFontChoice(settings_, initial.color, chosen);
}

void TSetupDialog::ChooseBackground() {
  owl::TApplication* app = App();
  if (!app) return;
  // A cancelled choice gives no value and leaves bg_color as it was.
  if (std::optional<owl::TColor> chosen = app->ChooseColor(settings_.bg_color)) settings_.bg_color = *chosen;
}

// Pages opened from here have the notebook as their parent, so a request they send to it arrives
// here and not at the main window. The parent's own answer is dropped.
owl::LRESULT TSetupDialog::RelayUserCommand(owl::WPARAM code, owl::LPARAM argument) {
  if (Parent()) Parent()->SendMessage(owl::WM_USER, code, argument);
  return 0;
}
