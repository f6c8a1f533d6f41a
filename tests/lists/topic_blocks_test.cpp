// The blocks of topic rooms and libraries: the "*TPC" line for paths of one to five levels, the area
// words by kind, the cancellation's topic line, the link fragments and the order of the numbers.
#include <gtest/gtest.h>

#include "lists/topic_blocks.h"
#include "mok/mok_language.h"

namespace {

using lists::TTopicPath;

TEST(TopicBlocksTest, HeadsNameThePathAndTheRoomByKind) {
  struct Case {
    const char* what;
    std::vector<int> levels;
    int kind;
    std::string body, bplus, link;
  };
  const Case cases[] = {
      {"a NetNews room list is written as a conference room", {3, 2}, 6,
       "*GO FABC\n*TPC 3\n*MES 2\n*#", "*GO FABC\n*TPC 3\n*BPL 2\n*DOWN ", "%*GO FABC\n%*TPC 3\n%*MES 2\n%*#"},
      {"one level: an empty *TPC line; the link names the room as it is", {5}, 2,
       "*GO FABC\n*TPC \n*MES 5\n*#", "*GO FABC\n*TPC \n*BPL 5\n*DOWN ", "%*GO FABC\n%*MES 5\n%*#"},
      {"five levels are kept whole", {1, 2, 3, 4, 5}, 3,
       "*GO FABC\n*TPC 1,2,3,4\n*TPB 5\n*#", "*GO FABC\n*TPC 1,2,3,4\n*BPT 5\n*DOWN ",
       "%*GO FABC\n%*TPC 1,2,3,4\n%*TPB 5\n%*#"},
      {"news", {7, 1}, 1, "*GO FABC\n*TPC 7\n*NWS 1\n*#", "*GO FABC\n*TPC 7\n*ETC 1\n*DOWN ",
       "%*GO FABC\n%*TPC 7\n%*NWS 1\n%*#"},
      {"a board", {7, 21}, 4, "*GO FABC\n*TPC 7\n*BUL 21\n*#", "*GO FABC\n*TPC 7\n*BPB 21\n*DOWN ",
       "%*GO FABC\n%*TPC 7\n%*BUL 21\n%*#"},
      {"any other kind", {7, 3}, 5, "*GO FABC\n*TPC 7\n*ETC 3\n*#", "*GO FABC\n*TPC 7\n*ETC 3\n*DOWN ",
       "%*GO FABC\n%*TPC 7\n%*ETC 3\n%*#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TTopicPath path{c.levels};
    EXPECT_EQ(lists::TopicBodyHeader("FABC", c.kind, path), c.body);
    EXPECT_EQ(lists::TopicBPlusHeader("FABC", c.kind, path), c.bplus);
    EXPECT_EQ(lists::TopicLinkHeader("FABC", c.kind, path), c.link);
  }
}

TEST(TopicBlocksTest, CancellationsOrdersAndLibraryBlocks) {
  // The cancellation names the folder levels only when there are some; no numbers, no block.
  EXPECT_EQ(lists::TopicCancelBlock("FABC", 6, TTopicPath{{3, 2}}, {12, 10}),
            "*DELTITLE\nFABC\nTPC 3\nMES 2\n修正します\n12\n10\n*END\n");
  EXPECT_EQ(lists::TopicCancelBlock("FABC", 4, TTopicPath{{5}}, {7}), "*DELTITLE\nFABC\nBUL 5\n修正します\n7\n*END\n");
  EXPECT_EQ(lists::TopicCancelBlock("FABC", 2, TTopicPath{{3, 2}}, {}), "");

  // A conference room reserves from the bottom up, every other kind (a NetNews room too) top down.
  EXPECT_EQ(lists::TopicBodyOrder({5, 4, 3}, 2), (std::vector<std::uint32_t>{3, 4, 5}));
  EXPECT_EQ(lists::TopicBodyOrder({5, 4, 3}, 6), (std::vector<std::uint32_t>{5, 4, 3}));

  const TTopicPath library{{3, 12, 5}};
  EXPECT_EQ(lists::TopicDownloadBlock("FABC", library, 7, "TOOL.LZH"),
            "*GO FABC\n*TPC 3,12\n*LIB 5\n*DOWN PROT:BPL\n7\nTOOL.LZH\n");
  EXPECT_EQ(lists::TopicSupplementBlock("FABC", TTopicPath{{5}}, 7, "TOOL.LZH"),
            "*GO FABC\n*TPC \n*LIB 5\n*HOSOKU\n7\nTOOL.LZH\n");
  // The link quotes the line without its mark column, and its fragment passes the reader's checks
  // for quoted reservations.
  const std::string link = lists::TopicLibraryLinkBlock("　   7 ABC01234 データ", "FABC", library, 7, "TOOL.LZH");
  EXPECT_EQ(link, "%   7 ABC01234 データ\n%*GO FABC\n%*TPC 3,12\n%*LIB 5\n%*DOWN PROT:BPL\n%7\n%TOOL.LZH\n\n");
  std::vector<std::string> quoted;
  for (std::size_t start = 0, end; (end = link.find('\n', start)) != std::string::npos; start = end + 1)
    if (end > start) quoted.push_back(link.substr(start + 1, end - start - 1));  // without the "%"
  EXPECT_EQ(mok::FetchBlockLines(quoted).size(), 6u);

  // Paths: levels 1-99, one to five of them.
  EXPECT_TRUE((TTopicPath{{1, 99}}.Valid()));
  EXPECT_FALSE((TTopicPath{{3, 150}}.Valid()));
  EXPECT_FALSE(TTopicPath{}.Valid());
  Layer six;
  for (std::int16_t n = 1; n <= 6; ++n) six.Push(n);  // the sixth does not fit
  EXPECT_EQ(TTopicPath::FromLayer(six).levels, (std::vector<int>{1, 2, 3, 4, 5}));
}

}  // namespace
