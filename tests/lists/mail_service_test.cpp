// A group built from the mail log and mailed through the service stand-in: the member fetches his
// mail, takes its senders into an address book, writes a mail to one of them, the mail block goes to
// the service as the patrol sends it, and the recipient fetches it back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/mail_group_fixture.h"
#include "service/content_generator.h"
#include "service/service_pages.h"
#include "support/service_fixture.h"

namespace {

using mailtest::kEmptyHeader;
using testsupport::TServiceClient;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool LogIn(TServiceClient& client, int port, const std::string& id, const std::string& password) {
  if (!client.Connect(port)) return false;
  client.ReadUntil("ID:");
  client.Command(id, "Password:");
  return client.Command(password, "TOP>").ends_with("TOP>");
}

// The lines of a MOK file's first mail block, "*MAIL" through "/POST".
std::vector<std::string> MailBlock(const std::string& mok) {
  std::vector<std::string> lines;
  bool in = false;
  for (std::size_t at = 0, end; (end = mok.find("\r\n", at)) != std::string::npos; at = end + 2) {
    const std::string line = mok.substr(at, end - at);
    in = in || line == "*MAIL";
    if (in) lines.push_back(line);
    if (in && line == "/POST") break;
  }
  return lines;
}

class MailServiceTest : public mailtest::TMailGroupTest {};

TEST_F(MailServiceTest, AGroupFromTheMailLogIsMailedAndFetchedBack) {
  service::TGeneratorOptions options;
  options.forums = 1;
  options.rooms = 1;
  options.messages = 1;
  options.mails = 0;
  const std::string content = (env_.Root() / "content").string();
  service::GenerateContent(content, options);
  testsupport::TServiceProcess service(MOKTUR_SERVICE_PROGRAM, content);
  ASSERT_NE(service.Port(), 0);
  const std::string deletePrompt(service::page::kMailDeletePrompt);

  // Another member writes to MOK00001; MOK00001 fetches it: that is his mail log.
  {
    TServiceClient other;
    ASSERT_TRUE(LogIn(other, service.Port(), "MOK00002", "mokpass2"));
    other.Command("MAIL", "MAIL>");
    for (const char* line : {"SEND", "SUB:はじめまして", "TO:MOK00001", "よろしく"}) other.Send(line);
    ASSERT_TRUE(Has(other.Command("/POST", "MAIL>"), "あて先 1 件"));
    other.Command("LOGOUT", "");
  }
  {
    TServiceClient member;
    ASSERT_TRUE(LogIn(member, service.Port(), "MOK00001", "mokpass1"));
    member.Command("MAIL", "MAIL>");
    const std::string fetched = member.Command("RD", deletePrompt);
    ASSERT_TRUE(Has(fetched, "はじめまして"));
    store_.File("mail", fetched);
    member.Command("", "MAIL>");
    member.Command("LOGOUT", "");
  }

  // The address book takes the sender and mails him.
  Group(0, "ネット仲間", std::string("よろしく／%I\r\n") + kEmptyHeader);
  TMailDialog& book = Open(0);
  drv_->Click(book, res::kMailExtract);
  ASSERT_EQ(Rows(book).size(), 1u);
  EXPECT_EQ(mailgroup::EntryId(Rows(book)[0]), "MOK00002");
  Select(book, {0});
  drv_->Type(book, res::kMailSubject, "お返事");
  drv_->Click(book, res::kMailSignatureOn);
  drv_->ExpectBox(texts_.GetText(msg::kTextMokWritten));
  drv_->Click(book, owl::IDOK);

  // The patrol sends the block as it stands, "*MAIL" as the mail command.
  const std::vector<std::string> block = MailBlock(Mok());
  ASSERT_GE(block.size(), 4u);
  {
    TServiceClient member;
    ASSERT_TRUE(LogIn(member, service.Port(), "MOK00001", "mokpass1"));
    member.Command("MAIL", "MAIL>");
    member.Send("SEND");
    for (std::size_t i = 1; i + 1 < block.size(); ++i) member.Send(block[i]);
    EXPECT_TRUE(Has(member.Command(block.back(), "MAIL>"), "あて先 1 件"));
    member.Command("LOGOUT", "");
  }
  TServiceClient recipient;
  ASSERT_TRUE(LogIn(recipient, service.Port(), "MOK00002", "mokpass2"));
  recipient.Command("MAIL", "MAIL>");
  const std::string got = recipient.Command("RD", deletePrompt);
  EXPECT_TRUE(Has(got, "MOK00001"));
  EXPECT_TRUE(Has(got, "Subject:  お返事"));
  EXPECT_TRUE(Has(got, "よろしく／MOK00001"));
}

}  // namespace
