// Working on a log from its list: keeping and deleting lines, writing the body anew, moving
// messages into another log tree, and the cancellation of the member's own messages.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/program_windows.h"
#include "browser_fixture.h"
#include "dll/communication_settings.h"
#include "resources/log_archive_templates.h"
#include "resources/log_list_template.h"

namespace {

using browser_test::TBrowserTest;
using testsupport::ReadBytes;
using testsupport::TStoreMessage;

// The text with CR LF turned into LF.
std::string Lf(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

class LogEditTest : public TBrowserTest {
 protected:
  LogEditTest() : com_(settings_) { app::AddProgramWindows(makers_); }

  // A list that opens the other libraries' windows (the transfer's target) through the factory.
  TBroListDialog& OpenWithFactory(std::string area, std::string body, TRoomPath path) {
    lists_.push_back(std::make_unique<TBroListDialog>("DIALOG_28", settings_,
                                                      TLogListArgs{0, path, "一覧", std::move(body), std::move(area)},
                                                      TWindowOpener{&makers_, &com_}));
    EXPECT_TRUE(lists_.back()->Create());
    drv_->RunUntilIdle();
    return *lists_.back();
  }
  void Select(TBroListDialog& list, std::initializer_list<int> rows) {
    for (int row : rows) drv_->SelectRow(list, res::kListBox, row);
  }
  // The body's messages by the list's index, in body order (the bytes as captured).
  static std::vector<std::string> Messages(const TBroListDialog& list, const std::string& body) {
    const TMessageIndex& index = list.Index();
    std::vector<std::string> messages;
    for (int k = 0; k < index.count; ++k) {
      const auto from = static_cast<std::size_t>(index.offsets[static_cast<std::size_t>(k)]);
      const auto to = static_cast<std::size_t>(index.offsets[static_cast<std::size_t>(k) + 1]);
      messages.push_back(body.substr(from, to - from));
    }
    return messages;
  }
  static std::string Joined(const std::vector<std::string>& messages, const std::vector<int>& which) {
    std::string text;
    for (int k : which) text += messages[static_cast<std::size_t>(k)];
    return Lf(text);
  }
  // Chooses row `row` of the transfer's target dialog and answers its question.
  void ChooseTarget(int row, int answer = owl::IDYES) {
    drv_->ExpectModal(std::nullopt, [this, row](owl::TDialog& d) { drv_->SelectRow(d, res::kLogTransList, row); });
    drv_->ExpectBox("転送", answer);
  }

  TWindowMakers makers_;
  TCominit com_;
};

TEST_F(LogEditTest, UpdateWritesTheListedMessagesAndKeepsTheOldBodyAsBackup) {
  struct TCase {
    const char* behaviour;
    std::vector<int> selectRows;  // rows chosen before the command (newest first: row 0 is message 5)
    int command;                  // 抽出 or 削除
    std::vector<int> left;        // records (oldest first) the new body holds
  };
  const std::vector<TCase> cases = {
      {"抽出 with nothing selected empties the body", {}, res::kListKeep, {}},
      {"抽出 keeps the selected messages, oldest first", {0, 3}, res::kListKeep, {1, 4}},
      {"削除 of three lines leaves the other two", {0, 2, 3}, res::kListDelete, {0, 3}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    std::filesystem::remove_all(store_.Path("FABC"));
    store_.Forum("FABC", "フォーラム").Room(1, "雑談").Messages(1, 5);
    const std::string path = store_.Path("FABC/FABC.M01");
    const std::string old = ReadBytes(path);
    TBroListDialog& list = OpenRoom();
    const std::vector<std::string> messages = Messages(list, old);
    for (int row : c.selectRows) drv_->SelectRow(list, res::kListBox, row);
    drv_->Click(list, c.command);
    EXPECT_EQ(ReadBytes(path), old);  // only the list changed
    drv_->ExpectBox("更新", owl::IDYES);
    drv_->Click(list, res::kListUpdate);
    EXPECT_FALSE(list.IsWindow());  // done: the list closes
    EXPECT_EQ(ReadBytes(path), Joined(messages, c.left));
    EXPECT_EQ(ReadBytes(path + ".BAK"), old);

    // The next opening indexes the new body (its title file rebuilt from the first changed record).
    TBroListDialog& again = OpenRoom();
    EXPECT_EQ(static_cast<std::size_t>(again.Index().count), c.left.size());
    EXPECT_EQ(Rows(again, res::kListBox).size(), c.left.size());
    const std::string now = ReadBytes(path);
    for (int k = 0; k < again.Index().count; ++k) {
      const std::string header = Rows(again, res::kListBox)[static_cast<std::size_t>(again.Index().count - 1 - k)].substr(2);
      EXPECT_EQ(now.compare(static_cast<std::size_t>(again.Index().offsets[static_cast<std::size_t>(k)]), header.size(), header), 0);
    }
    again.CloseWindow(owl::IDCANCEL);
  }
}

TEST_F(LogEditTest, DeletedLinesStayInTheBodyUnlessTheMemberUpdates) {
  store_.Forum("FABC", "フォーラム").Room(1, "雑談").Messages(1, 4);
  const std::string path = store_.Path("FABC/FABC.M01");
  const std::string old = ReadBytes(path);
  TBroListDialog& list = OpenRoom();
  Select(list, {0, 1});
  drv_->Click(list, res::kListDelete);
  EXPECT_EQ(Rows(list, res::kListBox).size(), 2u);
  drv_->ExpectBox("更新", owl::IDNO);  // 更新 answered No: nothing happens
  drv_->Click(list, res::kListUpdate);
  EXPECT_TRUE(list.IsWindow());
  drv_->Click(list, res::kListQuit);
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_FALSE(std::filesystem::exists(path + ".BAK"));
}

TEST_F(LogEditTest, ABodyThatNoLongerMatchesTheListIsNotRewritten) {
  store_.Forum("FABC", "フォーラム").Room(1, "雑談").Messages(1, 3);
  const std::string path = store_.Path("FABC/FABC.M01");
  TBroListDialog& list = OpenRoom();
  // Another program changed a header since the list was built.
  std::string changed = ReadBytes(path);
  const std::size_t second = static_cast<std::size_t>(list.Index().offsets[1]);
  changed[second + 12] = 'X';
  testsupport::WriteBytes(path, changed);
  Select(list, {0});
  drv_->Click(list, res::kListDelete);
  drv_->ExpectBox("更新", owl::IDYES);
  drv_->ExpectBox("書き換えていません");
  drv_->Click(list, res::kListUpdate);
  EXPECT_EQ(drv_->Boxes().back().flags, win::MB_OK | win::MB_ICONHAND);
  EXPECT_TRUE(list.IsWindow());  // the member's choice of lines is still there
  EXPECT_EQ(Rows(list, res::kListBox).size(), 2u);
  EXPECT_EQ(ReadBytes(path), changed);
}

TEST_F(LogEditTest, TransferMovesTheChosenMessagesAndKeepsEveryOtherOne) {
  store_.Forum("FABC", "フォーラム").Room(1, "雑談").Messages(1, 5);
  const std::string month = (dir_.path() / "old" / "1996_04").string();
  settings_.oldlogpath[0] = month;
  settings_.oldlogname[0] = "&4:4月";
  const std::string path = store_.Path("FABC/FABC.M01");
  const std::string old = ReadBytes(path);
  // The room list names a body with a lower-case extension; the files made keep the stored name.
  TBroListDialog& list = OpenWithFactory("MES", store_.Path("FABC/FABC.m01"), {1, 0, 0, 0, 0});
  const std::vector<std::string> messages = Messages(list, old);
  Select(list, {4});
  drv_->Click(list, res::kListDelete);  // message 1 leaves the list but not the log
  Select(list, {0, 2});                 // messages 5 and 3
  ChooseTarget(1);
  drv_->Menu(list, res::kListTransfer);
  EXPECT_EQ(ReadBytes(month + "/FABC/FABC.M01"), Joined(messages, {2, 4}));
  EXPECT_EQ(ReadBytes(path), Joined(messages, {0, 1, 3}));
  EXPECT_EQ(ReadBytes(path + ".BAK"), old);
  // The list shows the log as it is now, with offsets into the new body.
  EXPECT_EQ(list.Index().count, 3);
  EXPECT_EQ(Rows(list, res::kListBox).size(), 3u);
  EXPECT_EQ(list.Index().offsets[1], static_cast<long>(Lf(messages[0]).size()));

  // A second transfer appends after what the month already holds.
  Select(list, {0});  // message 4
  ChooseTarget(1);
  drv_->Menu(list, res::kListTransfer);
  EXPECT_EQ(ReadBytes(month + "/FABC/FABC.M01"), Joined(messages, {2, 4, 3}));
}

TEST_F(LogEditTest, ATransferOntoTheLogItselfOrAnsweredNoChangesNothing) {
  store_.Forum("FABC", "フォーラム").Room(1, "雑談").Messages(1, 3);
  const std::string path = store_.Path("FABC/FABC.M01");
  const std::string old = ReadBytes(path);
  settings_.oldlogpath[0] = (dir_.path() / "old" / "1996_04").string();
  TBroListDialog& list = OpenWithFactory("MES", path, {1, 0, 0, 0, 0});
  Select(list, {0});
  ChooseTarget(0);  // 最新ログ: the tree the list shows
  drv_->ExpectBox("同じ");
  drv_->Menu(list, res::kListTransfer);
  ChooseTarget(1, owl::IDNO);
  drv_->Menu(list, res::kListTransfer);
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_FALSE(std::filesystem::exists(path + ".BAK"));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "old" / "1996_04" / "FABC" / "FABC.M01"));
  EXPECT_EQ(Rows(list, res::kListBox).size(), 3u);
}

TEST_F(LogEditTest, ATopicMessageMovesIntoTheSameTopicFoldersOfTheChosenTree) {
  const std::string path = store_.WriteMessages("FTOP/SUB03/FTOP.M07", testsupport::TArea::Mes, {{}, {}});
  settings_.forums[0].code = "FTOP";
  const std::string old = ReadBytes(path);
  const std::string month = (dir_.path() / "old" / "1996_04").string();
  settings_.oldlogpath[0] = month;
  TBroListDialog& list = OpenWithFactory("MES", path, {3, 7, 0, 0, 0});
  const std::vector<std::string> messages = Messages(list, old);
  Select(list, {0});
  ChooseTarget(1);
  drv_->Menu(list, res::kListTransfer);
  EXPECT_EQ(ReadBytes(month + "/FTOP/SUB03/FTOP.M07"), Joined(messages, {1}));
  EXPECT_FALSE(std::filesystem::exists(month + "/FTOP/FTOP.M07"));
  EXPECT_EQ(ReadBytes(path), Joined(messages, {0}));
}

TEST_F(LogEditTest, CancellationReservesOnlyTheMembersOwnMessages) {
  struct TCase {
    const char* behaviour;
    TRoomPath path;
    std::int16_t idsel;
    std::string expected;            // appended to the MOK file
    std::vector<std::string> boxes;  // after the question, in order
  };
  const std::vector<TCase> cases = {
      {"a plain room: own numbers, the last selected first, and a notice of the others' line",
       {5, 0, 0, 0, 0}, 0, "*DELTITLE\nFABC\nMES 5\n修正します\n1\n3\n*END\n", {"他の人", "予約しました"}},
      {"a topic room names its levels", {3, 7, 0, 0, 0}, 0, "*DELTITLE\nFABC\nTPC 3\nMES 7\n修正します\n1\n3\n*END\n",
       {"他の人", "予約しました"}},
      {"the business ID in use owns only the other member's message", {5, 0, 0, 0, 0}, 1,
       "*DELTITLE\nFABC\nMES 5\n修正します\n2\n*END\n", {"他の人", "予約しました"}},
  };
  settings_.user_id2 = "XYZ00001";
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    std::filesystem::remove_all(store_.Path("FABC"));
    const std::vector<TStoreMessage> messages = {
        {.number = 1, .id = "DEMO0001"}, {.number = 2, .id = "XYZ00001"},
        {.number = 3, .id = "DEMO0001"}, {.number = 4, .id = "DEMO0001"}};
    std::string body;
    if (c.path[1] == 0) {
      store_.Forum("FABC", "フォーラム").Room(5, "雑談").Messages(5, messages);
      body = store_.Path("FABC/FABC.M05");
    } else {
      body = store_.WriteMessages("FABC/SUB03/FABC.M07", testsupport::TArea::Mes, messages);
    }
    settings_.idsel = c.idsel;
    testsupport::WriteBytes(dir_.path() / "mok" / "mok", "");
    TBroListDialog& list = OpenList("MES", body, c.path);
    Select(list, {1, 2, 3});  // messages 3, 2 and 1 (newest first)
    drv_->ExpectBox("取消", owl::IDYES);
    for (const std::string& box : c.boxes) drv_->ExpectBox(box);
    const std::size_t before = drv_->Boxes().size();
    drv_->Menu(list, res::kListCancelOwn);
    EXPECT_EQ(Mok(), c.expected);
    EXPECT_EQ(drv_->Boxes().size(), before + 1 + c.boxes.size());
    list.CloseWindow(owl::IDCANCEL);
  }
}

TEST_F(LogEditTest, ACancellationWithoutOwnMessagesWritesNoBlock) {
  store_.Forum("FABC", "フォーラム").Room(5, "雑談").Messages(5, {{.id = "XYZ00001"}, {.id = "XYZ00002"}});
  TBroListDialog& list = OpenList("MES", store_.Path("FABC/FABC.M05"), {5, 0, 0, 0, 0});
  Select(list, {0, 1});
  drv_->ExpectBox("取消", owl::IDYES);
  drv_->ExpectBox("他の人");
  drv_->Menu(list, res::kListCancelOwn);
  EXPECT_EQ(Mok(), "");
  // Nothing selected: a notice, and nothing written either.
  list.SendMessage(owl::WM_COMMAND, res::kListClearSelection);
  drv_->ExpectBox("取消", owl::IDYES);
  drv_->ExpectBox("選ばれていません");
  drv_->Menu(list, res::kListCancelOwn);
  EXPECT_EQ(Mok(), "");
}

}  // namespace
