// The course buttons' two-press state machine in patrol mode.
#include <gtest/gtest.h>

#include "patrol/course_selection.h"
#include "patrol_fixture.h"

namespace testsupport {
namespace {

struct TCourseCase {
  const char* behaviour;
  int course = 0;                 // Course before the press
  bool manual = false;
  std::vector<int> selected;      // rows selected before the press
  int press = 0;
  std::vector<std::string> before;  // codes of the pressed course before
  std::vector<int> answers;       // message box answers, in order
  // expected
  std::vector<std::string> calls;
  std::vector<std::string> after;   // codes of the pressed course after
  std::vector<int> selection;       // rows selected after
  bool invitation = false;          // the pressed button shows caption text 22
  bool started = false;
};

class TCourseSelection : public TPatrolTest {};

TEST_F(TCourseSelection, TwoPressStateMachine) {
  // The list always holds FA, FB, FC and FD as rows 0 to 3, so codes FB and FC select rows 1 and
  // 2, and a manual selection of rows 0 and 3 stores FA and FD. FX is in no row and is passed
  // over.
  const TCourseCase cases[] = {
      {"first press selects the course's rows and invites the second press", 0, false, {}, 2, {"FB", "FC"}, {},
       {}, {"FB", "FC"}, {1, 2}, true, false},
      {"codes without an access entry are skipped", 0, false, {}, 2, {"FX", "FC"}, {}, {}, {"FX", "FC"}, {2}, true,
       false},
      {"a course none of whose codes is listed keeps its ordinary label", 0, false, {}, 3, {"FX"}, {}, {}, {"FX"}, {},
       false, false},
      {"another course's press drops the earlier selection", 1, false, {0}, 2, {"FC"}, {}, {}, {"FC"}, {2}, true,
       false},
      {"second press writes the course's patrol file and starts", 2, false, {1, 2}, 2, {"FB", "FC"}, {},
       {"WriteCourseMok 2"}, {"FB", "FC"}, {}, false, true},
      {"second press with nothing selected selects again", 2, false, {}, 2, {"FB"}, {}, {}, {"FB"}, {1}, true, false},
      {"manual change, Yes: the selection becomes the course; file written, no start", 0, true, {0, 3}, 3, {"FB"},
       {win::IDYES}, {"WriteCourseMok 3"}, {"FA", "FD"}, {}, false, false},
      {"manual change, No: the course stays", 0, true, {0}, 3, {"FB"}, {win::IDNO}, {"WriteCourseMok 3"}, {"FB"}, {},
       false, false},
      {"manual change with nothing selected empties the course without asking", 0, true, {}, 4, {"FA", "FB"}, {},
       {"WriteCourseMok 4"}, {}, {}, false, false},
      {"manual change with nothing selected on an empty course: text 24", 0, true, {}, 4, {}, {win::IDOK},
       {"WriteCourseMok 4"}, {}, {}, false, false},
  };
  for (const TCourseCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    settings_.terminal = true;
    // Without the check dialog a second press leads straight to the start.
    settings_.checkmok = false;
    // The fixture lives through all cases, so what an earlier case left in the settings, the
    // recorded calls and the control's members is reset before each press.
    com_.Busy = false;
    AccessTitles({"FA", "FB", "FC", "FD"});
    Course(c.press, c.before);
    main_->calls.clear();
    main_->Members() = TPatrolMembers{};
    // Setting the member stands in for an earlier press of that course; 0 means that none was
    // pressed.
    main_->Members().Course = c.course;
    main_->Members().ManualSelection = c.manual;
    owl::TListBox list(main_.get(), 101);
    for (int row : c.selected) list.SetSel(row, true);
    for (int answer : c.answers) drv_->ExpectBox("", answer);
    // Counted just before the press, because a started patrol is recognised by an additional child
    // window.
    const std::size_t children = static_cast<std::size_t>(main_->ChildWindows().Count());

    main_->control.SelectCourse(c.press);
    // The start may run through posted messages, so the checks wait until none are left.
    drv_->RunUntilIdle();

    EXPECT_EQ(main_->calls, c.calls);
    EXPECT_EQ(CourseCodes(c.press), c.after);
    EXPECT_EQ(list.GetSelIndexes(), c.selection);
    const std::string label = driver::TDriver::Text(*main_, CourseButtonId(c.press));
    EXPECT_EQ(label == Message().GetCaption(msg::kCaptionCourseChosen), c.invitation) << driver::Show(label);
    // A press ends manual mode whichever way the message box was answered.
    EXPECT_FALSE(main_->Members().ManualSelection);
    EXPECT_EQ(static_cast<std::size_t>(main_->ChildWindows().Count()) > children, c.started);
    if (c.started) {
      EXPECT_TRUE(com_.Busy);
    }
    // End any patrol window so the next case starts idle.
    for (int i = 0; i < main_->ChildWindows().Count(); ++i)
      if (main_->ChildWindows()[i]->IsWindow()) main_->ChildWindows()[i]->Destroy();
  }
}

TEST_F(TCourseSelection, SecondPressRunsTheCheckDialogWhoseOkStartsThePatrol) {
  settings_.terminal = true;
  settings_.checkmok = true;
  AccessTitles({"FA", "FB"});
  Course(2, {"FB"});
  // The recorder only notes the request and writes nothing, so the file that the check dialog
  // lists has to be put there by hand.
  WriteBytes(Mok("ttlmok"), "*TITLE\r\nFB\r\n*END\r\n");

  main_->control.SelectCourse(2);
  main_->Members().Course = 2;
  EXPECT_EQ(driver::TDriver::Text(*main_, 161), Message().GetCaption(msg::kCaptionCourseChosen));

  // Cancel starts nothing.
  drv_->ExpectModal(owl::TTemplateRef("DIALOG_33"), [](owl::TDialog& d) {
    EXPECT_EQ(driver::TDriver::Rows(d, 101), std::vector<std::string>{"FB"});
    d.CloseWindow(owl::IDCANCEL);
  });
  main_->control.SelectCourse(2);
  drv_->RunUntilIdle();
  EXPECT_FALSE(com_.Busy);
  // After Cancel the button has its ordinary label again, and the next press counts as a first
  // one, so two more presses are needed to reach the dialog.
  EXPECT_EQ(driver::TDriver::Text(*main_, 161), "巡回２(&2)");

  // OK asks the main window for the start (request 12).
  main_->control.SelectCourse(2);
  drv_->ExpectModal(owl::TTemplateRef("DIALOG_33"), [this](owl::TDialog& d) { drv_->Click(d, owl::IDOK); });
  main_->control.SelectCourse(2);
  drv_->RunUntilIdle();
  EXPECT_TRUE(com_.Busy);
  EXPECT_TRUE(main_->Members().Patrolling);
  // The file is requested before the dialog opens, so the cancelled round counts as well: one
  // request for Cancel and one for OK.
  EXPECT_EQ(main_->Count("WriteCourseMok 2"), 2);
}

TEST_F(TCourseSelection, SizeClassWithoutVariantOpensNoCheckAndStartsNothing) {
  settings_.terminal = true;
  settings_.checkmok = true;
  // The fixture sets 12, for which the dialog is found; with 11 none opens, and no modal is
  // scripted here.
  settings_.dialogSize = 11;
  AccessTitles({"FA"});
  Course(1, {"FA"});
  main_->control.SelectCourse(1);
  main_->Members().Course = 1;
  main_->control.SelectCourse(1);
  drv_->RunUntilIdle();
  EXPECT_FALSE(com_.Busy);
  // The patrol file comes before the dialog, so it has been requested once although nothing
  // starts.
  EXPECT_EQ(main_->Count("WriteCourseMok 1"), 1);
}

}  // namespace
}  // namespace testsupport
