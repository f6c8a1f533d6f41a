// The stand-in over loopback: login, the pages the store readers read, what it stores from a session
// and serves to the next, its refusals and its fault options.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "service/content_folder.h"
#include "service/service_pages.h"
#include "store/header_lines.h"
#include "store/log_index_reader.h"
#include "store/log_store.h"
#include "support/service_fixture.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"
#include "tools/service/service_test_content.h"

namespace {

using servicetest::LogIn;
using testsupport::TServiceClient;
using testsupport::TServiceProcess;
using testsupport::TTempDir;

// Plain byte search: upper and lower case differ, and an empty part counts as found in every text.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Cuts the text at each CR LF and drops whatever follows the last one, so a prompt, which has no
// line end, is not counted as a line: "TI\r\n\r\nTOP>" gives "TI" and an empty line. Empty lines
// are kept because the tests below address lines by index.
std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t lf; (lf = bytes.find("\r\n", start)) != std::string::npos; start = lf + 2)
    lines.push_back(bytes.substr(start, lf - start));
  return lines;
}

// The lines between the echoed command and the prompt.
std::vector<std::string> PageOf(const std::string& answer) {
  // LinesOf has already left out the prompt at the end, so removing the first line leaves just the
  // page. An empty answer gives an empty page, which is why callers check the size before they
  // index.
  std::vector<std::string> lines = LinesOf(answer);
  if (!lines.empty()) lines.erase(lines.begin());  // the echo
  return lines;
}

// Plays three failed logins on one connection, then a good login for each member. The refusals and
// the missing echo are checked on the whole transcript, so a password shown at any step of the
// session would be caught.
TEST(ServiceLogin, RefusesAWrongPasswordAndNeverEchoesOneAndServesBothMemberIds) {
  TTempDir dir;
  TServiceProcess service(MOKTUR_SERVICE_PROGRAM, servicetest::MakeContent(dir));
  ASSERT_NE(service.Port(), 0);
  {
    TServiceClient client;
    ASSERT_TRUE(client.Connect(service.Port()));
    client.ReadUntil("ID:");
    for (int attempt = 0; attempt < 3; ++attempt) {
      client.Command("MOK00001", "Password:");
      client.Send("wrongpass");
      // The first two refusals must lead back to the ID: prompt. After the third no new prompt is
      // awaited, since the service is expected to hang up, which Closed() checks below.
      client.ReadUntil(attempt < 2 ? "ID:" : "");
    }
    EXPECT_TRUE(client.Closed());
    EXPECT_TRUE(Has(client.Transcript(), "ＩＤまたはパスワードが違います"));
    EXPECT_FALSE(Has(client.Transcript(), "wrongpass"));
  }
  for (const auto& [id, password] : {std::pair<std::string, std::string>{"MOK00001", "mokpass1"}, {"MOK00002", "mokpass2"}}) {
    TServiceClient client;
    ASSERT_TRUE(LogIn(client, service.Port(), id, password)) << id;
    EXPECT_FALSE(Has(client.Transcript(), password));
    client.Send("LOGOUT");
    const std::vector<std::string> page = PageOf(client.ReadToClose());
    ASSERT_FALSE(page.empty());
    // The logout line: the ID first, the date at bytes 23-30, the time from byte 35.
    EXPECT_EQ(page[0].substr(0, 8), id);
    // Offsets count from 0. A date yy/mm/dd starting at 23 has its first slash at 23 + 2 = 25;
    // byte 34 is the blank before the time, and hh:mm starting at 35 has its colon at 37.
    EXPECT_EQ(page[0][25], '/');
    EXPECT_EQ(page[0][34], ' ');
    EXPECT_EQ(page[0][37], ':');
    EXPECT_TRUE(client.Closed());
  }
}

