// TMesDialog: the room list of one forum (or, while the main list shows libraries, its libraries).
// It opens what the member picks: a room's title list or log, the forum's opening message or
// announcements, a library's file list, or a post reservation; and it keeps the read marks of the
// forum's body files (the stamps) in step with the unread positions.
#pragma once

#include <memory>
#include <string>

#include "dll/mok_dialog.h"
#include "dll/window_list.h"
#include "lists/forum_stamps.h"
#include "platform/owl/controls.h"
#include "store/log_index_reader.h"

class TInitial;
class TCominit;
class TWindowFactory;

class TMesDialog : public TMokDialog {
 public:
  // `mainList` is the main window's list, refilled by 既読処理 (not owned; may be null). `factory`
  // and `com` open the windows of other libraries (the log browser, the reader, the supplement
  // windows); not owned, may be null (those windows then do not open).
  TMesDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, owl::TListBox* mainList,
             int forumIndex, TWindowFactory* factory = nullptr, TCominit* com = nullptr);
  ~TMesDialog() override;

  void SetupWindow() override;

  // The rebuild of one forum's room registration (usable without a window): the stamps of its body
  // files, and its title-room and library-room flags from the files found. The caller saves.
  void ResetForumStamps(int forumIndex);

  void Pick();          // a row picked in the list
  void ViewerToggled(unsigned code);
  void MarkRead();      // 既読処理
  void ShowNewRooms();  // 最新
  void ShowAllRooms();  // 全表示
  void CmClose();       // 終了

  const TMesInit& RoomReader() const { return rooms_; }
  const lists::TForumStamps& Stamps() const { return stamps_; }
  TWindowRegist& ChildWindows() { return *childWindows_; }

  DECLARE_RESPONSE_TABLE(TMesDialog);

 protected:
  // 既読処理 on the body files `pattern` finds (a DOS wildcard), then the list closes.
  void MarkReadBy(const std::string& pattern);

  enum class TFill { Viewer, NewOnly, AllLogs };
  // Refills the list: rooms with a log (all, or the new ones only), or with 117 clear the rooms with
  // a title listing and the two extra entries.
  void FillRooms(TFill fill);
  void FillLibraries();
  bool IsNewRoom(int slot) const;
  void StoreBrowserChoice();
  // Sets the reader's code and own-folder flag for forum slot `index`.
  void AimReader(int index);
  void ReservePost(int row, const std::string& line);
  void OpenRoomLog(int slot, const std::string& line);
  void OpenReaderView(const std::string& title, const std::string& path);
  void OpenTitleList(int row, const std::string& line);
  void OpenLibrary(int row, const std::string& line);
  void RebuildUnreadMainList();
  const std::string& Code() const { return rooms_.code; }

  TInitial& settings_;
  TMesInit rooms_;
  owl::TListBox* mainList_;
  owl::TListBox list_;
  std::unique_ptr<TWindowRegist> childWindows_;
  lists::TForumStamps stamps_;
  TWindowFactory* factory_;
  TCominit* com_;
  int forumIndex_;
  bool libraryView_;
};
