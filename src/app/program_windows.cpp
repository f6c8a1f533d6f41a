// The program's window factory, filled from the libraries above the main window.
#include "app/program_windows.h"

#include "app/placeholder_factory.h"
#include "browser/browser_windows.h"
#include "dll/communication_dialogs.h"
#include "lists/lists_windows.h"
#include "setup/setup_windows.h"

namespace app {

void AddProgramWindows(TWindowMakers& makers) {
  makers.SetFallback([](const TWindowRequest& request, TInitial& settings, TCominit& com) {
    return TPlaceholderFactory().Make(request, settings, com);
  });
  AddListWindows(makers);
  AddBrowserWindows(makers);
  AddSetupWindows(makers);
  // The built-in engine's dialogs, opened by the menu, the settings notebook and the set-up.
  makers.Add(TWindowKind::ComSettings, [](const TWindowRequest& r, TInitial&, TCominit& com) -> std::unique_ptr<owl::TDialog> {
    return std::make_unique<TComSetDialog>(r.parent, r.templateRef, com);
  });
  makers.Add(TWindowKind::ComParams, [](const TWindowRequest& r, TInitial&, TCominit& com) -> std::unique_ptr<owl::TDialog> {
    return std::make_unique<TComParamDialog>(r.parent, r.templateRef, com);
  });
  makers.Add(TWindowKind::PasswordChange, [](const TWindowRequest& r, TInitial&, TCominit& com) -> std::unique_ptr<owl::TDialog> {
    return std::make_unique<TChgPassDialog>(r.parent, r.templateRef, com);
  });
}

}  // namespace app
