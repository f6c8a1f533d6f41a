// TTopicListDialog: the room list of a forum whose entry page leads into topic areas. The member
// walks down the captured menu pages of the areas, five levels deep, and opens the rooms, boards or
// libraries found at the bottom as a title list, a log, a plain text or a library list.
#pragma once

#include <string>

#include "lists/room_list_dialog.h"
#include "lists/topic_pages.h"
#include "store/layer.h"

class TTopicListDialog : public TMesDialog {
 public:
  // As the room list: `mainList` is the main window's list (not owned; may be null); `factory` and
  // `com` open the log browser and the reader (not owned; may be null).
  TTopicListDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, owl::TListBox* mainList,
                   int forumIndex, TWindowFactory* factory = nullptr, TCominit* com = nullptr);

  void SetupWindow() override;

  void PickEntry();                  // a row picked: one level down, or the room opened
  void Back();                       // 終了: one level up; at the top the window closes
  void ToggleViewer(unsigned code);  // &Viewer
  void MarkEntriesRead();            // 既読処理
  void ShowNewEntries();             // 最新
  void ShowAllEntries();             // 全表示

  // The levels walked down (their numbers and texts), the kind of the page shown and its flags.
  const Layer& Path() const { return stack_; }
  int Depth() const { return static_cast<int>(stack_.Count()); }
  int PageKind() const { return pageKind_; }
  bool InTopic() const { return inTopic_; }
  bool NetNews() const { return netNews_; }

  DECLARE_RESPONSE_TABLE(TTopicListDialog);

 private:
  // What showing a page came to.
  enum class TPageShown { Shown, Leaf, PlainText, Missing };

  // The forum's topics (the set-up's fill and the way back to the top).
  void FillTopics();
  // Reads the page of the current depth; shows it in the list when it is a menu, a room or a library
  // list (the room table becomes its entries). `leafKind` receives the kind of a leaf.
  TPageShown ShowPage(const std::string& caption, int& leafKind);
  // Lists the page's rooms by the viewer switch: logs (the new ones only with `newOnly`) or listings.
  void FillPageRooms(bool newOnly);
  // The slot shown at list row `row`, -1 when none is.
  int SlotAtRow(int row) const;
  // The next level's page of slot `slot` in the folder of the current depth.
  bool HasNextPage(int slot) const;
  void OpenRoom(int slot, const std::string& text);
  void OpenLeaf(int kind, const std::string& body, const std::string& text);
  void OpenLog(const std::string& body, const std::string& text, int kind);
  std::string CurrentFolder() const;
  std::string ForumTitle() const;

  lists::TPagePrompts prompts_;
  Layer stack_;
  bool inTopic_ = false;
  bool netNews_ = false;
  int pageKind_ = lists::kPageMenu;
};
