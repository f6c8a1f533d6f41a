// Registers the makers of this library's windows with the program's factory.
#include "setup/setup_windows.h"

#include "settings/initial.h"
#include "setup/id_sel_dialog.h"
#include "setup/log_archive_dialogs.h"

void AddSetupWindows(TWindowMakers& makers) {
  makers.Add(TWindowKind::AutoLog, [](const TWindowRequest& r, TInitial& s, TCominit&) -> std::unique_ptr<owl::TDialog> {
    return std::make_unique<TAutoLogDialog>(r.parent, r.templateRef, s);
  });
  makers.Add(TWindowKind::LogTransfer, [](const TWindowRequest& r, TInitial& s, TCominit&) -> std::unique_ptr<owl::TDialog> {
    if (!r.result) return nullptr;
    return std::make_unique<TLogTransDialog>(r.parent, r.templateRef, s, *r.result);
  });
  makers.Add(TWindowKind::IdSelect, [](const TWindowRequest& r, TInitial&, TCominit& c) -> std::unique_ptr<owl::TDialog> {
    return std::make_unique<TIdSelDialog>(r.parent, r.templateRef, c);
  });
}
