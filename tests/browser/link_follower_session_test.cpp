// A link in a message followed from the reader: the message it names that is in the store is read
// in a reader of the follower's, the missing one is reserved, a patrol of the reservation against
// the service stand-in fetches it into the store, and the link then finds both.
#include <gtest/gtest.h>

#include "browser_fixture.h"
#include "dll/communication_settings.h"
#include "helpers/line_reader.h"
#include "browser/browser_windows.h"
#include "lists/link_dialog.h"
#include "lists/lists_windows.h"
#include "mainwindow/window_factory.h"
#include "resources/link_follower_template.h"
#include "resources/reader_template.h"
#include "store/raw_log_import.h"
#include "tools/service/service_test_content.h"

namespace {

using browser_test::TBrowserTest;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

class LinkSessionTest : public TBrowserTest {
 protected:
  LinkSessionTest() {
    AddListWindows(makers_);
    AddBrowserWindows(makers_);
    settings_.forums[1].code = "FG001";
    settings_.forums[1].title = "＜練習フォーラム１＞";
    content_ = servicetest::MakeContent(dir_, 3);
    std::filesystem::create_directories(dir_.path() / "log" / "FG001");  // the forum's folder, as its registration made it
  }

  // One session of the member against the stand-in: `commands` with the prompt each ends at (any
  // room prompt for ""), then the logout; what the client saw is filed into the store as a
  // captured log is.
  void Session(const std::vector<std::pair<std::string, std::string>>& commands) {
    testsupport::TServiceProcess service(MOKTUR_SERVICE_PROGRAM, content_);
    testsupport::TServiceClient client;
    ASSERT_TRUE(servicetest::LogIn(client, service.Port()));
    for (const auto& [command, prompt] : commands) {
      client.Send(command);
      const std::string got = prompt.empty() ? client.ReadUntilEither("CCS(N)>", "CCS(P)>") : client.ReadUntil(prompt);
      ASSERT_TRUE(prompt.empty() ? got.ends_with(")>") : got.ends_with(prompt)) << command;
    }
    client.Send("LOGOUT");
    client.ReadToClose();
    const std::string log = dir_ / ("session" + std::to_string(++sessions_) + ".log");
    WriteBytes(log, client.Transcript());
    EXPECT_EQ(rawlog::ImportRawLog(log, settings_).status, rawlog::TRawLogStatus::Done);
  }

  // The patrol of the MOK file's fetch blocks, as the engine would run them: "*GO CODE", the area
  // line and the "*#" numbers line become GO, the room and RD.
  void PatrolMokFile() {
    std::vector<std::pair<std::string, std::string>> commands;
    std::string line;
    dosfs::TFile mok = dosfs::TFile::Open(dosfs::Join(settings_.mokpath, "mok"), "rt");
    ASSERT_TRUE(mok);
    while (ReadLine(mok, line)) {
      if (line.starts_with("*GO ")) commands.push_back({"GO " + line.substr(4), "FORUM>"});
      if (line.starts_with("*MES ")) commands.push_back({line.substr(1), ""});
      if (line.starts_with("*#")) commands.push_back({"RD " + line.substr(2), ""});
    }
    ASSERT_FALSE(commands.empty());
    commands.push_back({"E", "FORUM>"});
    commands.push_back({"E", "TOP>"});
    Session(commands);
  }

  // A reader on a message of another forum whose second body line is the link; the link line's row.
  TBrowseDialog& OpenMessageWithLink(const std::string& link) {
    const std::string header = "00001/00001 ABC01234 たろう           参考に";
    const std::string file = (dir_.path() / "work" / "quoted").string();
    WriteBytes(file, header + "\n96/05/01 12:00\nこの記事を見てください\n" + link + "\n");
    TReaderArgs args{0, {1, 0, 0, 0, 0}, "", "", "MES", {0}, file, false};
    reader_ = std::make_unique<TBrowseDialog>(nullptr, "DIALOG_25", settings_, std::move(args),
                                              TWindowOpener{&makers_, &com_});
    EXPECT_TRUE(reader_->Create());
    drv_->RunUntilIdle();
    return *reader_;
  }
  int RowOf(const owl::TWindow& w, int id, std::string_view text) {
    const std::vector<std::string> rows = Rows(w, id);
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].find(text) != std::string::npos) return static_cast<int>(i);
    ADD_FAILURE() << "no row with " << U8(text);
    return -1;
  }
  // The follower the reader opened last.
  TLinkDialog* Follower() {
    TLinkDialog* found = nullptr;
    for (owl::TWindow* w : drv_->Windows())
      if (auto* f = dynamic_cast<TLinkDialog*>(w)) found = f;
    return found;
  }
  TLinkDialog& FollowLinkLine(TBrowseDialog& reader) {
    const int row = RowOf(reader, res::kReaderList, "{\\FG001");
    drv_->SelectRow(reader, res::kReaderList, row);
    TLinkDialog* follower = Follower();
    EXPECT_NE(follower, nullptr);
    return *follower;
  }

  TWindowMakers makers_;
  TCominit com_{settings_};
  std::string content_;
  int sessions_ = 0;
  std::unique_ptr<TBrowseDialog> reader_;
};

TEST_F(LinkSessionTest, AMissingMessageIsFetchedByThePatrolAndTheLinkThenFindsIt) {
  // The last patrol read messages 1 and 2 of FG001's room 1; the link names 2 and 3.
  Session({{"GO FG001", "FORUM>"}, {"MES 1", ""}, {"RD 1,2", ""}, {"E", "FORUM>"}, {"E", "TOP>"}});
  TBrowseDialog& reader = OpenMessageWithLink("{\\FG001\\MES 1\\2,3}");
  TLinkDialog& follower = FollowLinkLine(reader);
  const std::vector<std::string> rows = Rows(follower, res::kLinkList);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "未取得記事:3");
  EXPECT_TRUE(rows[1].starts_with("00002/")) << U8(rows[1]);
  EXPECT_EQ(drv_->Text(follower, res::kLinkForum), "＜練習フォーラム１＞");

  // 閲覧 reads message 2 in a reader of the follower's; quitting it and reading again works.
  for (int time = 0; time < 2; ++time) {
    drv_->Click(follower, owl::IDOK);
    TBrowseDialog* linked = Reader();
    ASSERT_NE(linked, nullptr);
    ASSERT_NE(linked, reader_.get());
    EXPECT_EQ(linked->Parent(), &follower);
    EXPECT_EQ(linked->Fields().number, "2");
    drv_->Click(*linked, res::kReaderQuit);
  }

  drv_->ExpectBox("");  // MOK file written
  drv_->Click(follower, res::kLinkReserve);
  EXPECT_EQ(Mok(), "*GO FG001\r\n*MES 1\r\n*#3\r\n");

  PatrolMokFile();
  drv_->Click(follower, owl::IDCANCEL);  // 終了
  TLinkDialog& again = FollowLinkLine(reader);
  ASSERT_NE(&again, &follower);
  const std::vector<std::string> now = Rows(again, res::kLinkList);
  ASSERT_EQ(now.size(), 2u);
  EXPECT_TRUE(now[0].starts_with("00003/")) << U8(now[0]);
  EXPECT_TRUE(now[1].starts_with("00002/")) << U8(now[1]);
}

}  // namespace
