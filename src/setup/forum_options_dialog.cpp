// The forum options dialog and the two-digit dates of its library search start.
#include "setup/forum_options_dialog.h"

#include <algorithm>
#include <cstdio>

#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/forum_registration_templates.h"
#include "settings/initial.h"
#include "settings/settings_values.h"
#include "store/log_store.h"

using namespace res;

namespace forumoptions {

// The value is widened through uint16_t because dates from 2044 on set bit 15 and would otherwise
// be negative when shifted. For 23585 the year bits give 46, so 2026 shows as 26, and the
// remaining 33 is month 1, day 1.
TShownDate ShowDate(std::int16_t packed) {
  const unsigned bits = static_cast<std::uint16_t>(packed);
  return {static_cast<int>((1980 + (bits >> 9)) % 100), static_cast<int>((bits >> 5) & 0x0F),
          static_cast<int>(bits & 0x1F)};
}

// Undoes ShowDate for the years 1980 to 2079, the span two digits can name. From 2044 on the
// result is negative as an int16_t: {44, 1, 1} packs to 32801, stored as -32735, and ShowDate
// reads it back correctly. The day is checked against 31 whatever the month.
std::int16_t PackDate(long year, long month, long day) {
  const long full = year < 0 || year > 99 ? 1980 : (year >= 80 ? 1900 + year : 2000 + year);
  if (month < 1 || month > 12) month = 1;
  if (day < 1 || day > 31) day = 1;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(day + month * 32 + (full - 1980) * 512));
}

}  // namespace forumoptions

DEFINE_RESPONSE_TABLE(TForumDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TForumDialog::CmOk),
    EV_CHILD_NOTIFY_ALL_CODES(kOptionsTemporaryDate, TForumDialog::ShowLibraryDate));

TForumDialog::TForumDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TMokDialog(parent, std::move(templateRef), &settings), settings_(settings) {}

// Text that is no number counts as 0, which PackDate then settles: an empty year becomes 2000, an
// empty month or day 1.
long TForumDialog::Number(int id) { return settings::ParseLong(owl::TEdit(this, id).GetText()); }

bool TForumDialog::Checked(int id) { return owl::TCheckBox(this, id).GetCheck() == owl::TCheckBox::BF_CHECKED; }

void TForumDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  SetCaption("フォーラムオプション");
  // Two characters each, to match the two-digit year that PackDate expects.
  for (int id : {kOptionsYear, kOptionsMonth, kOptionsDay}) owl::TEdit(this, id, 2);
  owl::TEdit(this, kOptionsTitleLimit, 3);
  owl::TEdit(this, kOptionsArticleLimit, 3);
  owl::TEdit(this, kOptionsMailForum, kShortMax).SetText(settings_.mailforum);
  owl::TCheckBox(this, kOptionsTitleLimitOn).SetCheck(settings_.titlelmt ? 1 : 0);
  owl::TCheckBox(this, kOptionsArticleLimitOn).SetCheck(settings_.articlelmt ? 1 : 0);
  owl::TCheckBox(this, kOptionsTemporaryDate).SetCheck(settings_.libscan ? 1 : 0);
  owl::TCheckBox(this, kOptionsNewLibrariesOnly).SetCheck(settings_.newlib ? 1 : 0);
  // Must come after the check boxes are set, because it reads the temporary-date box to choose
  // which date to show.
  ShowLibraryDate();
}

// Also runs on every notification from the temporary-date box. It refills the date and both limits
// from the settings, so numbers typed but not yet confirmed are replaced.
void TForumDialog::ShowLibraryDate(unsigned) {
  const forumoptions::TShownDate d =
      forumoptions::ShowDate(Checked(kOptionsTemporaryDate) ? settings_.libtemp : settings_.libstart);
  char year[8];
  // The year keeps its leading zero, so 2005 shows as "05".
  std::snprintf(year, sizeof year, "%02d", d.year);
  owl::TEdit(this, kOptionsYear).SetText(year);
  owl::TEdit(this, kOptionsMonth).SetText(std::to_string(d.month));
  owl::TEdit(this, kOptionsDay).SetText(std::to_string(d.day));
  owl::TEdit(this, kOptionsTitleLimit).SetText(std::to_string(settings_.limit));
  owl::TEdit(this, kOptionsArticleLimit).SetText(std::to_string(settings_.artlimit));
}

// The mail forum is checked before any setting is written, so a refused code leaves everything as
// it was and the page open. The values go into the settings in memory; this handler does not save
// them.
void TForumDialog::CmOk() {
  // The mail forum names the destination file of mail blocks: it must be a code (or nothing).
  const std::string mailForum = owl::TEdit(this, kOptionsMailForum).GetText();
  if (!mailForum.empty() && !logstore::IsValidForumCode(mailForum)) {
    win::MessageBox(texts_.GetError(msg::kErrorForumCode), texts_.GetCaption(msg::kCaptionCaution),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
    owl::TEdit(this, kOptionsMailForum).SetFocus();
    return;
  }
  const std::int16_t packed = forumoptions::PackDate(Number(kOptionsYear), Number(kOptionsMonth), Number(kOptionsDay));
  // Clamped as a long before the cast, so that a large or negative number cannot wrap: -1 gives 0.
  settings_.limit = static_cast<std::int16_t>(std::clamp(Number(kOptionsTitleLimit), 0L, forumoptions::kLimitMax));
  settings_.artlimit = static_cast<std::int16_t>(std::clamp(Number(kOptionsArticleLimit), 0L, forumoptions::kLimitMax));
  settings_.titlelmt = Checked(kOptionsTitleLimitOn);
  settings_.articlelmt = Checked(kOptionsArticleLimitOn);
  settings_.newlib = Checked(kOptionsNewLibrariesOnly);
  // Must be stored before the next line, which uses it to pick the date to overwrite. With the box
  // checked only libtemp changes and libstart is kept, and the other way round.
  settings_.libscan = Checked(kOptionsTemporaryDate);
  (settings_.libscan ? settings_.libtemp : settings_.libstart) = packed;
  settings_.mailforum = mailForum;
  CloseWindow(owl::IDOK);
}
