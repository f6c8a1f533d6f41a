// The new forum registration: the join reserved before a forum takes its slot, Home Parties and
// Patios with their owner and password, handle changes, and the joined and all-forum lists.
#include <gtest/gtest.h>

#include <functional>

#include "dll/request_codes.h"
#include "platform/owl/controls.h"
#include "resources/forum_registration_templates.h"
#include "setup/new_forum_dialog.h"
#include "setup/setup_fixture.h"

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;
using Requests = std::vector<std::pair<owl::WPARAM, owl::LPARAM>>;

// These tests follow a registration from the typed code to its traces: the join block in the
// patrol's instruction file, the entry in the settings tables, the files in the log folder and the
// requests posted to the parent. For a forum the join is written first, and the table and folder
// change only if that succeeded; Home Parties and Patios need no join. Run opens the dialog,
// cancels it if the test left it open and then delivers the posted requests. Boxes and nested
// dialogs must be expected before the click that raises them.
const Requests kAfterForum = {{request::UM_PRESS_BUTTON, 5}, {request::UM_OFFER_PATROL, 0}};
// Also what remains when a forum's join fails: the button request is still posted, but no patrol
// is offered.
const Requests kAfterArea = {{request::UM_PRESS_BUTTON, 5}};

struct TNewForumTest : testsupport::TSetupPageTest {
  Message texts;
  TNewForumTest() {
    std::filesystem::create_directories(env.Cwd() / "log");
    settings.user_name = "もくたろう";
  }
  // Opens the dialog; `act` drives it (the dialog may stay open: it is then cancelled).
  void Run(const std::function<void(owl::TDialog&)>& act) {
    drv.ExpectModal(owl::TTemplateRef(res::kNewForumTemplate), [&](owl::TDialog& d) {
      act(d);
      if (d.IsWindow()) drv.Click(d, owl::IDCANCEL);
    });
    TNewForumDialog dialog(&parent, res::kNewForumTemplate, settings);
    dialog.Execute();
    drv.RunUntilIdle();
  }
  // Fills in owner and password for every kind. For a forum they have no effect on the join block,
  // which holds only the code and the handle.
  void Register(std::string_view code, int kind = res::kNewForumKindForum) {
    Run([&](owl::TDialog& d) {
      drv.Click(d, kind);
      drv.Type(d, res::kNewForumCode, code);
      drv.Type(d, res::kNewForumOwner, "OWN00001");
      drv.Type(d, res::kNewForumPassword, "pw1");
      drv.Click(d, owl::IDOK);
    });
  }
  // ScanForum returns MaxForum or more for an unknown code, so an index below it means the code is
  // in the table.
  bool Known(std::string_view code) const { return settings.ScanForum(code) < settings.MaxForum(); }
  std::filesystem::path Log(std::string_view name) const { return env.Cwd() / "log" / name; }
};

TEST_F(TNewForumTest, AForumTypedInLowerCaseIsJoinedAndRegisteredInUpperCase) {
  Run([&](owl::TDialog& d) {
    EXPECT_EQ(Text(d, res::kNewForumHandle), "もくたろう");
    EXPECT_NE(drv.Control(d, res::kNewForumPassword).style & owl::CS_PASSWORD, 0u);
    drv.Type(d, res::kNewForumCode, "fabc");
    drv.Click(d, owl::IDOK);
    EXPECT_FALSE(d.IsWindow());
  });
  EXPECT_EQ(MokText(), "*NEWFORUM\r\nFABC\r\nもくたろう\r\n");
  ASSERT_TRUE(Known("FABC"));
  // The placeholder menu file keeps the forum through the table's rebuild, as a forum.
  EXPECT_TRUE(settings.forums[static_cast<std::size_t>(settings.ScanForum("FABC"))].title.starts_with("＜"));
  EXPECT_TRUE(ReadBytes(Log("FABC.frm")).starts_with("これはフォーラム登録前のダミーファイルです\r\n"));
  EXPECT_TRUE(std::filesystem::is_directory(Log("FABC")));
  EXPECT_EQ(parent.requests, kAfterForum);
}

