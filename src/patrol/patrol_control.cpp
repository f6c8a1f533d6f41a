// The patrol control: its patrol file steps and the course patrols of the start-up and the timer.
#include "patrol/patrol_control.h"

#include <vector>

#include "dll/message_text.h"
#include "dll/mok_message.h"
#include "dll/service_blocks.h"
#include "patrol/course_selection.h"
#include "patrol/wait_cursor.h"
#include "platform/owl/controls.h"
#include "resources/main_window_template.h"
#include "settings/initial.h"

TPatrolOptions MemberPatrol(const TInitial& settings) {
  return TPatrolOptions{settings.skipmok, settings.iconic, settings.rtcflag};
}

TPatrolControl::TPatrolControl(owl::TWindow& window, TPatrolSources& sources, TPatrolView& view,
                               std::unique_ptr<TPatrolFileWriter> writer)
    : window_(window),
      sources_(sources),
      view_(view),
      writer_(writer ? std::move(writer) : std::make_unique<TGeneratorFileWriter>(sources)) {}

owl::TWindow& TPatrolControl::Frame() { return window_.Parent() ? *window_.Parent() : window_; }

// Course 1-5, or 0 for the selection alone.
TPatrolResult TPatrolControl::WritePatrolFile(int course, const TPatrolOptions& options) {
  const std::vector<int> rows = owl::TListBox(&window_, res::kMainList).GetSelIndexes();
  TPatrolResult result;
  {
    TWaitCursor wait;
    result = course == 0 ? writer_->WriteSelection(rows, options) : writer_->WriteCourse(course, rows, options);
  }
  if (result.message) ShowMokMessage(*result.message, sources_.Messages());
  return result;
}

void TPatrolControl::FinishPatrolFile(bool restoreCaption) {
  owl::TListBox(&window_, res::kMainList).SetSel(-1, false);
  members_.ManualSelection = false;
  if (restoreCaption) RestoreCourseCaption(window_, members_.Course);
  // Keeps the cleared one-shot flags, the course-5 codes and the room fetch days.
  sources_.Settings().Save();
}

bool TPatrolControl::WriteCourseMok(int course, const TPatrolOptions& options) {
  const TPatrolResult result = WritePatrolFile(course, options);
  FinishPatrolFile(course == 5);
  return result.written;
}

void TPatrolControl::WriteSelectionMok() {
  const TPatrolOptions options = MemberPatrol(sources_.Settings());
  if (WritePatrolFile(0, options).written) {
    if (sources_.Settings().checkmok) {
      RunPatrolListCheck();
    } else {
      StartPatrol(options);
    }
  }
  // Also when the file could not be written: the selection is cleared and the settings saved.
  FinishPatrolFile(true);
}

void TPatrolControl::EnterPatrolMode(int course, const TPatrolOptions& options) {
  TInitial& s = sources_.Settings();
  s.mainmode = 1;
  members_.Course = course;
  // A payment check goes only with a patrol that takes the MOK file along: otherwise the blocks
  // would pile up unsent while sharedate moves on.
  if (s.shareauto && !options.skipMok) {
    const std::time_t now = Clock().Now();
    std::tm local{};
    localtime_r(&now, &local);
    AppendCheckShare(s, local);
  }
  view_.ShowPatrolMode();
}

void TPatrolControl::RunCoursePatrol(int course, const TPatrolOptions& options) {
  owl::TListBox list(&window_, res::kMainList);
  SelectCourseRows(sources_.Settings(), list, course);
  const bool written = WriteCourseMok(course, options);
  RestoreCourseCaption(window_, course);
  // A patrol file that could not be written starts nothing.
  if (written) StartPatrol(options);
}

void TPatrolControl::StartUpPatrol(int minuteOfDay) {
  TInitial& s = sources_.Settings();
  if (!s.enableauto || minuteOfDay < s.autoopen || minuteOfDay > s.autoclose) return;
  // Without the patrol-list check and without *RTC; MOK processing and the terminal's window as set.
  const TPatrolOptions options{s.skipmok, s.iconic, false};
  EnterPatrolMode(1, options);
  RunCoursePatrol(1, options);
  members_.StartBlock = true;
  s.autoRun = true;
}
