// Registers the makers of this library's windows with the program's factory: the log list, the
// reader's views and the log browser's settings.
#include "browser/browser_windows.h"

#include "browser/log_list_dialog.h"
#include "browser/reader_dialog.h"
#include "dll/bro_setup_dialog.h"

void AddBrowserWindows(TWindowMakers& makers) {
  makers.Add(TWindowKind::LogList, [&makers](const TWindowRequest& request, TInitial& settings, TCominit& com) {
    TLogListArgs args;
    args.forumIndex = request.index;
    args.roomPath = request.roomPath;
    args.caption = request.title;
    args.bodyPath = request.path;
    args.area = request.area;
    return std::make_unique<TBroListDialog>(request.templateRef, settings, std::move(args), TWindowOpener{&makers, &com});
  });
  makers.Add(TWindowKind::Reader, [&makers](const TWindowRequest& request, TInitial& settings, TCominit& com) {
    TReaderArgs args;
    args.forumIndex = request.index;
    args.roomPath = request.roomPath;
    args.caption = request.title;
    args.area = request.area;
    args.offsets = request.offsets;
    args.readerFile = request.path;
    return std::make_unique<TBrowseDialog>(request.parent, request.templateRef, settings, std::move(args),
                                           TWindowOpener{&makers, &com});
  });
  // The settings notebook's log browser page: the [BROWSE] templates.
  makers.Add(TWindowKind::BrowserSettings, [](const TWindowRequest& request, TInitial& settings, TCominit&) {
    return std::make_unique<TBroSetupDialog>(request.parent, request.templateRef, settings);
  });
}
