// The cross-check of dialect and import: what a client saw of a session, filed by the raw log
// import, gives body files with exactly the messages the stand-in served, and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "service/content_folder.h"
#include "service/service_pages.h"
#include "settings/initial.h"
#include "store/raw_log_import.h"
#include "support/service_fixture.h"
#include "support/sjis_file.h"
#include "tools/service/service_test_content.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The highest number has to be known before the first record is formatted, hence two passes:
// records 1, 2 and 3 are each formatted with newest 3. An empty list gives an empty string.
std::string Served(const std::vector<service::TRecord>& records, bool board) {
  int newest = 0;
  for (const service::TRecord& r : records) newest = std::max(newest, r.number);
  std::string bytes;
  for (const service::TRecord& r : records) bytes += Joined(service::page::MessageLines(r, newest, board));
  return bytes;
}

TEST(TranscriptImport, AnImportedSessionHoldsExactlyTheServedMessages) {
  testsupport::TTempDir dir;
  const std::string content = servicetest::MakeContent(dir, 9);
  // A novice member with short pages, so that "more>" prompts fall inside messages.
  service::TIniFile accounts = service::ReadIni(std::filesystem::path(content) / "accounts.ini");
  accounts["MOK00001"]["expert"] = "FALSE";
  ASSERT_TRUE(service::WriteFileBytes(std::filesystem::path(content) / "accounts.ini", service::IniText(accounts)));
  ASSERT_TRUE(service::WriteFileBytes(std::filesystem::path(content) / "service.ini", "[service]\r\npage_lines=7\r\n"));
  service::TContent folder(content);
  // Read before the session, so the expected mail does not depend on what reading and the delete
  // prompt do to the box.
  const std::vector<service::TRecord> mails = folder.MailBox("MOK00001");

  testsupport::TServiceProcess process(MOKTUR_SERVICE_PROGRAM, content);
  testsupport::TServiceClient client;
  ASSERT_TRUE(servicetest::LogIn(client, process.Port()));
  // Answers every "more>" on the way to the prompt.
  auto run = [&client](const std::string& command, const std::string& prompt) {
    client.Send(command);
    std::string got = client.ReadUntilEither(prompt, "more>");
    // got holds just the latest read, so the loop ends at the first one that does not stop at a
    // page break.
    while (got.ends_with("more>")) {
      client.Send("");
      got = client.ReadUntilEither(prompt, "more>");
    }
    if (!got.ends_with(prompt)) ADD_FAILURE() << command << ": " << cp932::ToUtf8(got);
  };
  const std::string deletePrompt(service::page::kMailDeletePrompt);
  run("MAIL", "MAIL>");
  run("RD", deletePrompt);
  run("", "MAIL>");
  run("E", "TOP>");
  run("GO FG001", "FORUM>");
  run("MES 1", "CCS(N)>");
  run("TI", "CCS(N)>");
  run("RD 1-9", "CCS(N)>");
  run("MES 2", "CCS(N)>");
  run("TI RC 5", "CCS(N)>");  // titles only, then bodies in two reads
  run("RD 1-4", "CCS(N)>");
  run("RD 5-9", "CCS(N)>");
  run("E", "FORUM>");
  run("LIB 1", "FORUM>");
  run("BBS", "BBS>");
  run("RD 1,2", "BBS>");
  run("E", "FORUM>");
  run("E", "TOP>");
  run("GO FG002", "FORUM>");
  run("MES 1", "CCS(N)>");
  run("RD 2,4", "CCS(N)>");
  client.Send("LOGOUT");
  // No prompt follows the logout; reading to the close makes the transcript complete before it is
  // saved.
  client.ReadToClose();

  const std::string log = dir / "session.log";
  testsupport::WriteBytes(log, client.Transcript());
  TInitial settings;
  settings.logpath = dir / "store";
  for (const char* forum : {"FG001", "FG002"}) std::filesystem::create_directories(dir.path() / "store" / forum);
  const rawlog::TRawLogResult result = rawlog::ImportRawLog(log, settings);
  EXPECT_EQ(result.status, rawlog::TRawLogStatus::Done);
  EXPECT_FALSE(result.writeFailed);

  std::vector<service::TRecord> fg002 = folder.Room("FG002", 1);
  // Indexes 1 and 3 match RD 2,4 as long as the room is numbered from 1 without gaps.
  fg002 = {fg002[1], fg002[3]};
  int newest = 0;
  // Taken over the whole room, which is why Served is not used: in a room of nine it would see 4
  // as newest, not 9.
  for (const service::TRecord& r : folder.Room("FG002", 1)) newest = std::max(newest, r.number);
  std::string fg002Bytes;
  for (const service::TRecord& r : fg002) fg002Bytes += Joined(service::page::MessageLines(r, newest, false));
  std::string mailBytes;
  for (std::size_t i = 0; i < mails.size(); ++i) mailBytes += Joined(service::page::MailLines(static_cast<int>(i) + 1, mails[i]));

  const std::map<std::string, std::string> expected = {
      {"mail", mailBytes},
      {"FG001/FG001.M01", Served(folder.Room("FG001", 1), false)},
      {"FG001/FG001.M02", Served(folder.Room("FG001", 2), false)},
      {"FG001/FG001.M21", Served(folder.Room("FG001", 21), true)},
      {"FG002/FG002.M01", fg002Bytes},
  };
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path() / "store"))
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), dir.path() / "store").string()] = testsupport::ReadBytes(entry.path());
  // Equal counts plus every expected name found below rule out extra files, such as one for LIB 1.
  EXPECT_EQ(files.size(), expected.size());
  for (const auto& [name, bytes] : expected) {
    // Checked before files[name], which would insert an empty entry for a missing name.
    ASSERT_TRUE(files.count(name)) << name;
    EXPECT_EQ(files[name], bytes) << name << "\n" << cp932::ToUtf8(files[name]);
  }
  EXPECT_NE(client.Transcript().find("more>\r\n"), std::string::npos);  // the paging was exercised
}

}  // namespace
