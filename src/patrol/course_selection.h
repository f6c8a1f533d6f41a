// Course selection in patrol mode: the two-press state machine of the course buttons 1-4 and the
// restoring of their labels.
#pragma once

#include <span>

#include "patrol/patrol_host.h"

class TInitial;
namespace owl {
class TListBox;
}

// The button id of course 1-4 (162, 161, 113, 114); 0 for another value.
int CourseButtonId(int course);
// Gives course 1-4 its label back ("巡回１(&1)" ..); any other value changes nothing.
void RestoreCourseCaption(owl::TWindow& window, int course);
// Selects in the main list the rows of course 1-5: for each code of the course up to the first empty
// one, the first access-title entry with that code (codes without an entry are skipped). Returns the
// number of rows selected.
int SelectCourseRows(const TInitial& settings, owl::TListBox& list, int course);
// The handler of course button 1-4 in patrol mode. The caller sets Course afterwards.
void SelectCourse(TPatrolHost& host, int course);
// The patrol-list check (modal TCheckMokDialog, DIALOG_33 family by size class); when the size class
// has no variant nothing opens and nothing starts.
void RunPatrolListCheck(TPatrolHost& host);
