// A forum with topic areas three levels deep, as a patrol leaves its captured pages:
//   FTOP.frm              the topics 01.ニュース, 02.趣味, 03.案内
//   FTOP/FTOP.r01         a news list (a leaf: the topic's own title listing), its body FTOP.M01
//   FTOP/FTOP.r02         a menu: 01.音楽 and 02.映画 side by side, 03.休止 (no page)
//   FTOP/FTOP.r03         a plain text without entries
//   FTOP/SUB02/FTOP.r01   a room list: 1 クラシック, 2 ジャズ (both with titles and bodies), 3 閉鎖
//   FTOP/SUB02/FTOP.r02   a topic board (a leaf), its body FTOP/SUB02/FTOP.M02
//   FTOP/SUB02/SUB01/     the rooms 2,1,1 (three messages) and 2,1,2 (one message)
#pragma once

#include <string>
#include <vector>

#include "store/log_store.h"
#include "support/store_builder.h"

namespace testsupport {

inline constexpr const char* kTopicForum = "FTOP";

inline void BuildTopicForum(TStoreBuilder& store) {
  TForumBuilder forum = store.Topic(kTopicForum, {{1, "ニュース"}, {2, "趣味"}, {3, "案内"}});
  const auto titles = [](int count) {
    std::vector<TStoreMessage> messages(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) messages[static_cast<std::size_t>(i)].subject = "件名" + std::to_string(i + 1);
    return messages;
  };
  std::vector<std::string> news = {"ニュース", std::string(logstore::kNewsListHeader)};
  for (int n = 1; n <= 2; ++n) news.push_back(TitleListLine({.number = n, .subject = "ニュース" + std::to_string(n)}));
  forum.SubTitleList({}, 1, news);
  store.WriteMessages("FTOP/FTOP.M01", TArea::News, titles(2));
  forum.SubTitleList({}, 2, {"趣味のコーナー", "01.音楽      02.映画", "03.休止", "", "FORUM>"});
  forum.SubTitleList({}, 3, {"ご案内", "ここはご案内のページです。", "FORUM>"});
  forum.SubTitleList({2}, 1,
                     {"音楽", std::string(logstore::kRoomListHeader), RoomListRow(1, "クラシック"),
                      RoomListRow(2, "ジャズ"), RoomListRow(3, "閉鎖"), "", "FORUM>"});
  std::vector<std::string> board = {"映画", std::string(logstore::kTopicBoardHeader)};
  board.push_back(TitleListLine({.number = 1, .subject = "映画の話"}));
  forum.SubTitleList({2}, 2, board);
  store.WriteMessages("FTOP/SUB02/FTOP.M02", TArea::Tpb, titles(1));
  forum.SubMessages({2, 1}, 1, titles(3), TArea::Mes);
  forum.SubMessages({2, 1}, 2, titles(1), TArea::Mes);
}

}  // namespace testsupport
