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

 private:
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
  // The room's title file: the patio's when the forum is a patio, else the forum's for this room.
  std::string FetchedTitleFile() const;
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