// Fetches pages over the line, saves them under the names a log store uses, and lets the store's
// own readers parse them. A change in a page's layout therefore fails here even when the service
// still agrees with itself.
TEST(ServicePages, TheForumLibraryAndTitlePagesReadBackThroughTheStoreReaders) {
  TTempDir dir;
  const std::string content = servicetest::MakeContent(dir);
  TServiceProcess service(MOKTUR_SERVICE_PROGRAM, content);
  TServiceClient client;
  ASSERT_TRUE(LogIn(client, service.Port()));

  // The entry page: the title line ends in the code, the menu line marks a forum, the room list.
  const std::vector<std::string> entry = PageOf(client.Command("GO FG001", "FORUM>"));
  // Guards the fixed indexes used below: title line, menu line, room-list head, at least one room
  // row, and the title line again make five.
  ASSERT_GE(entry.size(), 5u);
  EXPECT_TRUE(entry[0].ends_with(" FG001"));
  EXPECT_EQ(entry[1], service::page::kForumMenuLine);
  EXPECT_EQ(entry.back(), entry[0]);  // the prompt follows the title line again
  // TI needs an open room, so the session enters room 1 first and steps back with E, because the
  // LIB commands are given at the forum prompt. Each call names the prompt it must end at, which
  // keeps client and service in step.
  client.Command("MES 1", "CCS(P)>");
  const std::vector<std::string> titles = PageOf(client.Command("TI", "CCS(P)>"));
  client.Command("E", "FORUM>");
  const std::vector<std::string> libs = PageOf(client.Command("LIB", "FORUM>"));
  const std::vector<std::string> files = PageOf(client.Command("LIB 1", "FORUM>"));

  // What a patrol keeps of these pages, read by the store's readers.
  testsupport::TStoreBuilder store(dir / "log");
  // The menu file has a line of its own ahead of the title line, so the captured page, which
  // starts with the title, must not come first. Lines() puts back the CR LF that PageOf cut off.
  std::vector<std::string> frm = {"*GO FG001"};
  frm.insert(frm.end(), entry.begin(), entry.end());
  store.Lines("FG001.frm", frm);
  store.Lines("FG001/FG001.R01", titles);
  store.Lines("FG001.lib", libs);
  std::vector<std::string> l01(files.begin() + 1, files.end() - 1);  // between the heading and the title line
  store.Lines("FG001/FG001.L01", l01);

  // GetMes and GetLib both fill the same rooms slots. Slot 0 means room 1 after GetMes and library
  // 1 after GetLib, so each GetTitle call has to follow the matching one, and the room checks must
  // come before GetLib.
  TMesInit reader;
  reader.logBase = store.Root();
  reader.code = "FG001";
  reader.ownFolder = true;
  EXPECT_EQ(reader.GetMes(), TMesStatus::Ok);
  // The menu lists two rooms, but a title list was saved just for room 1, so a single slot is
  // expected.
  ASSERT_EQ(reader.UsedSlots(), 1);  // room 1 has files
  EXPECT_EQ(reader.rooms[0].label, entry[3]);  // the row after the room-list head
  EXPECT_EQ(entry[2], logstore::kRoomListHeader);
  TVectorListSink list;
  EXPECT_EQ(reader.GetTitle(list, 0, "rtn"), TMesStatus::Ok);
  // Three is the default message count of MakeContent; a change of that default has to be carried
  // over here.
  ASSERT_EQ(list.rows.size(), 3u);
  for (const std::string& line : list.rows) {
    EXPECT_EQ(line[16], '/') << cp932::ToUtf8(line);  // the title agent's title-line shape
    EXPECT_GE(line.size(), 36u);
  }
  EXPECT_EQ(reader.GetLib(), TMesStatus::Ok);
  ASSERT_EQ(reader.UsedSlots(), 1);
  EXPECT_TRUE(reader.rooms[0].label.ends_with("ツール")) << cp932::ToUtf8(reader.rooms[0].label);
  TVectorListSink lib;
  EXPECT_EQ(reader.GetTitle(lib, 0, "lib"), TMesStatus::Ok);
  // MakeContent puts two files in the library. File 1 is expected in the second row here, yet
  // l01[0] is compared with the description of file 1 below, so the row order must not be taken
  // for the order of the saved list.
  ASSERT_EQ(lib.rows.size(), 2u);
  // With the list's mark column: the number from column 2, the file name in columns 41-52.
  EXPECT_EQ(lib.rows[1].substr(2, 4), "   1");
  // The mark column adds two bytes, which moves the name from column 39 to 41. Eight characters, a
  // dot and three more make the 12 bytes of columns 41-52.
  EXPECT_EQ(lib.rows[1].substr(41, 12), "D0101001.LZH");

  // The supplementary description: the entry line from column 10 is the file line from column 39.
  const std::vector<std::string> hosoku = PageOf(client.Command("HOSOKU 1 1", "FORUM>"));
  ASSERT_GE(hosoku.size(), 3u);
  EXPECT_EQ(hosoku[2].substr(10), l01[0].substr(39));
  // The download decodes to the library file's bytes.
  const std::vector<std::string> down = PageOf(client.Command("DOWN 1 2", "FORUM>"));
  ASSERT_GE(down.size(), 3u);
  EXPECT_TRUE(down[0].starts_with("*BPL D0101002.LZH "));
  // When the end line is missing, find returns end() and the index equals down.size(), so the next
  // check stops the test before a range is built from it.
  const std::size_t end = static_cast<std::size_t>(std::find(down.begin(), down.end(), "*BPL END") - down.begin());
  ASSERT_LT(end, down.size());
  std::string bytes;
  // Takes the lines after the "*BPL" head up to, but not including, "*BPL END"; either marker line
  // would spoil the Base64 text.
  ASSERT_TRUE(service::page::DecodeBase64(std::vector<std::string>(down.begin() + 1, down.begin() + static_cast<long>(end)), bytes));
  EXPECT_EQ(bytes, testsupport::ReadBytes(std::filesystem::path(content) / "forums/FG001/lib01/D0101002.LZH"));
}

