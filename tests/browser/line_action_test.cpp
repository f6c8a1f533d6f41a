// Line actions of the reader: "%" runs offered for the MOK file, links opening the link follower.
#include "browser/line_action.h"

#include <gtest/gtest.h>

#include "support/sjis_file.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TTempDir;

// Runs RunLineAction on short messages, with a host that records what it is asked instead of
// showing windows. The function gets the display lines, the selected rows and the folder of the
// MOK file; it returns a result code and reports to the host on the way. The tests compare the
// code with the host's records and the file's contents, so both the decision and its effects are
// checked.
struct TFakeHost : TLineActionHost {
  // What the member replies when the lines are offered; true unless a test changes it.
  bool answer = true;
  std::vector<int> deselected;
  std::vector<std::vector<std::string>> asked;
  std::vector<TLinkRecord> opened;
  void DeselectLine(int index) override { deselected.push_back(index); }
  bool ConfirmMokLines(const std::vector<std::string>& lines) override {
    asked.push_back(lines);
    return answer;
  }
  void OpenLinkFollower(const TLinkRecord& link) override { opened.push_back(link); }
};

// One run from index 1 to 7, closed in by ordinary text at both ends.
const std::vector<std::string> kMessage = {
    "リンクです。", "%*GO FABC", "%*MES 3", "%*#12,15", "%*GO FXYZ", "%*TPC 2,3", "%*MES 4", "%*#1", "以上",
};

TEST(RunLineAction, ARunPickedFromItsMiddleOffersAllItsLinesInOrder) {
  TTempDir dir;
  TFakeHost host;
  std::vector<std::string> lines = {"前", "%*GO FABC", "%*MES 3", "%*#12,15", "%*GO FDEF", "%*ETC 5", "後"};
  lines[5] = "%*ETC 5";
  // Goes in before the closing text, so the run covers indexes 1 to 6.
  lines.insert(lines.begin() + 6, "%*#7");
  // Row 3 is inside the run, which is followed up and down until a line without the percent sign.
  EXPECT_EQ(RunLineAction(lines, {3}, dir.path().string(), host), TLineAction::MokAdded);
  EXPECT_EQ(host.deselected, (std::vector<int>{3}));
  // The leading percent sign is dropped, both in the offer and in the file.
  const std::vector<std::string> offered = {"*GO FABC", "*MES 3", "*#12,15", "*GO FDEF", "*ETC 5", "*#7"};
  ASSERT_EQ(host.asked.size(), 1u);
  EXPECT_EQ(host.asked[0], offered);
  EXPECT_EQ(ReadBytes(dir / "mok"), "*GO FABC\r\n*MES 3\r\n*#12,15\r\n*GO FDEF\r\n*ETC 5\r\n*#7\r\n");

  // A fresh folder, so that the lines accepted above cannot be taken for lines written after a
  // refusal.
  TTempDir other;
  host.answer = false;
  EXPECT_EQ(RunLineAction(kMessage, {2}, other.path().string(), host), TLineAction::MokDeclined);
  EXPECT_EQ(ReadBytes(other.path() / "mok"), "");
  EXPECT_EQ(RunLineAction(kMessage, {2, 3}, other.path().string(), host), TLineAction::None);  // two lines selected
}

// Both lines start with a percent sign, but neither opens a fetch block, so the host is not even
// asked.
TEST(RunLineAction, ARunWithoutFetchBlocksOffersNothing) {
  TTempDir dir;
  TFakeHost host;
  EXPECT_EQ(RunLineAction({"%*SETFUZAI", "%本文"}, {0}, dir.path().string(), host), TLineAction::NoInstructions);
  EXPECT_TRUE(host.asked.empty());
}

// The folder itself does not exist, so the file cannot be created in it although the host agrees.
TEST(RunLineAction, MokFileThatCannotBeOpenedIsReported) {
  TTempDir dir;
  TFakeHost host;
  EXPECT_EQ(RunLineAction(kMessage, {1}, dir / "missing", host), TLineAction::MokFailed);
}

// Three parts are forum, area and numbers, with the topic path left empty; four parts put the
// topic second, and "TPC 2,3" is passed on as "2,3". A link broken across lines is joined without
// a separator: "BUL" and " 3" give "BUL 3".
TEST(RunLineAction, LinksOpenTheFollowerWhenWholeAndChecked) {
  struct {
    const char* why;
    std::vector<std::string> lines;
    TLineAction result;
    TLinkRecord link;
  } cases[] = {
      {"room link", {"見てください {\\FABC\\MES 7\\123} です"}, TLineAction::LinkOpened, {"FABC", "", "MES 7", "123"}},
      {"topic link", {"{\\FABC\\TPC 2,3\\MES 4\\12,15}"}, TLineAction::LinkOpened, {"FABC", "2,3", "MES 4", "12,15"}},
      {"split over two display lines", {"参照 {\\FABC\\BUL", " 3\\45}"}, TLineAction::LinkOpened,
       {"FABC", "", "BUL 3", "45"}},
      {"truncated", {"参照 {\\FABC\\MES 7\\12"}, TLineAction::LinkIncomplete, {}},
      {"too few parts", {"{\\FABC\\MES 7}"}, TLineAction::LinkIncomplete, {}},
      {"forum code with a folder part", {"{\\..\\MES 7\\1}"}, TLineAction::LinkRefused, {}},
      {"forum code longer than 8", {"{\\ABCDEFGHI\\MES 7\\1}"}, TLineAction::LinkRefused, {}},
      {"room out of range", {"{\\FABC\\MES 99\\1}"}, TLineAction::LinkRefused, {}},
      {"number that is not a number", {"{\\FABC\\MES 7\\x}"}, TLineAction::LinkRefused, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TFakeHost host;
    EXPECT_EQ(RunLineAction(c.lines, {0}, ".", host), c.result);
    // The line is deselected even when its link is refused or incomplete.
    EXPECT_EQ(host.deselected, (std::vector<int>{0}));
    // Only an accepted link reaches the follower; the other results must leave the record empty.
    ASSERT_EQ(host.opened.size(), c.result == TLineAction::LinkOpened ? 1u : 0u);
    if (!host.opened.empty()) {
      EXPECT_EQ(host.opened[0].forumCode, c.link.forumCode);
      EXPECT_EQ(host.opened[0].topicPath, c.link.topicPath);
      EXPECT_EQ(host.opened[0].areaText, c.link.areaText);
      EXPECT_EQ(host.opened[0].numbers, c.link.numbers);
    }
  }
  TFakeHost host;
  EXPECT_EQ(RunLineAction({"ただの行"}, {0}, ".", host), TLineAction::None);
  EXPECT_TRUE(host.deselected.empty());
}

}  // namespace
