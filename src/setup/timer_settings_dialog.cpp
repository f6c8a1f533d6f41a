// The timer settings: what the edits show, the two radio groups and the store.
#include "setup/timer_settings_dialog.h"

#include <string>

#include "dll/message_text.h"
#include "dll/request_codes.h"
#include "platform/owl/application.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/timer_settings_template.h"
#include "settings/initial.h"
#include "settings/settings_values.h"
#include "setup/timer_settings_values.h"

using namespace res;

namespace {

// The four times: their hour and minute edits and stored texts.
struct TTimeFields {
  int hourEdit;
  int minuteEdit;
  // Pointers to members let one table row tie an edit to its stored text: SetupWindow reads
  // s.*t.hour through them and CmStore assigns to it.
  std::string TInitial::*hour;
  std::string TInitial::*minute;
};
// SetupWindow and CmStore both walk this table, so a row added here is shown and stored alike. The
// last row, the shutdown time, lives in set4h and set4m beside the three patrol times.
constexpr TTimeFields kTimes[] = {
    {kTimerSet1Hour, kTimerSet1Minute, &TInitial::set1h, &TInitial::set1m},
    {kTimerSet2Hour, kTimerSet2Minute, &TInitial::set2h, &TInitial::set2m},
    {kTimerSet3Hour, kTimerSet3Minute, &TInitial::set3h, &TInitial::set3m},
    {kTimerShutHour, kTimerShutMinute, &TInitial::set4h, &TInitial::set4m},
};

constexpr std::size_t kHoursMax = 12;  // the interval edits take 12 characters
// Given to the edit when it is filled and applied again to the text when CmStore reads it back.
constexpr std::size_t kClockMax = 2;   // an hour or a minute

bool Checked(owl::TWindow* w, int id) { return owl::TCheckBox(w, id).GetCheck() == owl::TCheckBox::BF_CHECKED; }
void SetCheck(owl::TWindow* w, int id, bool on) { owl::TCheckBox(w, id).SetCheck(on ? 1 : 0); }

}  // namespace

// The course loops below run from kTimerCourse1 to kTimerCourse4, so the four IDs must stay
// consecutive; 104 and 105 are the two in between.
DEFINE_RESPONSE_TABLE(TTimeKeepDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TTimeKeepDialog::CmStore),
    EV_COMMAND(owl::IDHELP, TMokDialog::CmHelp),
    EV_CHILD_NOTIFY_ALL_CODES(kTimerCourse1, TTimeKeepDialog::EvCourseRadio),
    EV_CHILD_NOTIFY_ALL_CODES(104, TTimeKeepDialog::EvCourseRadio),
    EV_CHILD_NOTIFY_ALL_CODES(105, TTimeKeepDialog::EvCourseRadio),
    EV_CHILD_NOTIFY_ALL_CODES(kTimerCourse4, TTimeKeepDialog::EvCourseRadio),
    EV_CHILD_NOTIFY_ALL_CODES(kTimerFixed, TTimeKeepDialog::EvModeRadio),
    EV_CHILD_NOTIFY_ALL_CODES(kTimerInterval, TTimeKeepDialog::EvModeRadio));

TTimeKeepDialog::TTimeKeepDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TMokDialog(parent, std::move(templateRef), &settings) {
  SetHelpContext(3007);
}

void TTimeKeepDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  SetCaption("タイマー設定");
  const TInitial& s = *Settings();
  SetCheck(this, kTimerOff, s.timeroff);
  SetCheck(this, kTimerMailCheck, s.timermchk);
  SetCheck(this, kTimerAuto, s.timerauto);
  // This box is the inverse of its setting: checked means timermok is false. CmStore turns it
  // round again.
  SetCheck(this, kTimerMokOff, !s.timermok);
  SetCheck(this, kTimerShut, s.timeshut);
  SetCheck(this, kTimerStartup, s.enableauto);
  SetCheck(this, kTimerStartupShut, s.autoshut);
  for (const TTimeFields& t : kTimes) {
    owl::TEdit(this, t.hourEdit, kClockMax).SetText(timerset::ShowTime(s.*t.hour));
    owl::TEdit(this, t.minuteEdit, kClockMax).SetText(timerset::ShowTime(s.*t.minute));
  }
  owl::TEdit(this, kTimerHours, kHoursMax).SetText(s.setp);
  owl::TEdit(this, kTimerMailHours, kHoursMax).SetText(s.mailp);
  ShowStoredCourse();
  ShowStoredMode();
  owl::TEdit(this, kTimerOpenHour, kClockMax).SetText(timerset::ShowHourOf(s.autoopen));
  owl::TEdit(this, kTimerOpenMinute, kClockMax).SetText(timerset::ShowMinuteOf(s.autoopen));
  owl::TEdit(this, kTimerCloseHour, kClockMax).SetText(timerset::ShowHourOf(s.autoclose));
  owl::TEdit(this, kTimerCloseMinute, kClockMax).SetText(timerset::ShowMinuteOf(s.autoclose));
}

