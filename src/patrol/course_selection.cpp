// The course buttons' two-press state machine.
#include "patrol/course_selection.h"

#include <cstdio>
#include <string>
#include <vector>

#include "dll/check_mok_dialog.h"
#include "dll/communication_settings.h"
#include "dll/message_text.h"
#include "patrol/patrol_start.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "settings/initial.h"

namespace {

constexpr int kMainList = 101;
constexpr int kStatusLine = 115;
constexpr int kCourseButtons[4] = {162, 161, 113, 114};
const char* const kCourseLabels[4] = {"巡回１(&1)", "巡回２(&2)", "巡回３(&3)", "巡回４(&4)"};

bool CourseHasCodes(const TInitial& settings, int course) {
  for (const std::string& code : settings.accessList.courses[static_cast<std::size_t>(course - 1)])
    if (!code.empty()) return true;
  return false;
}

}  // namespace

int CourseButtonId(int course) { return course >= 1 && course <= 4 ? kCourseButtons[course - 1] : 0; }

void RestoreCourseCaption(owl::TWindow& window, int course) {
  if (course < 1 || course > 4) return;
  owl::TButton(&window, kCourseButtons[course - 1]).SetText(kCourseLabels[course - 1]);
}

int SelectCourseRows(const TInitial& settings, owl::TListBox& list, int course) {
  if (course < 1 || course > static_cast<int>(kCourseCount)) return 0;
  int selected = 0;
  for (const std::string& code : settings.accessList.courses[static_cast<std::size_t>(course - 1)]) {
    if (code.empty()) break;
    for (std::size_t i = 0; i < kForumCount && !settings.accessTitles[i].code.empty(); ++i) {
      if (settings.accessTitles[i].code != code) continue;
      if (list.SetSel(static_cast<int>(i), true) != owl::LB_ERR) ++selected;
      break;
    }
  }
  return selected;
}

void SelectCourse(TPatrolHost& host, int course) {
  if (course < 1 || course > 4) return;
  TInitial& s = host.Settings();
  TPatrolMembers& m = host.Members();
  const Message& texts = host.Messages();
  owl::TWindow& window = host.Window();
  owl::TListBox list(&window, kMainList);

  char status[64];
  std::snprintf(status, sizeof status, "巡回モード　選択コース%d", course);
  owl::TStatic(&window, kStatusLine).SetText(status);

  auto& codes = s.accessList.courses[static_cast<std::size_t>(course - 1)];
  if (m.ManualSelection) {
    const std::vector<int> rows = list.GetSelIndexes();
    if (!rows.empty()) {
      if (win::MessageBox(texts.GetText(25), texts.GetCaption(5), win::MB_YESNO | win::MB_ICONQUESTION) ==
          win::IDYES) {
        for (std::string& code : codes) code.clear();
        std::size_t k = 0;
        for (int row : rows) {
          if (row < 0 || static_cast<std::size_t>(row) >= kForumCount || k >= codes.size()) continue;
          codes[k++] = s.accessTitles[static_cast<std::size_t>(row)].code;
        }
      }
    } else if (CourseHasCodes(s, course)) {
      for (std::string& code : codes) code.clear();
    } else {
      win::MessageBox(texts.GetText(24), texts.GetCaption(5), win::MB_OK | win::MB_ICONEXCLAMATION);
    }
    m.ManualSelection = false;
    if (course != m.Course) RestoreCourseCaption(window, m.Course);
    host.WriteCourseMok(course);
    RestoreCourseCaption(window, course);
    return;
  }

  if (course == m.Course && list.GetSelCount() > 0) {
    const bool written = host.WriteCourseMok(course);
    RestoreCourseCaption(window, course);
    // A patrol file that could not be written starts nothing.
    if (!written) return;
    if (s.checkmok) {
      RunPatrolListCheck(host);
    } else {
      StartPatrol(host);
    }
    return;
  }

  if (course != m.Course) list.SetSel(-1, false);
  const int selected = SelectCourseRows(s, list, course);
  RestoreCourseCaption(window, m.Course);
  if (selected == 0) return;
  owl::TButton(&window, kCourseButtons[course - 1]).SetText(texts.GetCaption(22));
}

void RunPatrolListCheck(TPatrolHost& host) {
  std::optional<owl::TTemplateRef> ref = DialogVariant(host.Settings(), "DIALOG_33");
  if (!ref) return;
  TCheckMokDialog dialog(&host.Window(), *ref, host.ComSettings());
  dialog.Execute();
}
