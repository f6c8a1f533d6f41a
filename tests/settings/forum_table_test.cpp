// The settings' side of the forum table: the access-title list built from the forum, HP and patio
// tables, and the day number of fetch dates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "settings/initial.h"

namespace {

std::string Padded(std::string_view head, std::string_view code) {
  std::string s(head);
  s.append(46 - s.size(), ' ');
  return s + std::string(code);
}

TEST(ForumTableTest, NewTitleListsForumsThenAreaTablesNotInTheForumTable) {
  auto ini = std::make_unique<TInitial>();
  const char* const codes[] = {"mail", "FA", "mailid03", "prof", "flash", "opening", "bbs", "sdl"};
  for (std::size_t i = 0; i < std::size(codes); ++i) ini->forums[i].code = codes[i];
  ini->forums[1].title = "Ａ";
  ini->forums[1].forumGroup = 3;
  ini->forums[7].title = "送信簿";
  ini->hp[0].code = "HP9";
  ini->patio[0].code = "PT9";
  ini->patio[1].code = "FA";  // already in the table
  ini->NewTitle();

  const auto& a = ini->accessTitles;
  EXPECT_EQ(a[0].code, "FA");
  EXPECT_EQ(a[0].label, "Ａ");
  EXPECT_EQ(a[0].group, 3);
  EXPECT_EQ(a[1].code, "sdl");  // from the forum table, so not added again
  EXPECT_EQ(a[2].label, Padded("ホームパーティ　", "HP9"));
  EXPECT_EQ(a[3].label, Padded("ホームパティオ　", "PT9"));
  EXPECT_EQ(a[4].label, "課金情報");
  EXPECT_EQ(a[4].group, 0);
  std::vector<std::string> listed;
  for (const TAccessTitle& t : a)
    if (!t.code.empty()) listed.push_back(t.code);
  // Mail, profile, flash news, the opening message and the board area never enter the patrol list.
  EXPECT_EQ(listed, (std::vector<std::string>{"FA", "sdl", "HP9", "PT9", "bill", "news", "clip1", "clip2", "clip3"}));
}

TEST(ForumTableTest, DayNumberCountsWholeDaysInJapanTime) {
  EXPECT_EQ(TInitial::DayNumber(0), 31822u);
  EXPECT_EQ(TInitial::DayNumber(820422000), 41318u);      // 1996-01-01 00:00 JST
  EXPECT_EQ(TInitial::DayNumber(820422000 - 1), 41317u);  // one second before
}

}  // namespace