// One member writes and cancels in a first session, and another member reads in a second one, so
// the results must come from what the service stored. The expected numbers follow from the
// generated content: three messages per room make the first post 4 and the reply 5, and two board
// messages make the next one 3.
TEST(ServiceStoring, PostsRepliesAndCancellationsComeBackInTheNextSession) {
  TTempDir dir;
  TServiceProcess service(MOKTUR_SERVICE_PROGRAM, servicetest::MakeContent(dir));
  {
    TServiceClient client;
    ASSERT_TRUE(LogIn(client, service.Port()));
    client.Command("GO FG001", "FORUM>");
    client.Command("MES 2", "CCS(P)>");
    // These lines are sent without waiting, as no prompt is expected between them. The Command
    // that closes the entry waits for the prompt and collects the answer; /POST and, further down,
    // /E both register the message.
    for (const char* line : {"SAY", "SUB:新しい話題", "一行目", "二行目"}) client.Send(line);
    EXPECT_TRUE(Has(client.Command("/POST", "CCS(P)>"), "発言番号 4 で登録しました"));
    for (const char* line : {"RE 1", "SUB:RE:返事", "なるほど"}) client.Send(line);
    EXPECT_TRUE(Has(client.Command("/E", "CCS(P)>"), "発言番号 5 で登録しました"));
    // Message 4 was posted by this member and may be cancelled; message 1 belongs to someone else
    // and must be refused. The number of a cancelled message stays taken and is reported as
    // missing when read.
    EXPECT_TRUE(Has(client.Command("DEL 4", "CCS(P)>"), "4 を取り消しました"));
    EXPECT_TRUE(Has(client.Command("DEL 1", "CCS(P)>"), "1 は他の会員の発言なので取り消せません"));
    client.Command("E", "FORUM>");
    client.Command("BBS", "BBS>");
    for (const char* line : {"SAY", "SUB:掲示", "板です"}) client.Send(line);
    EXPECT_TRUE(Has(client.Command("/POST", "BBS>"), "発言番号 3 で登録しました"));
    client.Command("LOGOUT", "");
  }
  TServiceClient next;
  ASSERT_TRUE(LogIn(next, service.Port(), "MOK00002", "mokpass2"));
  next.Command("GO FG001", "FORUM>");
  next.Command("MES 2", "CCS(P)>");
  const std::string titles = next.Command("TI RC 4", "CCS(P)>");
  EXPECT_FALSE(Has(titles, "新しい話題"));  // cancelled
  EXPECT_TRUE(Has(titles, "RE:返事"));
  const std::vector<std::string> read = PageOf(next.Command("RD 4,5", "CCS(P)>"));
  // The missing message 4 takes one line, so the block of message 5 starts at index 1: header,
  // comment line pointing to message 1 because of "RE 1", then the body at index 3.
  ASSERT_GE(read.size(), 4u);
  EXPECT_EQ(read[0], "ありません: 4");
  EXPECT_TRUE(IsListHeaderLine("MES", read[1])) << cp932::ToUtf8(read[1]);
  EXPECT_EQ(MessageNumberOf(read[1]), 5);
  EXPECT_EQ(CommentTargetOf(read[2]), 1);
  EXPECT_EQ(read[3], "なるほど");
  next.Command("E", "FORUM>");
  next.Command("BBS", "BBS>");
  const std::vector<std::string> board = PageOf(next.Command("RD 3", "BBS>"));
  // A board message has no comment line here, so its body follows the header directly at index 1.
  ASSERT_GE(board.size(), 2u);
  EXPECT_TRUE(IsListHeaderLine("BUL", board[0])) << cp932::ToUtf8(board[0]);
  EXPECT_EQ(board[1], "板です");
}

