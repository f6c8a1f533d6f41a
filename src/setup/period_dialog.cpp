// The schedule dialog: showing and storing an entry's schedule, withdrawing from a Home Party or
// Patio, and reserving a post into one.
#include "setup/period_dialog.h"

#include <algorithm>
#include <array>

#include "dll/make_mok_script.h"
#include "dll/mok_message.h"
#include "dll/request_codes.h"
#include "mok/mok_writer.h"
#include "platform/dosfs/dosfs.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/forum_registration_templates.h"
#include "settings/edit_mok_file.h"
#include "settings/initial.h"
#include "settings/settings_values.h"
#include "store/forum_table_upkeep.h"
#include "store/log_store.h"

using namespace res;

namespace schedule {

// 7 days give 256 + 7 = 263; 45 is cut to 30 and gives 286; -3 becomes 0 and gives 256. The result
// therefore runs from 256 to 286, and kIntervalBit is set in each case.
std::int16_t IntervalWord(long days) {
  return static_cast<std::int16_t>(kIntervalBit + std::clamp(days, 0L, static_cast<long>(kIntervalMax)));
}

// Sunday and Wednesday give 1 + 8 = 9, all seven days give 127 and no day gives 0. The word stays
// below kIntervalBit, which is how SetupWindow tells the two modes apart.
std::int16_t WeekdayWord(const bool (&days)[7]) {
  std::int16_t word = 0;
  for (int d = 0; d < 7; ++d)
    if (days[d]) word = static_cast<std::int16_t>(word | (1 << d));
  return word;
}

// The kind is read from the start of the text alone. Neither of the two area names is a prefix of
// the other, so the order of the tests does not matter. Whatever matches no prefix, an empty label
// included, counts as a ServiceArea.
TEntryKind KindOfTitle(std::string_view title) {
  if (title.starts_with("＜")) return TEntryKind::Forum;
  if (title.starts_with("ホームパティオ")) return TEntryKind::Patio;
  if (title.starts_with("ホームパーティ")) return TEntryKind::HomeParty;
  return TEntryKind::ServiceArea;
}

}  // namespace schedule

namespace {

using schedule::TEntryKind;

// The day boxes, Sunday (bit 0) to Saturday (bit 6).
constexpr std::array<int, 7> kDayBoxes = {kPeriodSunday,   kPeriodMonday, kPeriodTuesday, kPeriodWednesday,
                                          kPeriodThursday, kPeriodFriday, kPeriodSaturday};

constexpr std::string_view kCannotRecord = "詳細設定事項を記録出来ません";

void Enable(owl::TWindow* w, std::initializer_list<int> ids, bool on) {
  for (int id : ids) owl::TControl(w, id).EnableWindow(on);
}

// Deletes `to` and renames `from` to it; a missing file fails silently (the clean-up is best
// effort: the table entry goes all the same).
void Replace(const std::string& from, const std::string& to) {
  // The old target goes first so that its name is free for the rename. One earlier copy is kept at
  // most.
  dosfs::Remove(to);
  dosfs::Rename(from, to);
}

}  // namespace

DEFINE_RESPONSE_TABLE(TPeriodDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TPeriodDialog::CmOk),
    EV_COMMAND(kPeriodPost, TPeriodDialog::CmPost),
    EV_COMMAND(kPeriodHelp, TMokDialog::CmHelp),
    EV_CHILD_NOTIFY_ALL_CODES(kPeriodIntervalBar, TPeriodDialog::EvIntervalBar),
    EV_CHILD_NOTIFY_ALL_CODES(kPeriodDailyBar, TPeriodDialog::EvDailyBar),
    EV_CHILD_NOTIFY_ALL_CODES(kPeriodLibraryBar, TPeriodDialog::EvLibraryBar));

TPeriodDialog::TPeriodDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, int entry)
    : TMokDialog(parent, std::move(templateRef), &settings), settings_(settings), entry_(entry) {
  SetHelpContext(5002);
}

// The result is a reference, so an index outside the table needs a string that outlives the call:
// the static empty one. Callers take an empty code as "no entry".
const std::string& TPeriodDialog::EntryCode() const {
  static const std::string kNone;
  if (entry_ < 0 || entry_ >= static_cast<int>(kForumCount)) return kNone;
  return settings_.accessTitles[static_cast<std::size_t>(entry_)].code;
}

