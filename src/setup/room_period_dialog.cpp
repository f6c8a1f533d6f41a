// The room patrol periods: defaults from the forum's schedule, the period file, the controls.
#include "setup/room_period_dialog.h"

#include <algorithm>

#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/room_period_template.h"
#include "settings/initial.h"
#include "settings/settings_values.h"
#include "store/log_index_reader.h"

using namespace res;

namespace {

// Edits one forum's patrol periods in memory, one table entry per room, and writes them to the
// period file when the member records. The constructor fills the table from the forum's schedule,
// and SetupWindow lists the rooms and loads the period file over those defaults. Choosing a room
// puts the controls into the entry of the room left and then shows the entry of the new one.
// current_ ties the controls to the table, so StoreControls has to run before it changes.
constexpr int kMaxInterval = 30;  // the scroll bar's range
constexpr int kDayDigits = 2;

bool Checked(owl::TWindow* w, int id) { return owl::TCheckBox(w, id).GetCheck() == owl::TCheckBox::BF_CHECKED; }

}  // namespace

DEFINE_RESPONSE_TABLE(TSetMesDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TSetMesDialog::CmRecord),
    EV_LBN_SELCHANGE(kRoomPeriodRooms, TSetMesDialog::EvRoomChosen),
    EV_CHILD_NOTIFY_ALL_CODES(kRoomPeriodScroll, TSetMesDialog::EvScroll));

TSetMesDialog::TSetMesDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, int row)
    : TMokDialog(parent, std::move(templateRef), &settings) {
  // A row outside the forum table leaves code_ empty. No schedule is then looked up and no room is
  // listed, so current_ stays 0 and CmRecord writes no period file.
  if (row >= 0 && row < static_cast<int>(kForumCount)) code_ = settings.accessTitles[static_cast<std::size_t>(row)].code;
  // Every room starts from the forum's own schedule: bit 8 every N days (the low byte), else weekdays.
  std::int16_t schedule = TForum{}.schedule;
  for (const TForum& f : settings.forums) {
    // The first entry without a code ends the search; whatever follows it is not looked at.
    if (f.code.empty()) break;
    if (!code_.empty() && f.code == code_) {
      schedule = f.schedule;
      break;
    }
  }
  for (TRoomPeriod& p : table_) {
    // 0x107 has bit 8 set and gives an interval of 7 days. 0x22 has it clear, so bits 1 and 5 set
    // weekdays[1] and weekdays[5], Monday and Friday, as index 0 belongs to the Sunday check.
    if (schedule & 0x100) {
      p.weekdayMode = 0;
      p.interval = static_cast<std::int16_t>(schedule & 0xFF);
    } else {
      p.weekdayMode = 1;
      p.interval = 0;
      for (std::size_t d = 0; d < kWeekdayCount; ++d) p.weekdays[d] = (schedule >> d) & 1 ? 1 : 0;
    }
  }
}

// The period file is found from logpath, even when SetupWindow reads the rooms from curLogPath.
std::string TSetMesDialog::PeriodPath() const { return PeriodFilePath(Settings()->logpath, code_); }

void TSetMesDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  SetCaption("会議室巡回指定");
  const TInitial& s = *Settings();
  owl::TScrollBar(this, kRoomPeriodScroll).SetRange(0, kMaxInterval);
  owl::TEdit(this, kRoomPeriodDays, kDayDigits);
  owl::TListBox rooms(this, kRoomPeriodRooms);
  rooms.ClearList();
  if (!code_.empty()) {
    TMesInit reader;
    reader.code = code_;
    reader.logBase = s.curLogPath.empty() ? s.logpath : s.curLogPath;
    reader.ownFolder = true;
    reader.GetMes();
    for (const TRoomSlot& slot : reader.rooms) {
      if (slot.number < 0) break;
      // The row carries its room, so an old room's label or the board's picks the right entry.
      rooms.SetItemData(rooms.AddString(slot.label), slot.number);
    }
    LoadPeriodFile(PeriodPath(), table_);
  }
  owl::TCheckBox(this, kRoomPeriodAlways).SetCheck(s.mesalways ? 1 : 0);
}

