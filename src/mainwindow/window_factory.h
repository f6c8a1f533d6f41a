// The windows that the main window opens but that live in the libraries above it (lists, browser,
// setup): the main window asks this factory for them, and the program supplies the factory.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/owl/controls.h"
#include "platform/owl/dialog.h"

class TInitial;
class TCominit;

enum class TWindowKind {
  NewTitleList,     // the new-title list of the title agent (modeless, no parent)
  TopicList,        // a special-board forum's navigator (modeless, no parent)
  BoardList,        // the board list (modeless, no parent)
  RoomList,         // a forum's room list (modeless, no parent)
  LogList,          // the log browser's list of one log (modeless, no parent)
  Reader,           // the one-message reader in its "EDIT" or "FLASH" view (modeless, no parent)
  MailGroups,       // the mail groups window (modeless, no parent)
  Supplements,      // the library supplements (modeless, parent the main window)
  NewForum,         // new forum registration (modal)
  ForumPatrolList,  // a forum's patrol list (modal)
  Schedule,         // the schedule of a Home Party, Patio or service area (modal)
  // Opened by the main menu and the main window's SETUP and ID SEL buttons.
  AutoLog,          // the monthly archive's settings and run-now (modal)
  LogTransfer,      // the log transfer's target tree (modal; the chosen folder into `result`)
  AccessGift,       // the access gift (modal)
  UnreadPosition,   // the unread positions (modal)
  BoardNotices,     // the board notices (modal)
  ForumOrder,       // the order of the forum list (index 0) or of course 1-4 (modal)
  ForumRename,      // forum renaming (modal)
  KeywordEditor,    // the title agent's keywords (modal)
  SettingsNotebook, // the settings notebook (modeless, parent the main window, reads the main list)
  IdSelect,         // the member-ID sets (modal)
  PasswordChange,   // the service password change (modal)
  // The settings notebook and the first-run set-up, and the windows of other parts they open.
  FirstSetup,        // the first-run set-up's pages in turn (modal, parent the main window)
  ComSettings,       // the engine's communication settings (modal; a set-up step reporting Back)
  ComParams,         // the engine's communication options (modal)
  BrowserSettings,   // the log browser's settings (modal)
  TimerSettings,     // the timer settings (modal)
  ForumOptions,      // the forum options of every forum (modal)
  AutoRegistration,  // forum registration from a captured log, with options (modal; uses mainList)
  LogRegistration,   // forum registration from a captured log, the set-up's last step (modal)
  TitleList,        // the title list of a room, board or area of a forum (modeless, no parent)
  LibraryList,      // the file list of one library of a forum (modeless, no parent)
  SupplementViewer, // one supplementary description of a library file (modeless, parent the library list)
  // Opened by the log browser's windows:
  TextSearch,       // the library's text search over a list window's list box (modal; mainList, area)
  IdSearch,         // the ID search over a list window's list box (modal; mainList)
  IdGroupChoice,    // the mail group an ID registration goes to (modal; answer: its group file)
  LinkFollower,     // the link follower of a link in a reader (modeless, parent the reader; texts)
  // The mail groups' pickers, for the log list's sender registration and the access gift.
  MailGroupChoice,   // a mail group (modal; the chosen group's file path into `result`, "" for none)
  MailGroupIdChoice, // a mail group, then one of its IDs (modal; the chosen ID into `result`, "" for none)
  // Opened by the access gift.
  IdGroupPicker,     // the mail groups' ID picker (modal; the chosen member ID into `result`)
};

// Everything a window of these kinds is built from; each kind uses the fields its constructor takes.
struct TWindowRequest {
  TWindowKind kind = TWindowKind::RoomList;
  owl::TWindow* parent = nullptr;  // the main window for modal dialogs and the supplements
  owl::TTemplateRef templateRef = 0;
  int index = 0;                   // forum slot (lists, log list) or access-title entry (setup dialogs)
  std::string title;               // log list and reader
  std::string path;                // log list and reader: the file shown
  std::string area;                // log list: "MAIL", "NEWS", "PARTY" ...; reader: "EDIT" or "FLASH"
  owl::TListBox* mainList = nullptr;  // room, topic and board lists read the main list; the searches
                                      // work on the list box of the window that opens them
  std::string* result = nullptr;      // log transfer: the chosen folder ("" for none); mail group pickers: the
                                      // group file; ID pickers: the chosen ID (left empty for none)
  std::array<std::int16_t, 5> roomPath{};  // log list: the room in the forum's topic tree ({room, 0, 0, 0, 0})
  int position = 0;  // title and library lists: the row of the room or library in the opener's room list
  int listKind = 0;  // title list: 1 news, 2 conference room, 3 topic board, 4 board, other a further area
  std::vector<std::string> texts;     // link follower: forum code, topic path, area text, numbers
  std::vector<long> offsets;          // reader: where each message begins in `path` (none for the views)
  std::string* answer = nullptr;      // modal choices: where the choice goes ("" when none was made)
};

class TWindowFactory {
 public:
  virtual ~TWindowFactory() = default;
  // A new dialog object for the request (its window not yet created), or null when the program
  // cannot make that window. `settings` and `com` belong to the main window and outlive the dialog.
  virtual std::unique_ptr<owl::TDialog> Make(const TWindowRequest& request, TInitial& settings, TCominit& com) = 0;
};

// The program's factory: each library above the main window adds the makers of its windows.
class TWindowMakers : public TWindowFactory {
 public:
  using TMaker = std::function<std::unique_ptr<owl::TDialog>(const TWindowRequest&, TInitial&, TCominit&)>;
  // The maker for a kind; a later one replaces an earlier one.
  void Add(TWindowKind kind, TMaker maker) { makers_[kind] = std::move(maker); }
  bool Has(TWindowKind kind) const { return makers_.count(kind) != 0; }
  // The kind's maker, or the fallback for kinds without one (null when there is none).
  std::unique_ptr<owl::TDialog> Make(const TWindowRequest& request, TInitial& settings, TCominit& com) override {
    auto it = makers_.find(request.kind);
    if (it != makers_.end()) return it->second(request, settings, com);
    return fallback_ ? fallback_(request, settings, com) : nullptr;
  }
  void SetFallback(TMaker maker) { fallback_ = std::move(maker); }

 private:
  std::map<TWindowKind, TMaker> makers_;
  TMaker fallback_;
};
