// The course buttons' two-press state machine and the patrol-list check.
#include "patrol/course_selection.h"

#include <cstdio>
#include <string>
#include <vector>

#include "dll/check_mok_dialog.h"
#include "dll/message_text.h"
#include "patrol/patrol_control.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/main_window_template.h"
#include "settings/initial.h"

namespace {

// Turns presses of a course button into a stored course, a patrol file or a patrol start.
// SelectCourse stores a manually changed selection as the course and writes the file; otherwise
// the first press marks the course's rows and the second writes the file and goes on to the check
// or the start. During the call members_.Course is still the previous course, which tells the two
// presses apart.
constexpr std::array<int, 4> kCourseButtons = {res::kModeButton1, res::kModeButton2, res::kModeButton3,
                                               res::kModeButton4};

bool CourseHasCodes(const TInitial& settings, int course) {
  for (const std::string& code : settings.accessList.courses[static_cast<std::size_t>(course - 1)])
    if (!code.empty()) return true;
  return false;
}

// After a manual change of the selection: the selected rows become course `course` (when the member
// agrees), or an empty selection empties it.
void StoreSelectionAsCourse(TInitial& s, const Message& texts, owl::TListBox& list, int course) {
  auto& codes = s.accessList.courses[static_cast<std::size_t>(course - 1)];
  const std::vector<int> rows = list.GetSelIndexes();
  if (!rows.empty()) {
    // Declining leaves the codes alone, but SelectCourse still writes the patrol file afterwards.
    if (win::MessageBox(texts.GetText(msg::kTextMakeCourse), texts.GetCaption(msg::kCaptionProgram), win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES)
      return;
    // Emptied first, so that a selection shorter than the old course leaves none of its codes
    // behind.
    for (std::string& code : codes) code.clear();
    std::size_t k = 0;
    for (int row : rows) {
      // k advances only for stored rows, so a skipped row leaves no gap; rows beyond the course's
      // capacity are dropped.
      if (row < 0 || static_cast<std::size_t>(row) >= kForumCount || k >= codes.size()) continue;
      codes[k++] = s.accessTitles[static_cast<std::size_t>(row)].code;
    }
  } else if (CourseHasCodes(s, course)) {
    for (std::string& code : codes) code.clear();
  } else {
    win::MessageBox(texts.GetText(msg::kTextCourseEmpty), texts.GetCaption(msg::kCaptionProgram), win::MB_OK | win::MB_ICONEXCLAMATION);
  }
}

}  // namespace

int CourseButtonId(int course) { return course >= 1 && course <= 4 ? kCourseButtons[course - 1] : 0; }

void RestoreCourseCaption(owl::TWindow& window, int course) {
  if (course < 1 || course > 4) return;
  owl::TButton(&window, kCourseButtons[course - 1]).SetText(kPatrolModeLabels[course - 1]);
}

int SelectCourseRows(const TInitial& settings, owl::TListBox& list, int course) {
  if (course < 1 || course > static_cast<int>(kCourseCount)) return 0;
  int selected = 0;
  for (const std::string& code : settings.accessList.courses[static_cast<std::size_t>(course - 1)]) {
    if (code.empty()) break;
    // The title table ends at its first empty code.
    for (std::size_t i = 0; i < kForumCount && !settings.accessTitles[i].code.empty(); ++i) {
      if (settings.accessTitles[i].code != code) continue;
      if (list.SetSel(static_cast<int>(i), true) != owl::LB_ERR) ++selected;
      break;
    }
  }
  return selected;
}

void TPatrolControl::SelectCourse(int course) {
  if (course < 1 || course > 4) return;
  TInitial& s = sources_.Settings();
  owl::TListBox list(&window_, res::kMainList);

  char status[64];
  std::snprintf(status, sizeof status, "巡回モード　選択コース%d", course);
  owl::TStatic(&window_, res::kStatusLine).SetText(status);

  const TPatrolOptions options = MemberPatrol(s);
  if (members_.ManualSelection) {
    // Must precede WriteCourseMok, which clears the list selection read here and saves the changed
    // codes.
    StoreSelectionAsCourse(s, sources_.Messages(), list, course);
    members_.ManualSelection = false;
    if (course != members_.Course) RestoreCourseCaption(window_, members_.Course);
    WriteCourseMok(course, options);
    RestoreCourseCaption(window_, course);
    return;
  }

  // Writing clears the selection, so a third press on the same course fails this test and marks
  // the rows again.
  if (course == members_.Course && list.GetSelCount() > 0) {
    const bool written = WriteCourseMok(course, options);
    // WriteCourseMok restores a caption only for course 5, so the button is reset here, written or
    // not.
    RestoreCourseCaption(window_, course);
    // A patrol file that could not be written starts nothing.
    if (!written) return;
    if (s.checkmok) {
      RunPatrolListCheck();
    } else {
      StartPatrol(options);
    }
    return;
  }

  if (course != members_.Course) list.SetSel(-1, false);
  const int selected = SelectCourseRows(s, list, course);
  // Comes before the chosen caption is set: when course equals Course, the reverse order would
  // wipe it out.
  RestoreCourseCaption(window_, members_.Course);
  if (selected == 0) return;
  owl::TButton(&window_, kCourseButtons[course - 1]).SetText(sources_.Messages().GetCaption(msg::kCaptionCourseChosen));
}

void TPatrolControl::RunPatrolListCheck() {
  std::optional<owl::TTemplateRef> ref = DialogVariant(sources_.Settings(), "DIALOG_33");
  if (!ref) return;
  TCheckMokDialog dialog(&window_, *ref, sources_.ComSettings());
  dialog.Execute();
}