TEST_F(TNewForumTest, AKnownForumRegisteredAgainGetsASecondJoinAndKeepsItsMenuFile) {
  Register("FABC");
  // Replaces the placeholder with other content, so that a second registration writing the
  // placeholder again would be noticed.
  WriteBytes(Log("FABC.frm"), "*GO FABC\r\nthe real page\r\n");
  drv.ExpectBox(texts.GetText(msg::kTextForumKnown), owl::IDYES);
  Register("FABC");
  // The second join is appended as a block of its own; it neither replaces the first nor is
  // dropped as a duplicate.
  EXPECT_EQ(MokText(), "*NEWFORUM\r\nFABC\r\nもくたろう\r\n*NEWFORUM\r\nFABC\r\nもくたろう\r\n");
  EXPECT_EQ(ReadBytes(Log("FABC.frm")), "*GO FABC\r\nthe real page\r\n");
}

TEST_F(TNewForumTest, AForumWhoseJoinCannotBeWrittenIsNotRegistered) {
  // The folder does not exist, so the instruction file cannot be created and the join fails before
  // anything else is touched.
  settings.mokpath = (env.Cwd() / "no-such-folder").string();
  drv.ExpectBox(texts.GetError(msg::kErrorMokFile));
  Register("FABC");
  EXPECT_FALSE(Known("FABC"));
  EXPECT_FALSE(std::filesystem::exists(Log("FABC")));
  EXPECT_FALSE(std::filesystem::exists(Log("FABC.frm")));
  EXPECT_EQ(parent.requests, kAfterArea);  // no patrol offered
}

TEST_F(TNewForumTest, UnusableCodesAndHandlesAreRefusedAndNothingIsWritten) {
  struct TCase {
    const char* code;
    const char* handle;
    std::string box;
  };
  // Each case breaks one rule and gets exactly one box. Codes are judged without regard to case,
  // as the lower-case "goabc" and "mailx" show, and a handle that looks like an instruction is
  // refused as well.
  const TCase cases[] = {
      {"", "h", texts.GetText(msg::kTextEnterForumCode)},
      {"goabc", "h", texts.GetError(msg::kErrorCodeReadsAsInstruction)},  // "*GOABC" is another block
      {"mailx", "h", texts.GetError(msg::kErrorCodeReadsAsInstruction)},
      {"a.b", "h", texts.GetError(msg::kErrorForumCode)},
      {"FABC", "", texts.GetError(msg::kErrorHandleEmpty)},
      {"FABC", "*END", texts.GetError(msg::kErrorUnsafeText)},
  };
  for (const TCase& c : cases) {
    drv.ExpectBox(c.box);
    Run([&](owl::TDialog& d) {
      drv.Type(d, res::kNewForumCode, c.code);
      owl::TEdit(&d, res::kNewForumHandle).SetText(c.handle);
      drv.Click(d, owl::IDOK);
      // Refusal leaves the dialog open for a correction; Run cancels it before the next case
      // starts.
      EXPECT_TRUE(d.IsWindow()) << c.code;
    });
  }
  EXPECT_FALSE(std::filesystem::exists(env.Cwd() / "mok" / "mok"));
  EXPECT_EQ(settings.MaxForum(), 0);
}