// Follows mail from reading to sending. The first member's box is emptied before anything is sent,
// and the sent mail is then checked from the receiving side.
TEST(ServiceMail, MailIsKeptOrDeletedAndSentWithRecipientListsAndLongMailNeedsMexp) {
  TTempDir dir;
  TServiceProcess service(MOKTUR_SERVICE_PROGRAM, servicetest::MakeContent(dir));
  TServiceClient client;
  ASSERT_TRUE(LogIn(client, service.Port()));
  client.Command("MAIL", "MAIL>");
  const std::string deletePrompt(service::page::kMailDeletePrompt);
  const std::vector<std::string> mails = PageOf(client.Command("RD", deletePrompt));
  ASSERT_GE(mails.size(), 2u);
  EXPECT_TRUE(IsListHeaderLine("MAIL", mails[0])) << cp932::ToUtf8(mails[0]);
  EXPECT_TRUE(mails[1].starts_with("Subject:  "));
  // An empty line at the delete prompt keeps the mails, but they no longer count as new: plain RD
  // finds nothing, while RD ALL still shows both until "1" deletes them.
  client.Command("", "MAIL>");  // keep
  EXPECT_TRUE(Has(client.Command("RD", "MAIL>"), "新しいメールはありません"));
  client.Command("RD ALL", deletePrompt);
  EXPECT_TRUE(Has(client.Command("1", "MAIL>"), "2 通を削除しました"));
  EXPECT_TRUE(Has(client.Command("RD ALL", "MAIL>"), "メールはありません"));

  // The LIST line is part of the body and names the same two members again; the count must stay at
  // 2, and the line must reach the reader unchanged.
  for (const char* line : {"SEND", "SUB:ごあいさつ", "TO:MOK00002", "TO:AUT00001", "{LIST:MOK00002 AUT00001}", "どうも"})
    client.Send(line);
  EXPECT_TRUE(Has(client.Command("/POST", "MAIL>"), "あて先 2 件"));
  for (const char* line : {"SEND", "SUB:x", "TO:NOBODY01", "y"}) client.Send(line);
  EXPECT_TRUE(Has(client.Command("/POST", "MAIL>"), "NOBODY01 は登録されていません"));
  // Sends the same 301-line mail with or without the *MEXP line, which goes between SEND and the
  // subject. The first call must be refused and the second accepted.
  auto longMail = [&client](bool mexp) {
    client.Send("SEND");
    if (mexp) client.Send("*MEXP");
    client.Send("SUB:長文");
    client.Send("TO:MOK00002");
    for (int i = 0; i < 301; ++i) client.Send("行");
    return client.Command("/POST", "MAIL>");
  };
  EXPECT_TRUE(Has(longMail(false), "*MEXP を付けて"));
  EXPECT_TRUE(Has(longMail(true), "あて先 1 件"));
  client.Command("E", "TOP>");
  client.Command("GO FG002", "FORUM>");
  for (const char* line : {"SYSOP", "SUB:お願い", "シスオペさんへ"}) client.Send(line);
  EXPECT_TRUE(Has(client.Command("/POST", "FORUM>"), "あて先 1 件"));
  client.Command("LOGOUT", "");

  TServiceClient other;
  ASSERT_TRUE(LogIn(other, service.Port(), "MOK00002", "mokpass2"));
  other.Command("MAIL", "MAIL>");
  const std::string got = other.Command("RD", deletePrompt);
  EXPECT_TRUE(Has(got, "Subject:  ごあいさつ"));
  EXPECT_TRUE(Has(got, "{LIST:MOK00002 AUT00001}"));
  EXPECT_TRUE(Has(got, "Subject:  長文"));
  // The sysop's box is read straight from the content folder, as no login for AUT00001 is set up
  // here. That member also received the earlier greeting, so the request to the sysop is looked
  // for in the last record.
  const std::vector<service::TRecord> sysop = service::TContent(dir / "content").MailBox("AUT00001");
  ASSERT_FALSE(sysop.empty());
  EXPECT_EQ(sysop.back().subject, "お願い");
}

