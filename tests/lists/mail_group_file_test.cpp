// The mail group files and table: reading and rewriting a group file, the entry layout and the IDs
// it may carry, appending to another group through _idsrc.tmp, the renumbering after a deletion,
// and the senders taken from the mail log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/initial.h"
#include "store/mail_group_file.h"
#include "store/mail_group_table.h"
#include "store/mail_senders.h"
#include "support/sjis_file.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TTempDir;
using testsupport::WriteBytes;

const std::string kHeader = "!@#\r\nもくたろう\r\n/tmp/a.txt\r\nTRUE\r\nFALSE\r\nTRUE\r\n";

TEST(MailGroupFileTest, ReadsAndRewritesEveryLine) {
  TTempDir dir;
  // A last line without its line end, and an entry longer than the line reader's pieces.
  const std::string longEntry = "長い名前             ABC01234 " + std::string(600, 'x');
  WriteBytes(dir / "g.def", "署名1\r\n\r\n署名3\r\n" + kHeader + "のぞみ               ABC01234\r\n" + longEntry);
  const std::optional<mailgroup::TGroupFile> g = mailgroup::ReadGroupFile(dir / "g.def");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->signature, (std::vector<std::string>{"署名1", "", "署名3"}));
  EXPECT_EQ(g->handle, "もくたろう");
  EXPECT_EQ(g->insertPath, "/tmp/a.txt");
  EXPECT_TRUE(g->insertFile);
  EXPECT_FALSE(g->writeFrom);
  EXPECT_TRUE(g->appendSignature);
  EXPECT_EQ(g->entries, (std::vector<std::string>{"のぞみ               ABC01234", longEntry}));
  ASSERT_TRUE(mailgroup::WriteGroupFile(dir / "h.def", *g));
  EXPECT_EQ(ReadBytes(dir.path() / "h.def"),
            "署名1\r\n\r\n署名3\r\n" + kHeader + "のぞみ               ABC01234\r\n" + longEntry + "\r\n");

  // Without "!@#" the whole file is signature; a short header reads as empty and FALSE.
  WriteBytes(dir / "s.def", "ただの行\r\n");
  EXPECT_EQ(mailgroup::ReadGroupFile(dir / "s.def")->signature, std::vector<std::string>{"ただの行"});
  WriteBytes(dir / "t.def", "!@#\r\nハンドル\r\n");
  const auto t = mailgroup::ReadGroupFile(dir / "t.def");
  EXPECT_EQ(t->handle, "ハンドル");
  EXPECT_FALSE(t->appendSignature);
  EXPECT_TRUE(t->entries.empty());
  EXPECT_FALSE(mailgroup::ReadGroupFile(dir / "none.def"));
}

TEST(MailGroupFileTest, EntryLayoutKeepsTheIdAtByte21) {
  struct Case {
    std::string name, id, entry;
  };
  const Case cases[] = {
      {"のぞみ", "ABC01234", "のぞみ               ABC01234"},  // padded to 21 bytes
      // 20 bytes of name at most; a two-byte character that would cross byte 20 goes whole.
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABC01234", "ABCDEFGHIJKLMNOPQRST ABC01234"},
      {"ABCDEFGHIJKLMNOPQRSあい", "ABC01234", "ABCDEFGHIJKLMNOPQRS  ABC01234"},
      {"", "INET:a@b.jp", std::string(21, ' ') + "INET:a@b.jp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mailgroup::MakeEntry(c.name, c.id), c.entry);
    EXPECT_EQ(mailgroup::EntryId(c.entry), c.id);
  }
  EXPECT_EQ(mailgroup::EntryId("のぞみ               ABC01234 備考"), "ABC01234");
  EXPECT_EQ(mailgroup::EntryId("短い行"), "");
  EXPECT_EQ(mailgroup::EntryName("のぞみ               ABC01234"), "のぞみ");
}

TEST(MailGroupFileTest, OnlyMemberIdsAndInternetAddressesAreIds) {
  struct Case {
    const char* id;
    bool ok;
  };
  const Case cases[] = {
      {"ABC01234", true},
      {"abc01234", true},
      {"INET:taro@example.com", true},
      {"ABC0123", false},           // seven characters
      {"ABC012345", false},         // nine
      {"*GO FABC", false},          // an instruction
      {"AB 01234", false},
      {"INET:", false},             // no address
      {"INET:*QUIT", false},
      {"INET:#x", false},
      {"INET:a b@c", false},        // a blank
      {"INET:a\tb", false},         // a control byte
      {"INET:ｱ@b", false},          // not ASCII
  };
  for (const Case& c : cases) EXPECT_EQ(mailgroup::IsAddressId(c.id), c.ok) << c.id;
}

TEST(MailGroupFileTest, AppendingKeepsTheOldContentAsDeletedDef) {
  TTempDir dir;
  const std::string target = dir / "mailid2.def";
  // The last entry has no line end: the new ones never glue onto it.
  const std::string old = "sig\r\n" + kHeader + "A                    AAA00001";
  WriteBytes(target, old);
  WriteBytes(dir / "deleted.def", "前の削除");
  const std::vector<std::string> entries = {"B                    BBB00002", "C                    CCC00003"};
  EXPECT_EQ(mailgroup::AppendEntries(dir.path().string(), target, entries), mailgroup::TAppendStatus::Appended);
  EXPECT_EQ(ReadBytes(target), old + "\r\nB                    BBB00002\r\nC                    CCC00003\r\n");
  EXPECT_EQ(ReadBytes(dir.path() / "deleted.def"), old);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "_idsrc.tmp"));

  // Failures leave the group file as it was and no work file behind.
  EXPECT_EQ(mailgroup::AppendEntries(dir.path().string(), dir / "none.def", entries),
            mailgroup::TAppendStatus::GroupOpenFailed);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "_idsrc.tmp"));
  EXPECT_EQ(mailgroup::AppendEntries((dir.path() / "no folder").string(), target, entries),
            mailgroup::TAppendStatus::SwapFailed);
  EXPECT_EQ(ReadBytes(target), old + "\r\nB                    BBB00002\r\nC                    CCC00003\r\n");
}