const std::string& TPeriodDialog::EntryLabel() const {
  static const std::string kNone;
  if (entry_ < 0 || entry_ >= static_cast<int>(kForumCount)) return kNone;
  return settings_.accessTitles[static_cast<std::size_t>(entry_)].label;
}

// A result of ScanForum at or above MaxForum means that no slot in use holds the code, and becomes
// -1 here. CmOk calls ScanForum again in that case, because it needs the raw number as the place
// for the new slot.
int TPeriodDialog::FindSlot() const {
  const std::string& code = EntryCode();
  if (code.empty()) return -1;
  const int slot = settings_.ScanForum(code);
  return slot < settings_.MaxForum() ? slot : -1;
}

// The cast is there because the control wrapper takes a non-const window; the method just reads
// the text.
long TPeriodDialog::EditNumber(int id) const {
  return settings::ParseLong(owl::TEdit(const_cast<TPeriodDialog*>(this), id).GetText());
}

// Fills the controls from the entry's forum slot, or with zeros if it has none, and enables those
// that fit the kind of entry. The bar ranges are set before any position, since a scroll bar holds
// its position within its range.
void TPeriodDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  SetCaption(EntryLabel());
  owl::TScrollBar(this, kPeriodIntervalBar).SetRange(0, schedule::kIntervalMax);
  owl::TScrollBar(this, kPeriodLibraryBar).SetRange(0, schedule::kLibraryMax);
  owl::TScrollBar(this, kPeriodDailyBar).SetRange(0, schedule::kDailyMax);
  owl::TEdit(this, kPeriodIntervalDays, 12);
  owl::TEdit(this, kPeriodDailyLimit, 12);
  owl::TEdit(this, kPeriodLibraryDays, 12);

  const auto showLibrary = [this] {
    owl::TScrollBar(this, kPeriodLibraryBar).SetPosition(libInterval_);
    owl::TEdit(this, kPeriodLibraryDays).SetText(std::to_string(libInterval_));
  };
  const int slot = FindSlot();
  if (slot < 0) {
    // A schedule of 0 lacks kIntervalBit, so a new entry opens in weekday mode with no day
    // checked.
    schedule_ = dailyLimit_ = libInterval_ = 0;
    Enable(this, {kPeriodBulkRead, kPeriodWithdraw}, false);
    const TEntryKind kind = schedule::KindOfTitle(EntryLabel());
    if (kind == TEntryKind::Forum) {
      showLibrary();
    } else {
      Enable(this, {kPeriodLibraryDays, kPeriodLibraryBar}, false);
    }
    // A Patio without a slot still gets its bulk-read box, because CmOk stores that choice in the
    // slot it creates. Withdrawing stays disabled until there is a slot.
    if (kind == TEntryKind::Patio) Enable(this, {kPeriodBulkRead}, true);
  } else {
    const TForum& f = settings_.forums[static_cast<std::size_t>(slot)];
    schedule_ = f.schedule;
    dailyLimit_ = f.dailyLimit;
    // All three are switched off first and then switched on again by kind: a Patio gets all of
    // them, a Home Party the last two, and other entries none.
    Enable(this, {kPeriodBulkRead, kPeriodWithdraw, kPeriodPost}, false);
    // With a slot the kind comes from the slot's own title, not from the entry's label. CmOk
    // judges registered entries in the same way.
    const TEntryKind kind = schedule::KindOfTitle(f.title);
    if (kind == TEntryKind::Forum) {
      libInterval_ = f.libInterval;
      showLibrary();
    } else {
      Enable(this, {kPeriodLibraryDays, kPeriodLibraryBar}, false);
    }
    if (kind == TEntryKind::Patio) {
      Enable(this, {kPeriodBulkRead, kPeriodWithdraw, kPeriodPost}, true);
      if (f.bulkRead) owl::TCheckBox(this, kPeriodBulkRead).Check();
    } else if (kind == TEntryKind::HomeParty) {
      Enable(this, {kPeriodWithdraw, kPeriodPost}, true);
    }
  }
  if (schedule_ & schedule::kIntervalBit) {
    // The low byte is the number of days: 263 & 0xFF = 7. This works because IntervalWord keeps
    // the number within 0-30.
    const int days = schedule_ & 0xFF;
    owl::TScrollBar(this, kPeriodIntervalBar).SetPosition(days);
    owl::TEdit(this, kPeriodIntervalDays).SetText(std::to_string(days));
    owl::TRadioButton(this, kPeriodIntervalMode).Check();
  } else {
    for (int d = 0; d < 7; ++d)
      if (schedule_ & (1 << d)) owl::TCheckBox(this, kDayBoxes[static_cast<std::size_t>(d)]).Check();
    owl::TRadioButton(this, kPeriodWeekdayMode).Check();
  }
  owl::TScrollBar(this, kPeriodDailyBar).SetPosition(dailyLimit_);
  owl::TEdit(this, kPeriodDailyLimit).SetText(std::to_string(dailyLimit_));
}

