// The route search: a message's chain of comments followed back to its root through the current
// log and the month folders, and the readers opened on route lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "browser/route_dialog.h"
#include "browser/route_search.h"
#include "browser_fixture.h"
#include "resources/comment_tree_template.h"
#include "resources/log_list_template.h"
#include "resources/reader_template.h"

namespace {

using browser_test::TBrowserTest;
using testsupport::ReadBytes;
using testsupport::TArea;
using testsupport::TStoreMessage;

class RouteSearchTest : public TBrowserTest {
 protected:
  RouteSearchTest() {
    months_ = {(dir_.path() / "old" / "1996_04").string(), (dir_.path() / "old" / "1996_03").string()};
    settings_.oldlogpath[0] = months_[0];
    settings_.oldlogpath[1] = months_[1];
    // The current log: 30 comments on 20 (last month), 32 on 30; 31 on nothing.
    Room(store_.Root(), "FABC/FABC.M01", {{.number = 30, .commentOn = 20}, {.number = 31}, {.number = 32, .commentOn = 30}});
    // Last month: 20 on 10 (the month before); 21 on nothing.
    Room(months_[0], "FABC/FABC.M01", {{.number = 20, .commentOn = 10}, {.number = 21}});
    Room(months_[1], "FABC/FABC.M01", {{.number = 9}, {.number = 10, .body = "根の本文です。\n最後の行"}});
  }

  // A body in a log tree and its title file, as the log list builds it.
  static std::string Room(const std::string& tree, const std::string& relative, std::vector<TStoreMessage> messages) {
    testsupport::TStoreBuilder store(tree);
    const std::string body = store.WriteMessages(relative, TArea::Mes, std::move(messages));
    std::string title = body;
    title[title.size() - 3] = 'T';
    TMessageIndex index;
    EXPECT_EQ(BuildTitleFile(TTitleFileLocation{"MES", body, title, true}, index).status, TTitleStatus::Ok);
    return body;
  }
  std::vector<std::string> Trees() const { return {store_.Root(), months_[0], months_[1]}; }
  static std::vector<std::uint32_t> Numbers(const std::vector<std::string>& route) {
    std::vector<std::uint32_t> numbers;
    for (const std::string& line : route) numbers.push_back(RouteNumberOf(line));
    return numbers;
  }
  TBroRootDialog* Route() {
    for (owl::TWindow* w : drv_->Windows()) {
      if (auto* r = dynamic_cast<TBroRootDialog*>(w)) return r;
    }
    return nullptr;
  }

