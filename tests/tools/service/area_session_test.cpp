// The stand-in's areas outside the forums, driven line by line without a socket: the header shapes
// of their pages against the store's recognisers, the way into a Home Party or Patio (the password
// never echoed), and the checks on what a member types before it names a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/text/cp932.h"
#include "service/area_content_generator.h"
#include "service/area_pages.h"
#include "service/board_content.h"
#include "service/service_session.h"
#include "store/header_lines.h"
#include "tools/service/service_test_content.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(AreaPages, EveryAreaHeaderIsAHeaderOfItsShape) {
  service::TRecord m;
  m.from = "ABC01234";
  m.handle = "はなこ";
  m.date = "96/05/07 12:34";
  m.subject = "お知らせです";
  service::TRecord untitled = m;  // blanks for a subject and a handle: the fields still start non-blank
  untitled.subject = "   ";
  untitled.handle = "";
  // The three-digit areas at their largest number (the stand-in takes no more), the Patio's five.
  for (const service::TRecord& base : {m, untitled}) {
    for (int number : {1, 999}) {
      service::TRecord r = base;
      r.number = number;
      service::TRecord patio = base;
      patio.number = number * 100;
      struct TCase {
        std::string line;
        const char* shape;
      };
      for (const TCase& c : {TCase{service::page::PartyHeader(r), "PARTY"}, TCase{service::page::PatioHeader(patio, 99999), "PATIO"},
                             TCase{service::page::TopicBoardHeader(r), "TPB"}, TCase{service::page::TopicNewsHeader(r), "NWS"}}) {
        EXPECT_TRUE(IsListHeaderLine(c.shape, c.line)) << c.shape << ": " << cp932::ToUtf8(c.line);
      }
    }
  }
}

class TAreaSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    names_ = service::GenerateAreaContent(servicetest::MakeContent(dir_), {{"MOK00001", "mokpass1", "もくたろう", true}});
    content_ = std::make_unique<service::TContent>(dir_ / "content");
    service::TServiceSettings settings;
    settings.pageLines = 0;
    session_ = std::make_unique<service::TSession>(*content_, settings);
    session_->Start();
    Type("MOK00001");
    Type("mokpass1");
  }
  std::string Type(const std::string& line) {
    session_->Input(line);
    return session_->TakeOutput();
  }

  testsupport::TTempDir dir_;
  service::TAreaContentNames names_;
  std::unique_ptr<service::TContent> content_;
  std::unique_ptr<service::TSession> session_;
};

TEST_F(TAreaSessionTest, AWrongAreaPasswordIsRefusedAndNeverEchoed) {
  Type("HP");
  Type(names_.partyOwner);
  const std::string wrong = Type("secret99");
  EXPECT_FALSE(Has(wrong, "secret99"));
  EXPECT_TRUE(Has(wrong, "パスワードが違います"));
  EXPECT_TRUE(wrong.ends_with("TOP>"));
  Type("PATIO");
  Type(names_.patioOwner);
  const std::string right = Type(names_.patioPassword);
  EXPECT_FALSE(Has(right, names_.patioPassword));
  // The owner's ID alone on the line after "：name": the raw log import finds the Patio by it.
  EXPECT_TRUE(Has(right, "：将棋の部屋\r\n" + names_.patioOwner + "\r\n"));
  EXPECT_TRUE(right.ends_with("PATIO(P)>"));
}

TEST_F(TAreaSessionTest, AHomePartyTakesNoMessageBeyond999) {
  service::TBoardContent clubs(dir_ / "content");
  service::TRecord filler;
  filler.from = "AUT00002";
  filler.subject = "x";
  filler.number = 998;
  ASSERT_TRUE(service::AppendRecord(std::filesystem::path(dir_ / "content") / "hp" / names_.partyOwner / "messages.txt", filler));
  Type("HP");
  Type(names_.partyOwner);
  Type(names_.partyPassword);
  for (const char* expected : {"発言番号 999 で登録しました", "いっぱいです"}) {
    Type("WRITE");
    Type("本文");
    EXPECT_TRUE(Has(Type("/POST"), expected)) << expected;
  }
  EXPECT_EQ(clubs.ClubRecords(service::TClubKind::Party, names_.partyOwner).size(), 5u);
}

TEST_F(TAreaSessionTest, NumbersAndPathsThatNameNoAreaAreRefused) {
  struct TCase {
    std::vector<std::string> typed;
    const char* answer;
  };
  for (const TCase& c : {TCase{{"HP", "../X"}, "ホームパーティー ../X はありません"},
                         TCase{{"BBS", "99"}, "掲示板 99 はありません"},
                         TCase{{"BBS", "-1"}, "掲示板 -1 はありません"},
                         TCase{{"GO FTTOPIC", "TOPIC ../1"}, "特設掲示板 ../1 はありません"},
                         TCase{{"GO FTTOPIC", "TOPIC 1.2.3.4.5.6"}, "特設掲示板 1.2.3.4.5.6 はありません"},
                         TCase{{"GO FTTOPIC", "TOPIC 7"}, "特設掲示板 7 はありません"}}) {
    std::string out;
    for (const std::string& line : c.typed) out = Type(line);
    EXPECT_TRUE(Has(out, c.answer)) << cp932::ToUtf8(out);
    Type("E");
    Type("E");
  }
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir_ / "content") / "X"));
}

}  // namespace