// Copies the bar's position into the edit and leaves schedule_ alone, as CmOk builds the word from
// the edit's text.
void TPeriodDialog::EvIntervalBar(unsigned) {
  owl::TEdit(this, kPeriodIntervalDays).SetText(std::to_string(owl::TScrollBar(this, kPeriodIntervalBar).GetPosition()));
}

// The member follows the bar, but the edit's text is what counts in the end: CmOk reads the days
// from there, so a number typed after the last scroll wins.
void TPeriodDialog::EvLibraryBar(unsigned) {
  libInterval_ = static_cast<std::int16_t>(owl::TScrollBar(this, kPeriodLibraryBar).GetPosition());
  owl::TEdit(this, kPeriodLibraryDays).SetText(std::to_string(libInterval_));
}

void TPeriodDialog::EvDailyBar(unsigned) {
  dailyLimit_ = static_cast<std::int16_t>(owl::TScrollBar(this, kPeriodDailyBar).GetPosition());
  owl::TEdit(this, kPeriodDailyLimit).SetText(std::to_string(dailyLimit_));
}

// Reads the controls first, then creates or updates the slot, carries out a withdrawal, and saves.
// The withdrawal comes before Save so that its changes to the tables are written in the same step.
void TPeriodDialog::CmOk() {
  if (owl::TRadioButton(this, kPeriodIntervalMode).GetCheck() == owl::TCheckBox::BF_CHECKED) {
    schedule_ = schedule::IntervalWord(EditNumber(kPeriodIntervalDays));
  } else {
    bool days[7] = {};
    for (int d = 0; d < 7; ++d)
      days[d] = owl::TCheckBox(this, kDayBoxes[static_cast<std::size_t>(d)]).GetCheck() == owl::TCheckBox::BF_CHECKED;
    schedule_ = schedule::WeekdayWord(days);
  }
  // Typed numbers are held to the ranges of their scroll bars.
  dailyLimit_ = static_cast<std::int16_t>(std::clamp(EditNumber(kPeriodDailyLimit), 0L, long{schedule::kDailyMax}));
  // A function rather than a value, so that the library edit is read for forums alone; for other
  // kinds SetupWindow has disabled it.
  const auto libraryDays = [this] {
    return static_cast<std::int16_t>(std::clamp(EditNumber(kPeriodLibraryDays), 0L, long{schedule::kLibraryMax}));
  };
  const bool bulk = owl::TCheckBox(this, kPeriodBulkRead).GetCheck() == owl::TCheckBox::BF_CHECKED;
  const bool withdraw = owl::TCheckBox(this, kPeriodWithdraw).GetCheck() == owl::TCheckBox::BF_CHECKED;

  const int found = FindSlot();
  if (found < 0) {
    // Here the number at or above MaxForum is the slot to fill. It must still be below
    // kForumCount, or the write would land outside the array; an entry without a code is refused
    // too.
    const int slot = settings_.ScanForum(EntryCode());
    if (EntryCode().empty() || slot >= static_cast<int>(kForumCount)) {
      win::MessageBox(kCannotRecord, "警告", win::MB_OK | win::MB_ICONSTOP);
    } else {
      TForum& f = settings_.forums[static_cast<std::size_t>(slot)];
      // Reset comes before the assignments so that the values set below are the ones that stay.
      f.Reset();
      f.bulkRead = 0;
      f.code = EntryCode();
      f.title = EntryLabel();
      f.schedule = schedule_;
      f.dailyLimit = dailyLimit_;
      const TEntryKind kind = schedule::KindOfTitle(f.title);
      if (kind == TEntryKind::Forum) f.libInterval = libraryDays();
      if (kind == TEntryKind::Patio && bulk) f.bulkRead = 1;
    }
  } else {
    TForum& f = settings_.forums[static_cast<std::size_t>(found)];
    f.schedule = schedule_;
    f.dailyLimit = dailyLimit_;
    f.bulkRead = 0;
    // A copy, so that the code handed to the withdrawal does not depend on the slot while the
    // tables are being changed.
    const std::string code = f.code;
    const TEntryKind kind = schedule::KindOfTitle(f.title);
    if (kind == TEntryKind::Forum) f.libInterval = libraryDays();
    if (kind == TEntryKind::Patio || kind == TEntryKind::HomeParty) {
      if (bulk) f.bulkRead = 1;
      // The question appears only if the box is checked. Answering No skips the withdrawal, but
      // the schedule set above is kept and saved.
      if (withdraw && win::MessageBox("退会処理をします", "確認", win::MB_YESNO | win::MB_ICONQUESTION) == win::IDYES) {
        if (kind == TEntryKind::Patio) {
          WithdrawPatio(code);
        } else {
          WithdrawParty(code);
        }
      }
    }
  }
  // A failed save is reported and the dialog closes all the same; the new values then remain in
  // memory.
  if (!settings_.Save()) {
    win::MessageBox(settings_.inipath + texts_.GetError(msg::kErrorSettingsSave), texts_.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
  }
  // Posted rather than sent, so the parent handles it from its message queue after this handler
  // has returned. A dialog without a parent skips it.
  if (Parent()) Parent()->PostMessage(owl::WM_USER, request::UM_PRESS_BUTTON, 5);
  CloseWindow(owl::IDOK);
}

void TPeriodDialog::WithdrawPatio(const std::string& code) {
  for (TAreaEntry& e : settings_.patio) {
    // An empty code marks the end of the list for this search.
    if (e.code.empty()) break;
    if (e.code != code) continue;
    const std::string base = dosfs::Join(dosfs::Join(settings_.logpath, "patio"), code);
    Replace(base + ".R01", base + ".R__");
    // The .R01 and .M01 files are kept under a new extension, whereas the .T01 file and the menu
    // file are deleted outright.
    Replace(base + ".M01", base + ".M__");
    dosfs::Remove(base + ".T01");
    dosfs::Remove(logstore::MenuPath(settings_.logpath, code));
    // `code` must not refer to this entry's own string, which is emptied here; CmOk passes its
    // separate copy.
    e.code.clear();
    break;
  }
  AfterWithdrawal();
}

void TPeriodDialog::WithdrawParty(const std::string& code) {
  for (TAreaEntry& e : settings_.hp) {
    if (e.code.empty()) break;
    if (e.code != code) continue;
    const std::string base = dosfs::Join(dosfs::Join(settings_.logpath, "hp"), code);
    // The area's path has no extension here, so one rename to .OLD sets it aside, in place of the
    // single files handled for a Patio.
    Replace(base, base + ".OLD");
    e.code.clear();
    break;
  }
  AfterWithdrawal();
}

// Both withdrawals end here, whether or not their search found the code. The entry's code has been
// cleared by then, so the calls below work on tables that no longer name the area.
void TPeriodDialog::AfterWithdrawal() {
  settings_.Remove();
  settings_.NewTitle();
  upkeep::GetForum(settings_);
}

// Writes the post by kind, then opens the MOK file in the editor. The schedule controls are not
// read here; storing them is the work of CmOk.
void TPeriodDialog::CmPost() {
  const TEntryKind kind = schedule::KindOfTitle(EntryLabel());
  TMakeMokScript writer(settings_, entry_, 0);
  TPostStatus status = TPostStatus::Written;
  if (kind == TEntryKind::Patio) status = writer.MakePatio();
  if (kind == TEntryKind::HomeParty) status = writer.MakeParty();
  // A status that has a message stops the post: the text is shown and the dialog stays open.
  // Without one the method goes on to the editor.
  if (std::optional<TMokMessage> m = PostMessageOf(status)) {
    ShowMokMessage(*m, texts_);
    return;
  }
  // An editor that does not start is reported with its path, and the dialog still closes.
  if (!EditMokFile(settings_, "MOK").started) {
    win::MessageBox(settings_.editpath + texts_.GetError(msg::kErrorProgramStart), texts_.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
  }
  CloseWindow(owl::IDOK);
}
