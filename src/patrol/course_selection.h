// Course selection in patrol mode: the labels of the patrol mode's buttons, the rows of a course in
// the main list, and the restoring of a course button's label. The two-press state machine itself
// is TPatrolControl::SelectCourse.
#pragma once

#include <array>

class TInitial;
namespace owl {
class TListBox;
class TWindow;
}  // namespace owl

// The five mode buttons' labels in patrol mode: courses 1-4, then the patrol of the selected rows.
inline constexpr std::array<const char*, 5> kPatrolModeLabels = {"巡回１(&1)", "巡回２(&2)", "巡回３(&3)",
                                                                 "巡回４(&4)", "直ちに巡回(&5)"};

// The button id of course 1-4 (162, 161, 113, 114); 0 for another value.
int CourseButtonId(int course);
// Gives course 1-4 its label back ("巡回１(&1)" ..); any other value changes nothing.
void RestoreCourseCaption(owl::TWindow& window, int course);
// Selects in the main list the rows of course 1-5: for each code of the course up to the first empty
// one, the first access-title entry with that code (codes without an entry are skipped). Returns the
// number of rows selected.
int SelectCourseRows(const TInitial& settings, owl::TListBox& list, int course);