TRoomPeriod& TSetMesDialog::Entry(int room) {
  // Room 1 is table_[0] and room 21 is table_[20]. Any other number gets the spare entry, so
  // callers can write through the reference without touching a real room.
  return room >= 1 && room <= static_cast<int>(kRoomCount) ? table_[static_cast<std::size_t>(room - 1)] : unchosen_;
}

void TSetMesDialog::StoreControls() {
  TRoomPeriod& p = Entry(current_);
  // The interval check alone decides the mode; the weekdays check is not read here.
  p.weekdayMode = Checked(this, kRoomPeriodInterval) ? 0 : 1;
  for (std::size_t d = 0; d < kWeekdayCount; ++d) p.weekdays[d] = Checked(this, kRoomPeriodSunday + static_cast<int>(d)) ? 1 : 0;
  const std::int32_t days = settings::ParseLong(owl::TEdit(this, kRoomPeriodDays).GetText());
  // The edit field takes typed numbers, so the scroll bar's range is enforced again here: 45 is
  // stored as 30 and a negative number as 0. The clamp also makes the narrowing cast lossless.
  p.interval = static_cast<std::int16_t>(std::clamp<std::int32_t>(days, 0, kMaxInterval));
}

void TSetMesDialog::ShowEntry(const TRoomPeriod& p) {
  owl::TCheckBox(this, kRoomPeriodInterval).SetCheck(p.weekdayMode == 0 ? 1 : 0);
  owl::TCheckBox(this, kRoomPeriodWeekdays).SetCheck(p.weekdayMode != 0 ? 1 : 0);
  if (p.weekdayMode != 0) {
    for (std::size_t d = 0; d < kWeekdayCount; ++d)
      owl::TCheckBox(this, kRoomPeriodSunday + static_cast<int>(d)).SetCheck(p.weekdays[d] != 0 ? 1 : 0);
  }
  owl::TScrollBar(this, kRoomPeriodScroll).SetPosition(p.interval);
  owl::TEdit(this, kRoomPeriodDays).SetText(std::to_string(p.interval));
}

void TSetMesDialog::EvRoomChosen() {
  // Must come before current_ changes, or the old room's values would land in the new room's
  // entry.
  StoreControls();
  owl::TListBox rooms(this, kRoomPeriodRooms);
  const int row = rooms.GetSelIndex();
  const long room = row >= 0 ? static_cast<long>(rooms.GetItemData(row)) : 0;
  // No selection, or a row whose number is outside the table, gives 0. The controls then keep what
  // they show, and the next StoreControls goes to the spare entry.
  current_ = room >= 1 && room <= static_cast<long>(kRoomCount) ? static_cast<int>(room) : 0;
  if (current_ != 0) ShowEntry(Entry(current_));
}

void TSetMesDialog::EvScroll(unsigned) {
  // The text follows the bar, not the other way round. StoreControls reads the text, so this is
  // how a scrolled value reaches the table.
  owl::TEdit(this, kRoomPeriodDays).SetText(std::to_string(owl::TScrollBar(this, kRoomPeriodScroll).GetPosition()));
}

void TSetMesDialog::CmRecord() {
  TInitial& s = *Settings();
  // Taken over even when no room is chosen; it changes the settings in memory and is not saved to
  // disk here.
  s.mesalways = Checked(this, kRoomPeriodAlways);
  if (current_ == 0) return;
  StoreControls();
  // A patrol file written while this dialog was open stamped the rooms it listed: keep those days.
  TPeriodTable onDisk = table_;
  // Just the fetch days are taken from the file, so the mode, weekdays and interval edited here
  // win over what it holds.
  if (LoadPeriodFile(PeriodPath(), onDisk)) {
    for (std::size_t k = 0; k < kRoomCount; ++k) table_[k].lastFetchDay = onDisk[k].lastFetchDay;
  }
  // The dialog stays open after either message, so more rooms can be edited and recorded.
  if (SavePeriodFile(PeriodPath(), table_)) {
    win::MessageBox(texts_.GetText(msg::kTextPeriodSaved), texts_.GetCaption(msg::kCaptionProgram),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
  } else {
    win::MessageBox(texts_.GetError(msg::kErrorPeriodFile), texts_.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
  }
}
