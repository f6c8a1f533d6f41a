// A forum registered in the dialog and scheduled, against the service stand-in: the next patrol's
// files carry its join and its section, the join the MOK file reserves is one the service takes,
// and the captured session registers the forum's rooms and libraries from the real entry page.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "mok/mok_splitter.h"
#include "mok/patrol_file.h"
#include "platform/owl/controls.h"
#include "platform/text/cp932.h"
#include "resources/forum_registration_templates.h"
#include "service/message_file.h"
#include "settings/forum_table.h"
#include "setup/auto_setup_dialog.h"
#include "setup/new_forum_dialog.h"
#include "setup/period_dialog.h"
#include "setup/setup_fixture.h"
#include "store/forum_table_upkeep.h"
#include "support/service_fixture.h"
#include "tools/service/service_test_content.h"

namespace {

using namespace res;
using testsupport::ReadBytes;

struct TForumServiceTest : testsupport::TSetupPageTest {
  testsupport::TTempDir serviceDir;
  std::string content = servicetest::MakeContent(serviceDir);

  TForumServiceTest() {
    std::filesystem::create_directories(env.Cwd() / "log");
    settings.user_name = "mokutaro";
    EXPECT_TRUE(settings.Save());
    // The member has not joined FG002 yet; a novice with short pages, so that paging shows in the log.
    const std::filesystem::path members = std::filesystem::path(content) / "forums" / "FG002" / "members.txt";
    std::string kept;
    for (const std::string& line : SplitLines(ReadBytes(members)))
      if (!line.starts_with("MOK00001 ")) kept += line + "\r\n";
    EXPECT_TRUE(service::WriteFileBytes(members, kept));
    service::TIniFile accounts = service::ReadIni(std::filesystem::path(content) / "accounts.ini");
    accounts["MOK00001"]["expert"] = "FALSE";
    EXPECT_TRUE(service::WriteFileBytes(std::filesystem::path(content) / "accounts.ini", service::IniText(accounts)));
    EXPECT_TRUE(service::WriteFileBytes(std::filesystem::path(content) / "service.ini", "[service]\r\npage_lines=4\r\n"));
  }
  static std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t nl; (nl = bytes.find('\n', from)) != std::string::npos; from = nl + 1) {
      std::string line = bytes.substr(from, nl - from);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  int Entry(std::string_view code) const {
    for (int i = 0; i < static_cast<int>(kForumCount); ++i)
      if (settings.accessTitles[static_cast<std::size_t>(i)].code == code) return i;
    return -1;
  }
  const TForum& Forum(std::string_view code) const {
    return settings.forums[static_cast<std::size_t>(settings.ScanForum(code))];
  }
};

TEST_F(TForumServiceTest, ARegisteredAndScheduledForumIsJoinedAndPatrolledAndItsSessionRegistersItsRooms) {
  // Register the forum and set its schedule: every day.
  drv.ExpectModal(owl::TTemplateRef(kNewForumTemplate), [&](owl::TDialog& d) {
    drv.Type(d, kNewForumCode, "fg002");
    drv.Click(d, owl::IDOK);
  });
  TNewForumDialog(&parent, kNewForumTemplate, settings).Execute();
  const int entry = Entry("FG002");
  ASSERT_GE(entry, 0);
  drv.ExpectModal(owl::TTemplateRef(kPeriodTemplate), [&](owl::TDialog& d) {
    drv.Click(d, kPeriodIntervalMode);
    drv.Type(d, kPeriodIntervalDays, "1");
    drv.Click(d, owl::IDOK);
  });
  TPeriodDialog(&parent, kPeriodTemplate, settings, entry).Execute();
  EXPECT_EQ(Forum("FG002").schedule, 257);

  // The next patrol's files: the forum's section, and its join kept at service level.
  TPatrolFileGenerator generator(settings, drv.Clock(), {});
  const std::vector<int> rows = {entry};
  ASSERT_TRUE(generator.WriteCourseMok(5, rows).written);
  ASSERT_EQ(TMokSplitter(settings.mokpath, "").SplitMokFile().status, TSplitStatus::Split);
  EXPECT_NE(ReadBytes(env.Cwd() / "mok" / "ttlmok").find("*TITLE\r\nFG002\r\n*MESTITLE\r\n"), std::string::npos);
  const std::vector<std::string> kept = SplitLines(MokText());
  ASSERT_EQ(kept, (std::vector<std::string>{"*NEWFORUM", "FG002", "mokutaro"}));

  // What the engine sends for the block, and the visit of the forum that the patrol captures.
  testsupport::TServiceProcess process(MOKTUR_SERVICE_PROGRAM, content);
  testsupport::TServiceClient client;
  ASSERT_TRUE(servicetest::LogIn(client, process.Port()));
  const auto run = [&client](const std::string& command, const std::string& prompt) {
    client.Send(command);
    std::string got = client.ReadUntilEither(prompt, "more>");
    while (got.ends_with("more>")) {
      client.Send("");
      got += client.ReadUntilEither(prompt, "more>");
    }
    EXPECT_TRUE(got.ends_with(prompt)) << command << ": " << cp932::ToUtf8(got);
    return got;
  };
  EXPECT_NE(run("NEWFORUM " + kept[1] + " " + kept[2], "TOP>").find("FG002 に入会しました"), std::string::npos);
  EXPECT_EQ(run("GO FG002", "FORUM>").find("入会していません"), std::string::npos);
  run("LIB", "FORUM>");
  run("E", "TOP>");
  client.Send("LOGOUT");
  client.ReadToClose();
  const std::string log = (env.Cwd() / "session.log").string();
  testsupport::WriteBytes(log, client.Transcript());
  ASSERT_NE(client.Transcript().find("more>"), std::string::npos);

  // The captured session registers the rooms and libraries, and its entry page replaces the
  // placeholder menu file, so that the table's rebuild titles the forum as the service does.
  ASSERT_TRUE(logregistration::RegisterFromLog(com, log, false, false));
  EXPECT_NE(ReadBytes(env.Cwd() / "log" / "FG002.frm").find("GO FG002"), std::string::npos);
  ASSERT_TRUE(upkeep::GetForum(settings));
  const TForum& f = Forum("FG002");
  const service::TIniFile forumIni = service::ReadIni(std::filesystem::path(content) / "forums" / "FG002" / "forum.ini");
  EXPECT_TRUE(f.title.starts_with(forumIni.at("forum").at("name"))) << cp932::ToUtf8(f.title);
  EXPECT_EQ(RoomMask(f.titleRooms), 0b11u);  // both rooms, 3 unread each: under min_mes
  EXPECT_EQ(RoomMask(f.libRooms), 0b1u);
  EXPECT_EQ(f.schedule, 257);  // saved with the registration, kept through the rebuild
}

}  // namespace
