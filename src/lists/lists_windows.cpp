// Registers the makers of this library's windows with the program's factory.
#include "lists/lists_windows.h"

#include "lists/group_dialog.h"
#include "lists/keyword_editor_dialog.h"
#include "lists/new_title_dialog.h"

void AddListWindows(TWindowMakers& makers) {
  makers.Add(TWindowKind::NewTitleList, [](const TWindowRequest& r, TInitial& settings, TCominit&) {
    return std::make_unique<TNewTitleDialog>(r.parent, r.templateRef, settings);
  });
  makers.Add(TWindowKind::KeywordEditor, [](const TWindowRequest& r, TInitial&, TCominit& com) {
    return std::make_unique<TScanTitleDialog>(r.parent, r.templateRef, com);
  });
  makers.Add(TWindowKind::MailGroups, [](const TWindowRequest& r, TInitial& settings, TCominit&) {
    return std::make_unique<TGroupDialog>(r.parent, r.templateRef, settings);
  });
  makers.Add(TWindowKind::MailGroupChoice, [](const TWindowRequest& r, TInitial& settings, TCominit&) {
    if (r.result) r.result->clear();
    return std::make_unique<TIdSetDialog>(r.parent, r.templateRef, settings, r.result);
  });
  makers.Add(TWindowKind::MailGroupIdChoice, [](const TWindowRequest& r, TInitial& settings, TCominit&) {
    if (r.result) r.result->clear();
    return std::make_unique<TIdGroupDialog>(r.parent, r.templateRef, settings, r.result);
  });
}