TEST_F(TNewForumTest, AHomePartyIsAddedWithItsOwnerAndPasswordAndAKnownOneOnlyUpdatesThem) {
  drv.ExpectBox(texts.GetText(msg::kTextAreaRegistered));
  Register("party1", res::kNewForumKindHp);
  EXPECT_EQ(settings.hp[0].code, "PARTY1");
  EXPECT_EQ(settings.hp[0].ownerId, "OWN00001");
  EXPECT_EQ(settings.hp[0].password, "pw1");
  EXPECT_TRUE(std::filesystem::is_directory(Log("hp")));
  // An area is not joined through the patrol, so the instruction file must not even be created.
  EXPECT_FALSE(std::filesystem::exists(env.Cwd() / "mok" / "mok"));
  EXPECT_EQ(settings.accessTitles[0].code, "PARTY1");
  EXPECT_TRUE(settings.accessTitles[0].label.starts_with("ホームパーティ"));

  // Known: Yes replaces owner and password; no area is new, so no text 42 (any box would fail).
  drv.ExpectBox(texts.GetText(msg::kTextAreaKnown), owl::IDYES);
  Run([&](owl::TDialog& d) {
    drv.Click(d, res::kNewForumKindHp);
    drv.Type(d, res::kNewForumCode, "PARTY1");
    drv.Type(d, res::kNewForumOwner, "OWN00002");
    drv.Type(d, res::kNewForumPassword, "pw2");
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(settings.hp[0].ownerId, "OWN00002");
  EXPECT_EQ(settings.hp[0].password, "pw2");
  // The known entry was updated in place; a second entry for PARTY1 would have landed here.
  EXPECT_TRUE(settings.hp[1].code.empty());
  // The first registration and the update each post one button request, and neither offers a
  // patrol.
  EXPECT_EQ(parent.requests, (Requests{kAfterArea[0], kAfterArea[0]}));
}

TEST_F(TNewForumTest, AnAreaIsAddedOnlyWhenBothTablesHaveRoom) {
  // Fills the forum table only. The party table is empty, but an area needs a place in both, so it
  // must be refused without leaving half an entry.
  for (std::size_t i = 0; i < kForumCount; ++i) settings.forums[i].code = "F" + std::to_string(i);
  drv.ExpectBox(texts.GetError(msg::kErrorTableFull));
  Register("PARTY1", res::kNewForumKindHp);
  EXPECT_TRUE(settings.hp[0].code.empty());

  // The forum table is still full, yet the box is about the owner's ID: its form is checked before
  // the room in the tables.
  drv.ExpectBox(texts.GetError(msg::kErrorMemberIdForm));
  Run([&](owl::TDialog& d) {
    drv.Click(d, res::kNewForumKindHp);
    drv.Type(d, res::kNewForumCode, "PARTY1");
    drv.Type(d, res::kNewForumOwner, "bad id");
    drv.Click(d, owl::IDOK);
  });
  EXPECT_TRUE(settings.hp[0].code.empty());
}

TEST_F(TNewForumTest, APatioGetsItsMenuFileWrittenOnce) {
  drv.ExpectBox(texts.GetText(msg::kTextAreaRegistered));
  Register("PAT01", res::kNewForumKindPatio);
  EXPECT_EQ(settings.patio[0].code, "PAT01");
  EXPECT_TRUE(std::filesystem::is_directory(Log("patio")));
  // The placeholder page lists one room with no messages, so the Patio has a menu before its first
  // patrol.
  EXPECT_EQ(ReadBytes(Log("PAT01.frm")),
            "番号　発言 (未読) 　最新　　会議室名\r\n 1       0 (   0)   00/00   この内容は巡回後に表示されます\r\n\r\n");
}

TEST_F(TNewForumTest, AHandleChangeIsReservedForAForumOnly) {
  settings.forums[0].code = "FABC";
  drv.ExpectBox(texts.GetText(msg::kTextMokWritten));
  Run([&](owl::TDialog& d) {
    // Typed in lower case, but the reserved block must carry the code in upper case.
    drv.Type(d, res::kNewForumCode, "fabc");
    owl::TEdit(&d, res::kNewForumHandle).SetText("newname");
    drv.Click(d, res::kNewForumChangeHandle);
    EXPECT_FALSE(d.IsWindow());
  });
  EXPECT_EQ(MokText(), "*CHGHANDLE\r\nFABC\r\nnewname\r\n");

  // For a Home Party nothing is written, and the member is told so instead of "reserved".
  drv.ExpectBox(texts.GetText(msg::kTextHandleChangeForumsOnly));
  Run([&](owl::TDialog& d) {
    drv.Click(d, res::kNewForumKindHp);
    drv.Type(d, res::kNewForumCode, "PARTY1");
    drv.Click(d, res::kNewForumChangeHandle);
  });
  // Still the first block alone: the Home Party's request added nothing to the file.
  EXPECT_EQ(MokText(), "*CHGHANDLE\r\nFABC\r\nnewname\r\n");
}

TEST_F(TNewForumTest, WithoutTheJoinedForumListTheNextPatrolIsAskedToFetchIt) {
  // There is no myforum.log in the log folder, so the button leads to this question instead of a
  // list. Yes sets the fetch flag and asks for a patrol at once.
  drv.ExpectBox(texts.GetText(msg::kTextFetchJoinedForums), owl::IDYES);
  drv.ExpectBox(texts.GetText(msg::kTextJoinedForumsNext));
  Run([&](owl::TDialog& d) {
    drv.Click(d, res::kNewForumJoined);
    EXPECT_FALSE(d.IsWindow());
  });
  EXPECT_TRUE(settings.myForumFetch);
  EXPECT_EQ(parent.requests, (Requests{{request::UM_PATROL_NOW, 0}}));
}

TEST_F(TNewForumTest, JoinedForumsChosenFromTheListAreRegisteredWithoutAJoin) {
  WriteBytes(Log("myforum.log"),
             "FABC     ＡＢＣフォーラム\r\nGOABC    名前だけ\r\n会員のフォーラム一覧\r\nFXYZ     ＸＹＺフォーラム\r\n");
  Run([&](owl::TDialog& d) {
    // The list opens from inside the first dialog, so its handler is registered here, before the
    // button is clicked.
    drv.ExpectModal(owl::TTemplateRef(res::kMyForumTemplate), [&](owl::TDialog& list) {
      EXPECT_EQ(drv.Rows(list, res::kForumListRows).size(), 2u);  // GOABC and the heading are no forums
      drv.SelectRow(list, res::kForumListRows, 0);
      // Adds to the selection rather than replacing it: both forums are registered by one OK.
      drv.SelectRow(list, res::kForumListRows, 1);
      drv.Click(list, owl::IDOK);
    });
    drv.Click(d, res::kNewForumJoined);
  });
  EXPECT_TRUE(Known("FABC"));
  EXPECT_TRUE(Known("FXYZ"));
  EXPECT_TRUE(std::filesystem::exists(Log("FXYZ.frm")));
  // The member already belongs to these forums, so a join would be wrong and no instruction file
  // may appear.
  EXPECT_FALSE(std::filesystem::exists(env.Cwd() / "mok" / "mok"));
  EXPECT_EQ(parent.requests, (Requests{{request::UM_OFFER_PATROL, 0}}));
}

TEST_F(TNewForumTest, AForumChosenFromAllForumsIsJoinedBeforeItIsRegistered) {
  WriteBytes(Log("allfrm.log"), "FABC     ＡＢＣフォーラム\r\nFXYZ     ＸＹＺフォーラム\r\n");
  drv.ExpectBox(texts.GetText(msg::kTextMokWritten));
  Run([&](owl::TDialog& d) {
    drv.ExpectModal(owl::TTemplateRef("DIALOG_40"), [&](owl::TDialog& list) {
      // Row 1 is FXYZ. Only the chosen row is joined and registered; FABC in row 0 must stay
      // unknown.
      drv.SelectRow(list, res::kForumListRows, 1);
      drv.Click(list, owl::IDOK);
    });
    drv.Click(d, res::kNewForumAll);
  });
  // Unlike the joined list, this one offers forums the member may not belong to, so the join block
  // with the member's own name has to be there.
  EXPECT_EQ(MokText(), "*NEWFORUM\r\nFXYZ\r\nもくたろう\r\n");
  EXPECT_TRUE(Known("FXYZ"));
  EXPECT_FALSE(Known("FABC"));
}

}  // namespace
