// The rows of a forum's patrol list: its rooms from the forum menu file, or its libraries from the
// library list file, each row with the room or library it stands for.
#pragma once

#include <string>
#include <vector>

namespace patrollist {

// Index of a row's room or library in a forum's room sets: 0-19 for room or library 1-20, 20 for
// the board.
inline constexpr int kBoardIndex = 20;
inline constexpr int kMaxNumbered = 20;

struct TRow {
  std::string text;
  int index = 0;
  friend bool operator==(const TRow&, const TRow&) = default;
};

// The rows under the last room-list head of the menu file ("番号　発言 (未読) 　最新　　会議室名"):
// each line whose first two characters give a room number becomes a row, up to the first line that
// gives 0; rooms outside 1-20 are left out, and at most 20 rows are taken. Then the row "掲示板"
// for the board. Without the file: "会議室  1" .. "会議室  20" and "掲示板".
//   {"head", " 1      12 (   3) 96/05/07 雑談", " 5 ...", ""} -> {" 1 ...", 0}, {" 5 ...", 4}, {"掲示板", 20}
std::vector<TRow> RoomRows(const std::string& menuPath);
// The same under the library-list head ("番号　総数　登録済　最新　　ライブラリ名") of the library
// list file: a row's number is its first four characters, or the three after a leading "*". No
// board row. Without the file: "ライブラリ  1" .. "ライブラリ  20".
std::vector<TRow> LibraryRows(const std::string& libPath);

}  // namespace patrollist