TEST(MailGroupFileTest, RegisteringSendersChecksTheirIds) {
  TTempDir dir;
  const std::string target = dir / "g.def";
  WriteBytes(target, kHeader);
  const std::vector<mailgroup::TAddress> bad = {{"のぞみ", "ABC01234"}, {"悪い", "*GO FABC"}};
  EXPECT_EQ(mailgroup::RegisterAddresses(dir.path().string(), target, bad), mailgroup::TAppendStatus::BadAddress);
  EXPECT_EQ(ReadBytes(target), kHeader);
  // A name longer than the name field is cut at a character boundary; the ID stays at byte 21.
  const std::vector<mailgroup::TAddress> good = {{"とても長いハンドルの名前です", "ABC01234"}, {"", "INET:a@b.jp"}};
  EXPECT_EQ(mailgroup::RegisterAddresses(dir.path().string(), target, good), mailgroup::TAppendStatus::Appended);
  const auto g = mailgroup::ReadGroupFile(target);
  ASSERT_EQ(g->entries.size(), 2u);
  EXPECT_EQ(g->entries[0], "とても長いハンドルの ABC01234");
  EXPECT_EQ(mailgroup::EntryId(g->entries[1]), "INET:a@b.jp");
}

class MailGroupTableTest : public ::testing::Test {
 protected:
  MailGroupTableTest() { s_.logpath = dir_.path().string(); }
  void Group(int i, const std::string& file, const std::string& name, bool exists = true) {
    s_.mailGroups[static_cast<std::size_t>(i)] = {dir_ / file, name};
    if (exists) WriteBytes(dir_ / file, name);
  }
  std::string File(int i) { return std::filesystem::path(s_.mailGroups[static_cast<std::size_t>(i)].path).filename(); }
  std::string Name(int i) { return s_.mailGroups[static_cast<std::size_t>(i)].name; }
  std::string Bytes(const std::string& file) { return ReadBytes(dir_.path() / file); }

  TTempDir dir_;
  TInitial s_;
};

TEST_F(MailGroupTableTest, DeletingGroup3Of5RenumbersTheFilesAfterIt) {
  for (int i = 0; i < 5; ++i) Group(i, "mailid" + std::to_string(i + 1) + ".def", "G" + std::to_string(i + 1));
  ASSERT_TRUE(mailgroup::RetireGroupFile(s_.logpath, s_.mailGroups[2].path));
  mailgroup::CloseGroupGap(s_, 2);
  EXPECT_EQ(mailgroup::GroupCount(s_), 4);
  const char* const names[] = {"G1", "G2", "G4", "G5"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Name(i), names[i]);
    EXPECT_EQ(File(i), "mailid" + std::to_string(i + 1) + ".def");
    EXPECT_EQ(Bytes(File(i)), names[i]);  // each file went with its group
  }
  EXPECT_EQ(Bytes("deleted.def"), "G3");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "mailid5.def"));
}

