// The title agent end to end with the scripted engine: a keyword set in the editor reserves a new
// title of room 3 during the patrol, and the new-title list shows the other new titles.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "resources/message_ids.h"
#include "lists/keyword_editor_dialog.h"
#include "lists/new_title_dialog.h"
#include "patrol/patrol_fixture.h"
#include "resources/keyword_editor_template.h"
#include "resources/library_templates.h"
#include "resources/title_list_template.h"
#include "support/store_builder.h"

namespace {

using driver::TDriver;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

std::string TitleLine(int number, const std::string& subject) {
  char head[64];
  // Only the fixed head goes through the buffer; the subject is appended to it, so its length does
  // not matter.
  std::snprintf(head, sizeof head, "%04d ABC01234 96/01/16 12:00  ﾊﾝﾄﾞﾙ ", number);
  return head + subject;
}

class TTitleAgentEndToEnd : public testsupport::TPatrolTest {
 protected:
  TTitleAgentEndToEnd() {
    res::AddKeywordEditorTemplates(registry_);
    res::AddTitleListTemplate(registry_);
    res::AddLibraryTemplates(registry_);
  }
};

TEST_F(TTitleAgentEndToEnd, AKeywordOfRoom3ReservesAndTheListShowsTheRest) {
  settings_.terminal = true;
  AccessTitles({"FABC"});
  const std::string roomRow = " 3     120 (   3)  96/01/16 質問";
  testsupport::TStoreBuilder store(settings_.logpath);
  store.Lines("FABC.frm", {"*GO FABC", "＜FABC＞  FABC", "FORUM>3", "番号　発言 (未読) 　最新　　会議室名", roomRow});
  // Message 117 is in the room file before the patrol, so it is an old title when the same file is
  // rewritten below.
  store.Lines("FABC/FABC.R03", {TitleLine(117, "既読")});

  // The member sets a keyword for room 3 and switches the agent on.
  drv_->ExpectModal(owl::TTemplateRef(res::kKeywordEditorTemplate), [&](owl::TDialog& d) {
    drv_->ChooseItem(d, res::kKeywordForum, 0);
    drv_->SelectRow(d, res::kKeywordRooms, 0);
    drv_->Type(d, res::kKeywordEdit, "ソフト");
    drv_->Click(d, res::kKeywordAdd);
    drv_->Click(d, res::kKeywordAgentOn);
    // The box comes up during the OK click, so it is announced first; the Cancel command after it
    // ends the editor.
    drv_->ExpectBox(Message().GetCaption(msg::kCaptionKeywordsSaved));
    drv_->Click(d, owl::IDOK);
    drv_->Command(d, owl::IDCANCEL);
  });
  TScanTitleDialog editor(main_.get(), res::kKeywordEditorTemplate, com_);
  editor.Execute();
  ASSERT_TRUE(settings_.scantitle);

  WriteBytes(Mok("ttlmok"), "*ID1\r\n");
  std::vector<testsupport::TScriptedEngine::TStep> steps = {
      [](TCominit& c) { c.Online = true; },
      [&](TCominit& c) {
        // The room file is complete before TitleArrived is set, so whoever acts on the flag finds
        // 118 to 120 in it.
        store.Lines("FABC/FABC.R03", {TitleLine(117, "既読"), TitleLine(118, "フリーソフトの質問"),
                                      TitleLine(119, "雑談"), TitleLine(120, "ご挨拶")});
        c.TitleForum = "FABC";
        c.TitleArrived = true;
      },
  };
  // Ten steps that do nothing keep the session online, which leaves time to handle the arrived
  // titles before it ends.
  for (int i = 0; i < 10; ++i) steps.push_back([](TCominit&) {});
  steps.push_back([](TCominit& c) { c.Online = false; });
  testsupport::TScriptedEngine::TLog log;
  // The lambda captures steps and log by reference, so both must stay alive until the patrol is
  // over.
  main_->makeEngine = [&] { return std::make_unique<testsupport::TScriptedEngine>(steps, log); };
  ASSERT_EQ(main_->control.StartPatrol(Member()), TStartOutcome::Started);
  drv_->AdvanceClock(5000);
  EXPECT_FALSE(main_->Members().Patrolling);
  // Of the three new titles only the subject of 118, フリーソフトの質問, contains the keyword ソフト.
  EXPECT_EQ(ReadBytes(Mok("mok")), "*GO FABC\r\n*MES 3\r\n*#118\r\n");

  TNewTitleDialog list(nullptr, "DIALOG_2", settings_);
  ASSERT_TRUE(list.Create());
  // 118 is left out because it is already reserved, and 117 because it was not new; the other two
  // stand newest first.
  EXPECT_EQ(TDriver::Rows(list, res::kTitleList),
            (std::vector<std::string>{"＜FABC＞", roomRow, "　" + TitleLine(120, "ご挨拶"), "　" + TitleLine(119, "雑談")}));
}

}  // namespace
