// Registers the makers of this library's windows with the program's factory: the room list, the
// title and library lists for openers outside the room list, the new-title list and the keyword editor;
// the topic navigator, the board list and the supplementary descriptions; the ID search, the link
// follower and the board notices.
#include "lists/lists_windows.h"

#include <optional>

#include "dll/message_text.h"
#include "dll/scan_dialog.h"
#include "lists/board_list_dialog.h"
#include "lists/board_notices_dialog.h"
#include "lists/group_dialog.h"
#include "lists/id_entry_dialog.h"
#include "lists/keyword_editor_dialog.h"
#include "lists/library_list_dialog.h"
#include "lists/link_dialog.h"
#include "lists/list_window_support.h"
#include "lists/new_title_dialog.h"
#include "lists/room_list_dialog.h"
#include "lists/supplement_list_dialog.h"
#include "lists/supplement_viewer_dialog.h"
#include "lists/title_lines.h"
#include "lists/title_list_dialog.h"
#include "lists/topic_list_dialog.h"
#include "platform/win/message_box.h"
#include "settings/initial.h"

namespace {

// The forum's rooms (or boards, special boards, libraries) as its room list reads them, for a
// window opened from elsewhere.
TMesInit ReaderOf(const TInitial& settings, const TWindowRequest& request, bool libraries) {
  TMesInit reader;
  reader.logBase = lists::CurrentLogDir(settings);
  reader.code = lists::ForumCodeOf(settings, request.index);
  reader.ownFolder = lists::OwnsRoomFolder(settings, request.index);
  if (reader.code.empty()) return reader;
  if (libraries) {
    reader.GetLib();
  } else if (request.listKind == lists::kKindBoard) {
    reader.GetBBS();
  } else if (request.listKind == lists::kKindTopicBoard) {
    reader.GetTopic();
  } else {
    reader.GetMes();
  }
  return reader;
}

}  // namespace

void AddListWindows(TWindowMakers& makers) {
  makers.Add(TWindowKind::NewTitleList, [](const TWindowRequest& r, TInitial& settings, TCominit&) {
    return std::make_unique<TNewTitleDialog>(r.parent, r.templateRef, settings);
  });
  makers.Add(TWindowKind::KeywordEditor, [](const TWindowRequest& r, TInitial&, TCominit& com) {
    return std::make_unique<TScanTitleDialog>(r.parent, r.templateRef, com);
  });
  // The room list opens the log browser, the reader and the supplement windows through the factory.
  makers.Add(TWindowKind::RoomList, [&makers](const TWindowRequest& r, TInitial& settings, TCominit& com) {
    return std::make_unique<TMesDialog>(r.parent, r.templateRef, settings, r.mainList, r.index, &makers, &com);
  });
  makers.Add(TWindowKind::TitleList, [](const TWindowRequest& r, TInitial& settings, TCominit&) {
    return std::make_unique<TTitleDialog>(r.parent, r.templateRef, settings, ReaderOf(settings, r, false), r.index,
                                          r.position, r.title, r.listKind);
  });
  makers.Add(TWindowKind::LibraryList, [&makers](const TWindowRequest& r, TInitial& settings, TCominit& com) {
    return std::make_unique<TLibDialog>(r.parent, r.templateRef, settings, ReaderOf(settings, r, true), r.index,
                                        r.position, r.title, &makers, &com);
  });
  makers.Add(TWindowKind::MailGroups, [](const TWindowRequest& r, TInitial& settings, TCominit&) {
    return std::make_unique<TGroupDialog>(r.parent, r.templateRef, settings);
  });
  makers.Add(TWindowKind::MailGroupChoice, [](const TWindowRequest& r, TInitial& settings, TCominit&) {
    if (r.result) r.result->clear();
    return std::make_unique<TIdSetDialog>(r.parent, r.templateRef, settings, r.result);
  });
  // The log list's ID registration picks its group the same way; its choice goes to `answer`.
  makers.Add(TWindowKind::IdGroupChoice, [](const TWindowRequest& r, TInitial& settings, TCominit&) {
    if (r.answer) r.answer->clear();
    return std::make_unique<TIdSetDialog>(r.parent, r.templateRef, settings, r.answer);
  });
  // A member ID picked from a mail group: for the address book and for the access gift's recipient.
  for (TWindowKind kind : {TWindowKind::MailGroupIdChoice, TWindowKind::IdGroupPicker}) {
    makers.Add(kind, [](const TWindowRequest& r, TInitial& settings, TCominit&) {
      if (r.result) r.result->clear();
      return std::make_unique<TIdGroupDialog>(r.parent, r.templateRef, settings, r.result);
    });
  }
  makers.Add(TWindowKind::TopicList, [&makers](const TWindowRequest& r, TInitial& settings, TCominit& com) {
    return std::make_unique<TTopicListDialog>(r.parent, r.templateRef, settings, r.mainList, r.index, &makers, &com);
  });
  makers.Add(TWindowKind::BoardList, [&makers](const TWindowRequest& r, TInitial& settings, TCominit& com) {
    return std::make_unique<TBBSListDialog>(r.parent, r.templateRef, settings, r.mainList, r.index, &makers, &com);
  });
  makers.Add(TWindowKind::Supplements, [](const TWindowRequest& r, TInitial& settings, TCominit&) {
    return std::make_unique<THosokuDialog>(r.parent, r.templateRef, settings);
  });
  // `path` is the description, `listKind` the viewer mode (2: a file of a library's own folder).
  makers.Add(TWindowKind::SupplementViewer, [](const TWindowRequest& r, TInitial& settings, TCominit&) {
    return std::make_unique<TLibBroDialog>(r.parent, r.templateRef, settings, r.path, r.listKind);
  });
  // The searches work on the opener's list box, whose lines carry their sender as its area's do.
  makers.Add(TWindowKind::TextSearch, [](const TWindowRequest& r, TInitial& settings, TCominit&) -> std::unique_ptr<owl::TDialog> {
    if (!r.mainList) return nullptr;
    return std::make_unique<TScanDialog>(r.parent, r.templateRef, &settings, *r.mainList, r.area);
  });
  makers.Add(TWindowKind::IdSearch, [](const TWindowRequest& r, TInitial&, TCominit&) -> std::unique_ptr<owl::TDialog> {
    if (!r.mainList) return nullptr;
    return std::make_unique<TEntIDDialog>(r.parent, r.templateRef, *r.mainList, r.area.empty() ? "MES" : r.area);
  });
  // A link from a message is checked before the follower opens: a bad one opens nothing.
  makers.Add(TWindowKind::LinkFollower,
             [&makers](const TWindowRequest& r, TInitial& settings, TCominit& com) -> std::unique_ptr<owl::TDialog> {
               std::optional<lists::TFollowedLink> link = lists::CheckLink(r.texts);
               if (!link) {
                 std::string text;
                 for (const std::string& part : r.texts) text += (text.empty() ? "" : " ") + part;
                 const Message texts;
                 win::MessageBox(texts.GetError(msg::kErrorLinkRefused) + "\n" + text, texts.GetCaption(msg::kCaptionError),
                                 win::MB_OK | win::MB_ICONSTOP);
                 return nullptr;
               }
               return std::make_unique<TLinkDialog>(r.parent, r.templateRef, settings, std::move(*link), &makers, &com);
             });
  makers.Add(TWindowKind::BoardNotices, [](const TWindowRequest& r, TInitial& settings, TCominit&) {
    return std::make_unique<TBBSDialog>(r.parent, r.templateRef, settings);
  });
}
