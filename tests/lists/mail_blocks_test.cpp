// The address book's MOK blocks: text mail in blocks of ten with its optional lines, binary mail,
// profile requests, cancellations, the signature expansion and the body checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/address_book_blocks.h"
#include "mok/mok_language.h"
#include "settings/initial.h"

namespace {

using addressbook::TTextMail;

// The numbers start at 1 and are padded to five digits, so Ids(3) gives ABC00001 to ABC00003. The
// buffer holds a prefix of up to ten characters with the digits and the closing zero.
std::vector<std::string> Ids(int n, const char* prefix = "ABC") {
  std::vector<std::string> ids;
  for (int i = 1; i <= n; ++i) {
    char id[16];
    std::snprintf(id, sizeof id, "%s%05d", prefix, i);
    ids.push_back(id);
  }
  return ids;
}

// A newline ends a line and does not open another, so "a\n\nb\n" gives three lines: a, an empty
// one and b.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The range is half open: the line at `to` is not counted, so a block can be given by its own head
// and the head of the next one.
int Count(const std::vector<std::string>& lines, std::size_t from, std::size_t to, const std::string& prefix) {
  int n = 0;
  for (std::size_t i = from; i < to; ++i) n += lines[i].starts_with(prefix) ? 1 : 0;
  return n;
}

TEST(MailBlocksTest, TextMailWithEveryOptionalLine) {
  TTextMail mail;
  mail.subject = "ごあいさつ";
  mail.ids = {"ABC00001", "INET:hana@example.jp"};
  mail.from = "もくたろう";
  mail.mailingList = true;
  mail.ownId = "MOK00001";
  mail.insert = "一行目\n二行目\n";
  mail.signature = "  もくたろう／MOK00001";
  // The order of the lines is fixed: subject, recipients, sender, list lines with the own ID last,
  // inserted text, signature. An empty line parts the inserted text from the signature, and the
  // signature gets a line end so that /POST stands on its own line.
  EXPECT_EQ(addressbook::TextMailBlocks(mail),
            "*MAIL\nSUB:ごあいさつ\nTO:ABC00001\nTO:INET:hana@example.jp\nFROM:もくたろう\n"
            "{LIST:ABC00001}\n{LIST:INET:hana@example.jp}\n{LIST:MOK00001}\n"
            "一行目\n二行目\n\n  もくたろう／MOK00001\n/POST\n");
  // The plain mail: no optional line at all.
  TTextMail plain;
  plain.subject = "こんにちは";
  plain.ids = {"ABC00001"};
  plain.mailingList = true;  // one recipient is no mailing list
  plain.ownId = "MOK00001";
  EXPECT_EQ(addressbook::TextMailBlocks(plain), "*MAIL\nSUB:こんにちは\nTO:ABC00001\n/POST\n");
}

TEST(MailBlocksTest, TenRecipientsABlock) {
  struct Case {
    int ids;
    bool list;
    std::vector<int> recipients;  // TO: lines per block
  };
  const Case cases[] = {
      {23, false, {10, 10, 3}},
      {12, true, {10, 2}},  // {LIST:} for the block's IDs and the own ID, in each block
      {10, true, {10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ids);
    TTextMail mail;
    mail.subject = "件名";
    mail.ids = Ids(c.ids);
    mail.mailingList = c.list;
    mail.ownId = "MOK00001";
    const std::vector<std::string> lines = Lines(addressbook::TextMailBlocks(mail));
    std::vector<std::size_t> heads;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == "*MAIL") heads.push_back(i);
    ASSERT_EQ(heads.size(), c.recipients.size());
    // The end of the text is added as a last head, so block b runs from heads[b] to heads[b + 1],
    // the last block included. This has to follow the size check, which counts real heads only.
    heads.push_back(lines.size());
    // The position, counted from 1, of the recipient that opens the block. With 23 IDs it is 1, 11
    // and 21, so the third block has to start with TO:ABC00021.
    int first = 1;
    for (std::size_t b = 0; b < c.recipients.size(); ++b) {
      EXPECT_EQ(lines[heads[b] + 1], "SUB:件名");
      EXPECT_EQ(lines[heads[b] + 2], "TO:" + mail.ids[static_cast<std::size_t>(first - 1)]);
      EXPECT_EQ(Count(lines, heads[b], heads[b + 1], "TO:"), c.recipients[b]);
      // The own ID adds one list line to each block: 12 recipients give 11 list lines in the first
      // block and 3 in the second.
      EXPECT_EQ(Count(lines, heads[b], heads[b + 1], "{LIST:"), c.list ? c.recipients[b] + 1 : 0);
      if (c.list) {
        // With no inserted text or signature in this mail, the own ID's line stands directly
        // before /POST.
        EXPECT_EQ(lines[heads[b + 1] - 2], "{LIST:MOK00001}");
      }
      EXPECT_EQ(lines[heads[b + 1] - 1], "/POST");
      first += c.recipients[b];
    }
  }
}

TEST(MailBlocksTest, OwnListIdFollowsTheIdInUse) {
  TInitial s;
  s.user_id = "MOK00001";
  s.user_id2 = "BIZ00002";
  EXPECT_EQ(addressbook::OwnListId(s), "MOK00001");
  s.idsel = 1;
  EXPECT_EQ(addressbook::OwnListId(s), "BIZ00002");
  s.idsel = 2;
  // A selection beyond the two IDs gives an empty string and does not fall back to either of them.
  EXPECT_EQ(addressbook::OwnListId(s), "");
}

TEST(MailBlocksTest, BinaryMailListsFiveIdsALineAndInternetAddressesAlone) {
  EXPECT_EQ(addressbook::BinaryMailBlock("/home/me/a.lzh", "ファイル", Ids(7)),
            "*BMAIL\n*UPLOAD TYPE:BIN PROT:BPL\n/home/me/a.lzh\nファイル\n"
            "ABC00001,ABC00002,ABC00003,ABC00004,ABC00005\nABC00006,ABC00007\n\n");
  EXPECT_EQ(addressbook::BinaryMailBlock("a.lzh", "x", {"INET:hana@example.jp"}),
            "*BMAIL\n*UPLOAD TYPE:BIN PROT:BPL\na.lzh\nx\nINET:hana@example.jp\n\n");
  // An internet address also breaks the run of ordinary IDs, so ABC00001 and ABC00002 do not share
  // a line although both would fit on one.
  EXPECT_EQ(addressbook::BinaryMailBlock("a.lzh", "x", {"ABC00001", "INET:h@e.jp", "ABC00002"}),
            "*BMAIL\n*UPLOAD TYPE:BIN PROT:BPL\na.lzh\nx\nABC00001\nINET:h@e.jp\nABC00002\n\n");
}

TEST(MailBlocksTest, ProfileRequestsAndCancellations) {
  EXPECT_EQ(addressbook::ProfileRequests({"ABC00001", "ABC00002"}), "*PROF ABC00001\n*PROF ABC00002\n");
  EXPECT_EQ(addressbook::MailCancels({"ABC00001", "ABC00002"}),
            "*DELMAIL\nABC00001\nメール送信取消\n*DELMAIL\nABC00002\nメール送信取消\n");
  // Every block stays at service level, line by line, as the splitter reads it.
  const mok::TParseResult parsed = mok::ParseMok(
      Lines(addressbook::MailCancels({"ABC00001"}) + addressbook::ProfileRequests({"ABC00001"}) +
            addressbook::BinaryMailBlock("a.lzh", "x", {"ABC00001"})), "");
  ASSERT_EQ(parsed.status, mok::TParseStatus::Ok);
  // An empty destination is service level. A line misread as a forum instruction would show up
  // here as a block with a forum of its own.
  for (const mok::TBlock& b : parsed.blocks) EXPECT_EQ(b.destination, "") << b.first;
}

TEST(MailBlocksTest, SignatureExpansion) {
  // std::tm counts years from 1900 and months from 0, so 96 and 4 are May 1996.
  std::tm now{};
  now.tm_year = 96;
  now.tm_mon = 4;
  now.tm_mday = 7;
  now.tm_hour = 9;
  now.tm_min = 5;
  struct Case {
    std::string text, expanded;
  };
  // "%%" is not an escape for a percent sign: the first "%" takes the second as an unknown mark
  // and both go, so the H that is left is plain text and not the handle.
  const Case cases[] = {
      {std::string(36, ' ') + "%H／%I (%D %T)", std::string(36, ' ') + "もくたろう／MOK00001 (1996/05/07 09:05)"},
      {"行1\r\n行2", "行1\n行2"},        // carriage returns dropped
      {"100%X引き", "100引き"},          // an unknown mark goes with its character
      {"%あと", "と"},                   // ... a whole two-byte character
      {"終わり%", "終わり"},             // a "%" at the end ends the text
      {"%%H", "H"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(addressbook::ExpandSignature(c.text, now, "もくたろう", "MOK00001"), c.expanded) << c.text;
  }
  // At most 2047 bytes, never ending inside a two-byte character.
  EXPECT_EQ(addressbook::ExpandSignature(std::string(3000, 'x'), now, "", "").size(), 2047u);
  // One byte and 1023 characters of two bytes make exactly 2047.
  std::string wide = "a";
  for (int i = 0; i < 1100; ++i) wide += "あ";
  EXPECT_EQ(addressbook::ExpandSignature(wide, now, "", "").size(), 2047u);  // "a" and 1023 whole characters
  // With two single bytes in front, 1022 whole characters reach 2046. One more would end at 2048,
  // so the text stops a byte short of the limit.
  EXPECT_EQ(addressbook::ExpandSignature("xy" + wide.substr(1), now, "", "").size(), 2046u);
}

TEST(MailBlocksTest, BodyTextThatWouldEndTheBlockIsRefused) {
  struct Case {
    std::string text;
    bool safe;
  };
  // The ending words count only at the very start of a line, so a leading space turns /POST into
  // text. In the last case 511 characters fill one piece, and /POST opens the next as if it began
  // a line.
  const Case cases[] = {
      {"普通の本文\n二行目\n", true},
      {"本文\n/POST\n続き", false},
      {"本文\r\n/E\r\n", false},
      {"*END", false},
      {" /POST", true},
      {"*GO FABC", true},                        // inside a mail block it is text
      {std::string(511, 'x') + "/POST", false},  // the line reader's second piece of a long line
  };
  for (const Case& c : cases) EXPECT_EQ(addressbook::IsSafeBodyText(c.text), c.safe) << c.text.substr(0, 20);
  // Only a carriage return directly before a newline is dropped. The one between b and c stays.
  EXPECT_EQ(addressbook::DropCarriageReturns("a\r\nb\rc\r\n"), "a\nb\rc\n");
}

}  // namespace