TEST(ServiceMembership, JoinHandleChangeAndWithdrawalAreStored) {
  TTempDir dir;
  const std::string content = servicetest::MakeContent(dir);
  service::TContent folder(content);
  // The generated member already belongs to the forum, so the membership is removed before the
  // service starts; otherwise the refused post and the joining could not be tested.
  ASSERT_TRUE(folder.Withdraw("FG002", "MOK00001"));
  TServiceProcess service(MOKTUR_SERVICE_PROGRAM, content);
  TServiceClient client;
  ASSERT_TRUE(LogIn(client, service.Port()));
  client.Command("GO FG002", "FORUM>");
  client.Command("MES 1", "CCS(P)>");
  for (const char* line : {"SAY", "SUB:x", "y"}) client.Send(line);
  EXPECT_TRUE(Has(client.Command("/POST", "CCS(P)>"), "入会していないので登録できません"));
  client.Command("E", "FORUM>");
  client.Command("E", "TOP>");
  EXPECT_TRUE(Has(client.Command("NEWFORUM FG002 新参者", "TOP>"), "FG002 に入会しました"));
  // The folder object was opened before the service made this change, so the check relies on
  // MemberHandle seeing what another process has since written.
  EXPECT_EQ(folder.MemberHandle("FG002", "MOK00001"), "新参者");
  client.Command("GO FG002", "FORUM>");
  EXPECT_TRUE(Has(client.Command("CHGHANDLE 古参", "FORUM>"), "ハンドルを 古参 に変更しました"));
  EXPECT_EQ(folder.MemberHandle("FG002", "MOK00001"), "古参");
  EXPECT_TRUE(Has(client.Command("QUIT", "TOP>"), "FG002 を退会しました"));
  EXPECT_FALSE(folder.MemberHandle("FG002", "MOK00001"));
}

TEST(ServiceLimitsAndFaults, CapsAndInjectedFaultsEndOrRefuseAsTold) {
  TTempDir dir;
  const std::string content = servicetest::MakeContent(dir);
  const std::filesystem::path ini = std::filesystem::path(content) / "service.ini";
  // The whole file is replaced, so settings of an earlier block do not carry over. A failed ASSERT
  // in here leaves just the lambda, and the test itself goes on.
  auto setIni = [&ini](const std::string& text) { ASSERT_TRUE(service::WriteFileBytes(ini, text)); };
  {
    // Dropping the line after N bytes: exactly N bytes arrive, then the connection ends.
    TServiceProcess service(MOKTUR_SERVICE_PROGRAM, content, {"--drop-after", "300"});
    TServiceClient client;
    LogIn(client, service.Port());  // may end inside the login
    client.Send("GO FG001");
    client.ReadToClose();
    EXPECT_TRUE(client.Closed());
    EXPECT_EQ(client.Transcript().size(), 300u);
  }
  {
    // Slow answers still come whole.
    TServiceProcess service(MOKTUR_SERVICE_PROGRAM, content, {"--delay-ms", "150"});
    TServiceClient client;
    ASSERT_TRUE(LogIn(client, service.Port()));
    EXPECT_TRUE(client.Command("GO FG001", "FORUM>").ends_with("FORUM>"));
  }
  TServiceProcess service(MOKTUR_SERVICE_PROGRAM, content);
  {
    // service.ini is read for every new session: a crowded forum refuses entry.
    setIni("[faults]\r\ncrowded=FG002\r\n");
    TServiceClient client;
    ASSERT_TRUE(LogIn(client, service.Port()));
    // A refused entry leaves the member at the top menu, so TOP> is awaited instead of FORUM>.
    // FG001 is then entered to show that the fault touches the named forum alone.
    EXPECT_TRUE(Has(client.Command("GO FG002", "TOP>"), "フォーラム FG002 は混み合っています"));
    EXPECT_TRUE(client.Command("GO FG001", "FORUM>").ends_with("FORUM>"));
  }
  {
    setIni("[limits]\r\nsessions=1\r\nline_bytes=64\r\n");
    TServiceClient first;
    ASSERT_TRUE(LogIn(first, service.Port()));
    // The first client must stay connected here, since it holds the one session allowed. It is
    // used again afterwards for the line limit, where 100 bytes exceed the 64 set above.
    TServiceClient second;
    ASSERT_TRUE(second.Connect(service.Port()));
    EXPECT_TRUE(Has(second.ReadToClose(), "ただいま混み合っています"));
    EXPECT_TRUE(second.Closed());
    first.Send(std::string(100, 'x'));
    EXPECT_TRUE(Has(first.ReadToClose(), "入力行が長すぎます"));
    EXPECT_TRUE(first.Closed());
  }
  {
    setIni("[limits]\r\nidle_seconds=1\r\n");
    TServiceClient client;
    ASSERT_TRUE(LogIn(client, service.Port()));
    EXPECT_TRUE(Has(client.ReadToClose(5000), "一定時間入力がなかったので"));
    EXPECT_TRUE(client.Closed());
  }
}

