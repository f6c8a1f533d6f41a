// Registers the makers of this library's windows with the program's factory.
#include "setup/setup_windows.h"

#include "dll/communication_settings.h"
#include "mainwindow/main_window.h"
#include "settings/initial.h"
#include "setup/access_dialog.h"
#include "setup/access_gift_dialog.h"
#include "setup/access_point_table.h"
#include "setup/auto_setup_dialog.h"
#include "setup/first_setup_wizard.h"
#include "setup/forum_options_dialog.h"
#include "setup/forum_order_dialog.h"
#include "setup/forum_rename_dialog.h"
#include "setup/id_sel_dialog.h"
#include "setup/log_archive_dialogs.h"
#include "setup/new_forum_dialog.h"
#include "setup/period_dialog.h"
#include "setup/settings_notebook.h"
#include "setup/timer_settings_dialog.h"
#include "setup/unread_position_dialog.h"

// Fills the program's window factory with one maker for each kind of window. A maker runs when its
// kind is requested and hands the caller a new dialog, built on the request's parent with
// whichever of the settings and TCominit that dialog needs. Some makers answer null when the
// request lacks what they need, so callers have to test the result. Makers that capture the
// factory pass it on, so that their dialogs can open further windows through it.
void AddSetupWindows(TWindowMakers& makers) {
  makers.Add(TWindowKind::AutoLog, [](const TWindowRequest& r, TInitial& s, TCominit&) -> std::unique_ptr<owl::TDialog> {
    return std::make_unique<TAutoLogDialog>(r.parent, r.templateRef, s);
  });
  makers.Add(TWindowKind::LogTransfer, [](const TWindowRequest& r, TInitial& s, TCominit&) -> std::unique_ptr<owl::TDialog> {
    // The dialog takes the result by dereferencing it, so a request without one gets no window.
    // Returning both nullptr and a dialog is also why the lambda must spell out its return type.
    if (!r.result) return nullptr;
    return std::make_unique<TLogTransDialog>(r.parent, r.templateRef, s, *r.result);
  });
  // The notebook and the set-up open the windows of other parts through the same factory, which
  // lives as long as the program.
  makers.Add(TWindowKind::SettingsNotebook, [&makers](const TWindowRequest& r, TInitial&, TCominit& com) {
    // The request's list is handed to the notebook, which puts it into the requests it makes
    // itself. With a single return the type can be deduced; the pointer converts to the base
    // dialog's.
    return std::make_unique<TSetupDialog>(r.parent, r.templateRef, com, r.mainList, &makers);
  });
  makers.Add(TWindowKind::FirstSetup,
             [&makers](const TWindowRequest& r, TInitial&, TCominit&) -> std::unique_ptr<owl::TDialog> {
               // The wizard works on the main window itself, not on any parent. The cast gives
               // null for another kind of window and for a null parent, and then nothing opens.
               auto* main = dynamic_cast<TMainWindow*>(r.parent);
               if (!main) return nullptr;
               // The request's template is not used here, and the table's path is worked out anew
               // for each request.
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
    // r.index goes to the dialog unchecked, as it does for ForumPatrolList and ForumOrder, so the
    // caller has to set it for these kinds.
    return std::make_unique<TPeriodDialog>(r.parent, r.templateRef, s, r.index);
  });
  makers.Add(TWindowKind::ForumOptions, [](const TWindowRequest& r, TInitial& s, TCominit&) -> std::unique_ptr<owl::TDialog> {
    return std::make_unique<TForumDialog>(r.parent, r.templateRef, s);
  });
  makers.Add(TWindowKind::AutoRegistration,
             [](const TWindowRequest& r, TInitial&, TCominit& com) -> std::unique_ptr<owl::TDialog> {
               // When the notebook asks for this window, r.mainList is the list the notebook was
               // given at its own creation.
               return std::make_unique<TAutoSetupDialog>(r.parent, r.templateRef, com, r.mainList);
             });
  makers.Add(TWindowKind::LogRegistration,
             [](const TWindowRequest& r, TInitial&, TCominit& com) -> std::unique_ptr<owl::TDialog> {
               return std::make_unique<TSetForumLogDialog>(r.parent, r.templateRef, com);
             });
  // The patrol choices per forum and the forum table's own dialogs.
  makers.Add(TWindowKind::ForumPatrolList, [&makers](const TWindowRequest& r, TInitial& s, TCominit& com) {
    // The factory and TCominit go in as pointers, so both have to stay valid for as long as the
    // dialog uses them.
    return std::make_unique<TAccessDialog>(r.parent, r.templateRef, s, r.index, &makers, &com);
  });
  makers.Add(TWindowKind::ForumRename, [](const TWindowRequest& r, TInitial& s, TCominit&) {
    return std::make_unique<TChangeForumDialog>(r.parent, r.templateRef, s);
  });
  makers.Add(TWindowKind::ForumOrder, [](const TWindowRequest& r, TInitial& s, TCominit&) {
    return std::make_unique<TOrderDialog>(r.parent, r.templateRef, s, r.index);
  });
  // The notebook's timer button opens its window by this kind.
  makers.Add(TWindowKind::TimerSettings, [](const TWindowRequest& r, TInitial& s, TCominit&) {
    return std::make_unique<TTimeKeepDialog>(r.parent, r.templateRef, s);
  });
  // The main menu and the log browser's list open the unread position by this kind.
  makers.Add(TWindowKind::UnreadPosition, [](const TWindowRequest& r, TInitial& s, TCominit&) {
    return std::make_unique<TSetMidokuDialog>(r.parent, r.templateRef, s);
  });
  // Gets the factory and TCominit as ForumPatrolList does, but no index.
  makers.Add(TWindowKind::AccessGift, [&makers](const TWindowRequest& r, TInitial& s, TCominit& com) {
    return std::make_unique<TAccessGiftDialog>(r.parent, r.templateRef, s, &makers, &com);
  });
}