// Checks exactly one course radio from the text in autoroot. "3" gives kTimerCourse1 + 2; a number
// outside 2 to 4, such as 0 or 7, falls back to the first course.
void TTimeKeepDialog::ShowStoredCourse() {
  const int course = settings::ParseLong(Settings()->autoroot);
  const int checked = course >= 2 && course <= 4 ? kTimerCourse1 + course - 1 : kTimerCourse1;
  for (int id = kTimerCourse1; id <= kTimerCourse4; ++id) SetCheck(this, id, id == checked);
}

// Both radios come from the one flag timerfix, so exactly one of them is checked afterwards.
void TTimeKeepDialog::ShowStoredMode() {
  SetCheck(this, kTimerFixed, Settings()->timerfix);
  SetCheck(this, kTimerInterval, !Settings()->timerfix);
}

void TTimeKeepDialog::EvCourseRadio(unsigned) {
  int chosen = 0;
  // No early exit here: a later hit overwrites an earlier one, so with courses 2 and 4 both
  // checked, course 4 stays.
  for (int id = kTimerCourse1; id <= kTimerCourse4; ++id)
    if (Checked(this, id)) chosen = id;
  // With no course checked the radios are left as they are, because chosen still holds 0, which
  // stands for none.
  if (chosen != 0)
    for (int id = kTimerCourse1; id <= kTimerCourse4; ++id) SetCheck(this, id, id == chosen);
  ShowStoredMode();
}

void TTimeKeepDialog::EvModeRadio(unsigned) {
  // Only the fixed-times radio is read; the interval radio is set to its opposite, so the pair
  // can't end up both checked or both clear.
  const bool fixed = Checked(this, kTimerFixed);
  SetCheck(this, kTimerFixed, fixed);
  SetCheck(this, kTimerInterval, !fixed);
  ShowStoredCourse();
}

// Queues the request for the parent window, with the request code as the first message parameter.
// Without an application or a parent it is dropped silently.
void TTimeKeepDialog::Post(unsigned request) {
  if (App() && Parent()) App()->PostMessage(Parent()->Handle(), owl::WM_USER, request, 0);
}

// Writes straight into the shared settings object: the flags are first put to a default and then
// changed for each checked box. timeroff is left out of that reset because its old value is still
// needed below to detect a change.
void TTimeKeepDialog::CmStore() {
  TInitial& s = *Settings();
  s.timermchk = s.timerauto = s.timerfix = s.timeshut = s.enableauto = s.autoshut = false;
  s.timermok = true;
  // The first checked radio wins, and its distance from kTimerCourse1 gives the number: the third
  // one is stored as "3". If none is checked, autoroot keeps its previous value.
  for (int id = kTimerCourse1; id <= kTimerCourse4; ++id) {
    if (Checked(this, id)) {
      s.autoroot = std::to_string(id - kTimerCourse1 + 1);
      break;
    }
  }
  if (Checked(this, kTimerFixed)) s.timerfix = true;
  if (Checked(this, kTimerMailCheck)) s.timermchk = true;
  if (Checked(this, kTimerAuto)) s.timerauto = true;
  if (Checked(this, kTimerMokOff)) s.timermok = false;
  if (Checked(this, kTimerShut)) s.timeshut = true;
  if (Checked(this, kTimerStartup)) s.enableauto = true;
  if (Checked(this, kTimerStartupShut)) s.autoshut = true;

  // A request goes out only when the box differs from the stored timeroff, so storing twice
  // without a change doesn't switch the timer again. The comparison has to come before the
  // assignment.
  const bool off = Checked(this, kTimerOff);
  if (off && !s.timeroff) {
    Post(request::UM_TIMER_OFF);
    s.timeroff = true;
  } else if (!off && s.timeroff) {
    Post(request::UM_TIMER_ON);
    s.timeroff = false;
  }

  const auto text = [this](int id, std::size_t limit) { return settings::Limit(owl::TEdit(this, id).GetText(), limit); };
  for (const TTimeFields& t : kTimes) {
    // Hour and minute are converted together because an empty hour clears both texts, which a
    // separate conversion of the minute could not know.
    timerset::TStoredTime stored = timerset::StoreTime(text(t.hourEdit, kClockMax), text(t.minuteEdit, kClockMax));
    s.*t.hour = std::move(stored.hour);
    s.*t.minute = std::move(stored.minute);
  }
  s.setp = timerset::StoreHours(text(kTimerHours, kHoursMax));
  s.mailp = timerset::StoreHours(text(kTimerMailHours, kHoursMax));
  // Two edits become one number here, unlike the four times above: 9 and 30 are stored as 570, and
  // SetupWindow splits that into 9 and 30 again.
  s.autoopen = timerset::StoreMinuteOfDay(text(kTimerOpenHour, kClockMax), text(kTimerOpenMinute, kClockMax));
  s.autoclose = timerset::StoreMinuteOfDay(text(kTimerCloseHour, kClockMax), text(kTimerCloseMinute, kClockMax));

  // Posted on every store, whether or not anything changed.
  Post(request::UM_CAPTION);
  // A failed save is only reported. The dialog still closes, and the settings object keeps the new
  // values in memory.
  if (!s.Save()) {
    const Message texts;
    win::MessageBox(s.inipath + texts.GetError(msg::kErrorSettingsSave), texts.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
  }
  CloseWindow(owl::IDCANCEL);
}
