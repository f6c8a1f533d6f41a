// Senders of list lines into an address book, and a sender's address-book line.
#include "browser/sender_registration.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TTempDir;
using testsupport::WriteBytes;

// Writes the pairs as [name|ID] in order, so that one string comparison checks names, IDs, count
// and order. A pair without a name shows as [|ID].
std::string Pairs(const TSenders& s) {
  std::string out;
  for (const TSenderPair& p : s.pairs) out += "[" + cp932::ToUtf8(p.name) + "|" + p.id + "]";
  return out;
}

TEST(CollectSenders, TheSenderOfEachAreasLines) {
  using testsupport::HeaderLine;
  using testsupport::TArea;
  const std::string mail = HeaderLine(TArea::Mail, {.number = 1, .id = "XYZ00001", .handle = "#友人"});
  const std::string gateway = HeaderLine(TArea::Mail, {.number = 2, .id = "INET0001", .handle = "INET GATE"});
  struct {
    const char* area;
    std::vector<std::string> texts;
    std::string pairs;
    // Senders turned away because their ID is not a member ID. A line in which no sender is found
    // does not count, as the NEWS case shows.
    int refused;
  } cases[] = {
      {"MES", {"00001/00001 ABC01234 たろう           件名", "00002/00001 ABC01234 たろう           別件"},
       "[たろう|ABC01234]", 0},  // one pair per sender
      {"MES", {"00001/00001 ABC01234 たろう"}, "", 0},  // no blank after the third word
      {"PATIO", {"00001/00001 DEF05678  はなこ            件名"}, "[はなこ|DEF05678]", 0},
      {"MAIL", {mail}, "[#友人           |XYZ00001]", 0},
      {"PARTY", {"  1  [96/01/01 12:00]  ABC01234 件名"}, "[|ABC01234]", 0},
      {"BUL", {"  1   ABC01234  01/01 12:00 ﾊﾝﾄﾞﾙ 件名"}, "[|ABC01234]", 0},
      {"MES", {"00001/00001 ../../x たろう 件名"}, "", 1},  // not a member ID
      {"NEWS", {"   1  96/01/01    お知らせ"}, "", 0},
  };
  for (const auto& c : cases) {
    const TSenders s = CollectSenders(c.area, c.texts);
    EXPECT_EQ(Pairs(s), cp932::ToUtf8(c.pairs)) << c.area;
    EXPECT_EQ(s.refused, c.refused) << c.area;
    EXPECT_FALSE(s.gateway);
  }
  // One gateway line is enough to empty the result: the mail line alone gives a pair in the cases
  // above, but not here.
  const TSenders gate = CollectSenders("MAIL", {mail, gateway});
  EXPECT_TRUE(gate.gateway);
  EXPECT_TRUE(gate.pairs.empty());
}

TEST(AddressBookLine, TheIdStaysInItsColumnWhateverTheName) {
  // The ID starts at byte 21. In code page 932 each of the three kana takes two bytes, so 6 bytes
  // of name need 15 blanks.
  EXPECT_EQ(AddressBookLine("たろう", "ABC01234"), "たろう" + std::string(15, ' ') + "ABC01234");
  // 21 bytes of name: cut to 20 at a character boundary ("あ" x 10), padded to 21.
  const std::string line = AddressBookLine("あいうえおかきくけこさ", "ABC01234");
  EXPECT_EQ(line.substr(21), "ABC01234");
  EXPECT_EQ(line.substr(0, 21), "あいうえおかきくけこ ");
  // An odd cut would split a character: 19 bytes of name and two blanks.
  EXPECT_EQ(AddressBookLine("x" + std::string("あいうえおかきくけこ"), "ABC01234").substr(19), "  ABC01234");
}

TEST(AddToAddressBook, TheOldBookBecomesDeletedDefAndTheNewOneTakesItsName) {
  TTempDir dir;
  const std::string group = dir / "GROUP1.ID";
  WriteBytes(group, "署名\r\n!@#\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
  // The new lines go after the old content in the order of the pairs, and a pair without a name
  // still gets its line.
  ASSERT_EQ(AddToAddressBook(dir.path().string(), group, {{"たろう", "ABC01234"}, {"", "DEF05678"}}),
            TRegisterStatus::Ok);
  EXPECT_EQ(ReadBytes(group), "署名\r\n!@#\r\n1\r\n2\r\n3\r\n4\r\n5\r\n" + AddressBookLine("たろう", "ABC01234") + "\r\n" +
                                  AddressBookLine("", "DEF05678") + "\r\n");
  EXPECT_EQ(ReadBytes(dir.path() / "deleted.def"), "署名\r\n!@#\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
  // No work file may remain after a successful call.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "_idsrc.tmp"));
  // The books are searched in turn: the missing one is passed over and the line is found in the
  // second.
  EXPECT_EQ(FindAddressLine({dir / "missing.ID", group}, "DEF05678"), AddressBookLine("", "DEF05678"));
  EXPECT_EQ(FindAddressLine({group}, "NOBODY00"), std::nullopt);

  EXPECT_EQ(AddToAddressBook(dir.path().string(), dir / "missing.ID", {{"", "ABC01234"}}), TRegisterStatus::GroupFailed);
  // The group file exists here but the folder given for the work does not, and that failure has a
  // status of its own.
  EXPECT_EQ(AddToAddressBook((dir.path() / "no" / "folder").string(), group, {{"", "ABC01234"}}),
            TRegisterStatus::WorkFailed);
  EXPECT_EQ(ReadBytes(group).find("ABC01234\r\n" + AddressBookLine("", "ABC01234")), std::string::npos);
}

}  // namespace