  std::vector<std::string> months_;
};

TEST_F(RouteSearchTest, TheRouteFollowsTheCommentsThroughTheMonthFolders) {
  struct TCase {
    const char* behaviour;
    std::uint32_t start;
    std::vector<std::uint32_t> route;
  };
  const std::vector<TCase> cases = {
      {"from the current log into last month and the month before, to the root", 32, {32, 30, 20, 10}},
      {"a message that comments on nothing is a route of one line", 31, {31}},
      {"a start missing from the current log is found in a month folder", 21, {21}},
      {"a route that starts in last month goes on in the month before", 20, {20, 10}},
      {"a message found nowhere gives no route", 99, {}},
  };
  const TRouteRoom room{"MES", "FABC", {1, 0, 0, 0, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    EXPECT_EQ(Numbers(FindRoute(room, Trees(), c.start)), c.route);
  }
  // A month folder without the room's title file is passed over.
  std::filesystem::remove(months_[0] + "/FABC/FABC.T01");
  EXPECT_EQ(Numbers(FindRoute(room, Trees(), 32)), (std::vector<std::uint32_t>{32, 30}));
}

TEST_F(RouteSearchTest, ATopicRoomsRouteReadsItsOwnTitleFilesAndTakesFiveDigitNumbers) {
  Room(store_.Root(), "FABC/SUB03/FABC.M07", {{.number = 39999}, {.number = 40000, .commentOn = 39999}});
  Room(months_[0], "FABC/SUB03/FABC.M07", {{.number = 39000}});
  Room(store_.Root(), "FABC/FABC.M03", {{.number = 40000}});  // room 3 of the forum's own level
  const TRouteRoom room{"MES", "FABC", {3, 7, 0, 0, 0}};
  EXPECT_EQ(Numbers(FindRoute(room, Trees(), 40000)), (std::vector<std::uint32_t>{40000, 39999}));
  EXPECT_EQ(RouteTitlePath(room, "log"), "log/FABC/SUB03/FABC.T07");
  EXPECT_EQ(RouteBodyPath("log/FABC/SUB03/FABC.T07"), "log/FABC/SUB03/FABC.M07");
  EXPECT_EQ(RouteTitlePath(TRouteRoom{"PARTY", "FABC", {}}, "log"), "");
}

TEST_F(RouteSearchTest, CopiesTakeEachMessageFromItsTreeAndStopAtTheLimit) {
  const TRouteRoom room{"MES", "FABC", {1, 0, 0, 0, 0}};
  const std::string reader = dir_ / "work/route.000";
  const TRouteCopy copy = CopyRouteMessages(room, Trees(), {30, 10, 77}, reader, 800);
  ASSERT_TRUE(copy.created);
  ASSERT_EQ(copy.offsets.size(), 2u);  // 77 is nowhere
  const std::string text = ReadBytes(reader);
  EXPECT_EQ(copy.offsets[0], 0);
  EXPECT_EQ(text.compare(0, 6, "00030/"), 0);
  EXPECT_EQ(text.compare(static_cast<std::size_t>(copy.offsets[1]), 6, "00010/"), 0);
  EXPECT_EQ(text.find("00031/"), std::string::npos);  // the next record is not copied
  // The last record of a month's title file goes to the end of its body, lines ended by LF alone.
  EXPECT_TRUE(text.ends_with("根の本文です。\n最後の行\n\n")) << U8(text);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(copy.firstHeader.substr(0, 6), "00030/");

  const TRouteCopy limited = CopyRouteMessages(room, Trees(), {30, 20, 10}, reader, 2);
  EXPECT_EQ(limited.offsets.size(), 2u);
  EXPECT_TRUE(limited.overLimit);
}

TEST_F(RouteSearchTest, TheReaderOpensTheRouteAndEachViewReadsOnlyItsOwnLines) {
  TBroListDialog& list = OpenRoom();
  drv_->SelectRow(list, res::kListBox, 0);  // message 32
  drv_->Click(list, res::kListView);
  TBrowseDialog* reader = Reader();
  ASSERT_NE(reader, nullptr);
  ASSERT_EQ(reader->Fields().number, "32");
  drv_->Click(*reader, res::kReaderRoute);
  TBroRootDialog* route = Route();
  ASSERT_NE(route, nullptr);
  EXPECT_EQ(route->Caption(), "ルート探査");
  EXPECT_FALSE(driver::TDriver::Enabled(*route, res::kTreeMark));
  const std::vector<std::string> lines = Rows(*route, res::kTreeList);
  EXPECT_EQ(Numbers(lines), (std::vector<std::uint32_t>{32, 30, 20, 10}));

  // Two lines from two month folders, then one line: each reader has exactly its own messages.
  drv_->Click(*route, res::kTreeAll);
  drv_->SelectRow(*route, res::kTreeList, 0);
  drv_->SelectRow(*route, res::kTreeList, 1);
  const std::string first = route->ReaderFile();
  drv_->Click(*route, res::kTreeView);
  EXPECT_TRUE(driver::TDriver::Selected(*route, res::kTreeList).empty());
  const std::string firstCopy = ReadBytes(first);
  EXPECT_EQ(firstCopy.compare(0, 6, "00020/"), 0);
  EXPECT_NE(firstCopy.find("00010/"), std::string::npos);
  ASSERT_NE(Reader(), reader);
  EXPECT_EQ(Reader()->Fields().number, "20");

  drv_->SelectRow(*route, res::kTreeList, 0);
  const std::string second = route->ReaderFile();
  EXPECT_NE(second, first);
  drv_->Click(*route, res::kTreeView);
  const std::string secondCopy = ReadBytes(second);
  EXPECT_EQ(secondCopy.compare(0, 6, "00032/"), 0);
  EXPECT_EQ(secondCopy.find("00020/"), std::string::npos);
  EXPECT_EQ(secondCopy.find("00010/"), std::string::npos);

  // Nothing chosen: a question for a choice and no reader.
  drv_->ExpectBox("選んでください");
  drv_->Click(*route, res::kTreeView);

  // The window's reader files go with it, after its readers.
  drv_->Close(*route);
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_FALSE(std::filesystem::exists(second));
}

}  // namespace