TEST_F(MailGroupTableTest, RenumberingNeverTakesAnotherGroupsFile) {
  // Group files made under other names: the name group 2 would move to belongs to group 3.
  Group(0, "a.def", "A");
  Group(1, "x.def", "X");
  Group(2, "mailid1.def", "M");
  Group(3, "never.def", "N", false);  // never saved: nothing to rename, the entry moves as it is
  mailgroup::RetireGroupFile(s_.logpath, s_.mailGroups[0].path);
  mailgroup::CloseGroupGap(s_, 0);
  EXPECT_EQ(File(0), "x.def");
  EXPECT_EQ(Bytes("x.def"), "X");
  EXPECT_EQ(File(1), "mailid2.def");
  EXPECT_EQ(Bytes("mailid2.def"), "M");
  EXPECT_EQ(Name(2), "N");
  EXPECT_EQ(File(2), "never.def");
  EXPECT_EQ(mailgroup::GroupCount(s_), 3);
}

TEST_F(MailGroupTableTest, DeletingTheThirtiethGroupClearsIt) {
  for (int i = 0; i < 30; ++i) Group(i, "mailid" + std::to_string(i + 1) + ".def", "G" + std::to_string(i + 1));
  mailgroup::CloseGroupGap(s_, 29);
  EXPECT_EQ(mailgroup::GroupCount(s_), 29);
  EXPECT_TRUE(s_.mailGroups[29].path.empty());
}

TEST_F(MailGroupTableTest, NewGroupsTakeAFreeFileName) {
  Group(0, "mailid1.def", "G1");
  WriteBytes(dir_ / "mailid2.def", "a stray file");
  Group(1, "mailid3.def", "G3", false);  // named by an entry, not yet written
  const std::optional<int> added = mailgroup::AddGroup(s_, "とても長いグループ名ですとても長いグループ名です");
  ASSERT_EQ(added, 2);
  EXPECT_EQ(File(2), "mailid4.def");
  EXPECT_EQ(Name(2), "とても長いグループ名ですとても長いグル");  // 39 bytes at most, whole characters
  for (int i = 3; i < 30; ++i) Group(i, "f" + std::to_string(i) + ".def", "G", false);
  EXPECT_FALSE(mailgroup::AddGroup(s_, "満杯"));
}

// A mail header as the mail log has it: index, handle (17 bytes), ID, the date at byte 40.
std::string Header(const std::string& handle, const std::string& id) {
  std::string h = " 1  " + handle;
  h.resize(22, ' ');
  h += id;
  h.resize(40, ' ');
  return h + "96/05/07 12:34";
}

TEST(MailSendersTest, EntriesFromTheMailLog) {
  const std::vector<std::string> log = {
      Header("のぞみ", "ABC01234"), "Subject:  やあ", "本文",
      Header("のぞみ", "ABC01234"),                          // the same ID again: one entry
      Header("だれか", "*GO FABC"),                          // no ID: refused
      Header("INET GATE", "NIF00000"), "Subject:  x", "", "", "From: Taro <taro@example.com>",
      Header("WIDE GATE", "NIF00000"), "Subject:  y", "", "", "From: hana@example.jp (Hana Ko)",
      "   12  短い行 ABC09999",                              // no header
      Header("きんじょ", "KNW00001"),                         // already in the book
  };
  const mailgroup::TSenderScan scan = mailgroup::ExtractSenders(log, {"KNW00001"}, 800);
  const auto padded = [](std::string name) { return name + std::string(21 - name.size(), ' '); };
  EXPECT_EQ(scan.entries, (std::vector<std::string>{
                              padded("のぞみ") + "ABC01234",
                              padded("Taro ") + "INET:taro@example.com",
                              padded("(Hana Ko") + "INET:hana@example.jp",
                          }));
  EXPECT_EQ(scan.refused, 1);
  EXPECT_EQ(mailgroup::ExtractSenders(log, {}, 1).entries.size(), 1u);  // the book's room
  EXPECT_TRUE(mailgroup::IsMailHeaderLine(Header("のぞみ", "ABC01234")));
  EXPECT_FALSE(mailgroup::IsMailHeaderLine(Header("のぞみ", "ABC01234").substr(0, 51)));
}

}  // namespace
