// Registers the makers of this library's windows with the program's factory.
#include "setup/setup_windows.h"

#include "dll/communication_settings.h"
#include "mainwindow/main_window.h"
#include "settings/initial.h"
#include "setup/access_point_table.h"
#include "setup/auto_setup_dialog.h"
#include "setup/first_setup_wizard.h"
#include "setup/forum_options_dialog.h"
#include "setup/id_sel_dialog.h"
#include "setup/log_archive_dialogs.h"
#include "setup/new_forum_dialog.h"
#include "setup/period_dialog.h"
#include "setup/settings_notebook.h"

void AddSetupWindows(TWindowMakers& makers) {
  makers.Add(TWindowKind::AutoLog, [](const TWindowRequest& r, TInitial& s, TCominit&) -> std::unique_ptr<owl::TDialog> {
    return std::make_unique<TAutoLogDialog>(r.parent, r.templateRef, s);
  });
  makers.Add(TWindowKind::LogTransfer, [](const TWindowRequest& r, TInitial& s, TCominit&) -> std::unique_ptr<owl::TDialog> {
    if (!r.result) return nullptr;
    return std::make_unique<TLogTransDialog>(r.parent, r.templateRef, s, *r.result);
  });
  // The notebook and the set-up open the windows of other parts through the same factory, which
  // lives as long as the program.
  makers.Add(TWindowKind::SettingsNotebook, [&makers](const TWindowRequest& r, TInitial&, TCominit& com) {
    return std::make_unique<TSetupDialog>(r.parent, r.templateRef, com, r.mainList, &makers);
  });
  makers.Add(TWindowKind::FirstSetup,
             [&makers](const TWindowRequest& r, TInitial&, TCominit&) -> std::unique_ptr<owl::TDialog> {
               auto* main = dynamic_cast<TMainWindow*>(r.parent);
               if (!main) return nullptr;
               return std::make_unique<TFirstSetupDialog>(*main, makers, setup::AccessPointTablePath());
             });
  makers.Add(TWindowKind::IdSelect, [](const TWindowRequest& r, TInitial&, TCominit& c) -> std::unique_ptr<owl::TDialog> {
    return std::make_unique<TIdSelDialog>(r.parent, r.templateRef, c);
  });
  // Registering forums, their schedules and the forum options.
  makers.Add(TWindowKind::NewForum, [](const TWindowRequest& r, TInitial& s, TCominit&) -> std::unique_ptr<owl::TDialog> {
    return std::make_unique<TNewForumDialog>(r.parent, r.templateRef, s);
  });
  makers.Add(TWindowKind::Schedule, [](const TWindowRequest& r, TInitial& s, TCominit&) -> std::unique_ptr<owl::TDialog> {
    return std::make_unique<TPeriodDialog>(r.parent, r.templateRef, s, r.index);
  });
  makers.Add(TWindowKind::ForumOptions, [](const TWindowRequest& r, TInitial& s, TCominit&) -> std::unique_ptr<owl::TDialog> {
    return std::make_unique<TForumDialog>(r.parent, r.templateRef, s);
  });
  makers.Add(TWindowKind::AutoRegistration,
             [](const TWindowRequest& r, TInitial&, TCominit& com) -> std::unique_ptr<owl::TDialog> {
               return std::make_unique<TAutoSetupDialog>(r.parent, r.templateRef, com, r.mainList);
             });
  makers.Add(TWindowKind::LogRegistration,
             [](const TWindowRequest& r, TInitial&, TCominit& com) -> std::unique_ptr<owl::TDialog> {
               return std::make_unique<TSetForumLogDialog>(r.parent, r.templateRef, com);
             });
}