TEST(ServicePaging, NoviceMembersGetMorePromptsThatAnyLineAnswers) {
  TTempDir dir;
  const std::string content = servicetest::MakeContent(dir, 12);
  // The accounts are read, changed in one field and written back whole, so the other fields, such
  // as the password needed for the login below, survive.
  service::TIniFile accounts = service::ReadIni(std::filesystem::path(content) / "accounts.ini");
  accounts["MOK00001"]["expert"] = "FALSE";
  ASSERT_TRUE(service::WriteFileBytes(std::filesystem::path(content) / "accounts.ini", service::IniText(accounts)));
  ASSERT_TRUE(service::WriteFileBytes(std::filesystem::path(content) / "service.ini", "[service]\r\npage_lines=10\r\n"));
  TServiceProcess service(MOKTUR_SERVICE_PROGRAM, content);
  TServiceClient client;
  ASSERT_TRUE(LogIn(client, service.Port()));
  client.Command("GO FG001", "FORUM>");
  client.Command("MES 1", "CCS(N)>");
  std::string page = client.Command("TI", "more>");
  // LinesOf is used instead of PageOf so that the echo is counted: with page_lines=10 the first
  // part is 1 + 10 lines, and 12 - 10 = 2 titles remain for the second.
  EXPECT_EQ(LinesOf(page).size(), 11u);  // the echo and ten titles
  page = client.Command("", "CCS(N)>");
  EXPECT_TRUE(page.starts_with("\r\n"));  // the answer to more> is echoed: the line reads "more>"
  EXPECT_EQ(LinesOf(page).size(), 3u);    // that line and the last two titles
}

// Uses the same twelve titles and ten-line pages as the novice test but leaves the account an
// expert, so the difference comes from the member's mode and not from the page setting.
TEST(ServicePaging, AnExpertIsNeverPagedUntilTheSessionTurnsNovice) {
  TTempDir dir;
  const std::string content = servicetest::MakeContent(dir, 12);
  ASSERT_TRUE(service::WriteFileBytes(std::filesystem::path(content) / "service.ini", "[service]\r\npage_lines=10\r\n"));
  TServiceProcess service(MOKTUR_SERVICE_PROGRAM, content);
  TServiceClient client;
  ASSERT_TRUE(LogIn(client, service.Port()));
  client.Command("GO FG001", "FORUM>");
  client.Command("MES 1", "CCS(P)>");
  std::string page = client.Command("TI RC 1", "CCS(P)>");
  EXPECT_EQ(LinesOf(page).size(), 13u);  // the echo and all twelve titles at once
  EXPECT_FALSE(Has(page, "more>"));
  client.Command("E", "FORUM>");
  client.Command("E", "TOP>");
  // Switches the running session without a new login. The room prompt then changes from CCS(P)> to
  // CCS(N)>, and the same TI command must stop at more> after ten titles.
  client.Command("EXPERT OFF", "TOP>");
  client.Command("GO FG001", "FORUM>");
  client.Command("MES 1", "CCS(N)>");
  page = client.Command("TI RC 1", "more>");
  EXPECT_EQ(LinesOf(page).size(), 11u);  // the echo and ten titles
}

}  // namespace
