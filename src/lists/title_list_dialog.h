// TTitleDialog: the title list of one room, board or area of a forum. The member picks out and
// edits the captured listing, selects whole threads, and reserves message bodies, B-Plus downloads,
// cancellations of own messages and link fragments.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dll/id_show_dialog.h"
#include "dll/mok_dialog.h"
#include "lists/title_reservations.h"
#include "patrol/wait_cursor.h"
#include "platform/owl/controls.h"
#include "store/log_index_reader.h"

class TInitial;

class TTitleDialog : public TMokDialog {
 public:
  // `rooms` is the opener's room reader: its slots and search pattern are copied. `position` is the
  // room's row in the opener's list, `label` that row's text (the caption; its "(n)" is the unread
  // count), `kind` 1 news, 2 conference room, 3 topic board, 4 board, other a further area.
  TTitleDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, const TMesInit& rooms,
               int forumIndex, int position, std::string label, int kind);
  ~TTitleDialog() override;

  void SetupWindow() override;

  // ---- reservations (title_list_reservations.cpp) ----
  void ReserveBodies();   // 記事取得
  void ReserveBPlus();    // B-Plus予約
  void ReserveLink();     // リンク
  void ReserveCancel();   // 発言取消予約

  // ---- the listing (title_list_dialog.cpp) ----
  void ShowAgain();       // 再表示: the listing again, the selection kept
  void KeepSelected();    // 抽出: only the selected titles
  void ShowNewest();      // 最新: the room's unread titles
  void DeleteSelected();  // 削除
  void WriteTitleList();  // 更新: the list back into the listing file
  void ClearSelection();  // 選択取消
  void ToggleSelectAll(); // 全記事選択
  void EvSelChange();

  // ---- selections and searches (title_list_searches.cpp) ----
  void SelectRoots();     // 発言元
  void SelectThread();    // ｺﾒﾝﾄ検索
  void SelectFetched();   // 既読記事: the titles whose body is in the log
  void SearchId();        // ID検索
  void SearchText();      // 文字検索

  const TMesInit& RoomReader() const { return rooms_; }
  const lists::TTitleRoom& Room() const { return room_; }
  // The listing's entries the list does not show (more than 800), kept by 更新.
  const std::vector<std::string>& HiddenEntries() const { return hidden_; }
  TIdShowDialog* IdWindow() const { return idWindow_.get(); }

  DECLARE_RESPONSE_TABLE(TTitleDialog);

 protected:
  // What a title list of a room elsewhere (a room inside a forum's topic areas) does its own way;
  // each default is this room's.
  // The buttons and menu items a kind of list does without.
  virtual void ApplyKind();
  // The first fill of the list from the listing; sets fileOrder_.
  virtual TMesStatus LoadTitles(TListSink& sink);
  // The heads of the body, B-Plus and link blocks, and the order the selected numbers take.
  virtual std::string BodyHeader() const;
  virtual std::string BPlusHeader() const;
  virtual std::string LinkHeader() const;
  virtual std::vector<std::uint32_t> BodyOrder(std::vector<std::uint32_t> topDown) const;
  // The cancellation block of the member's own messages ("" for none).
  virtual std::string CancelBlock(const std::vector<std::uint32_t>& numbers) const;
  // The room's title file (最新), with the patio's as the fallback.
  virtual std::string RoomTitleFile() const;
  // The title file whose bodies 既読記事 selects: the patio's when the forum is a patio, else the room's.
  virtual std::string FetchedTitleFile() const;

  // The menu of the window.
  void InstallMenu();
  // Keeps the listing's entries the list could not show, and tells the member about it.
  void KeepHiddenEntries(TMesStatus status, TWaitCursor& wait);

  std::vector<std::string> Lines() const;
  std::vector<int> SelectedRows() const;
  std::vector<std::uint32_t> SelectedNumbers() const;
  // Clears the list and shows `entries` (file order) as the first fill does: newest first, or in
  // file order for board listings.
  void ShowEntries(const std::vector<std::string>& entries);
  // The listing's entries, split into hidden and shown; nullopt when it cannot be read.
  std::optional<std::vector<std::string>> ReadShown();
  // The reservation checks shared by bodies, B-Plus and links: the numbers, or nothing when the
  // member was told why not (too many lines, no usable room) or nothing is selected.
  std::optional<std::vector<std::uint32_t>> ReservableNumbers();
  const std::string& ForumCode() const { return code_; }

  TInitial& settings_;
  TMesInit rooms_;
  owl::TListBox list_;
  std::unique_ptr<TIdShowDialog> idWindow_;
  int forumIndex_;
  int position_;
  int kind_;
  std::string label_;
  std::string code_;
  lists::TTitleRoom room_;
  bool fileOrder_ = false;  // the listing shows in file order (boards), else newest first
  int selectAll_ = 1;
  int lastSelCount_ = 0;
  std::vector<std::string> hidden_;
};
