// TForumDialog: the options of every forum: the date from which first library lists are searched,
// the limits of titles and bodies fetched per room, the library-list filter and the mail forum.
#pragma once

#include <cstdint>
#include <string>

#include "dll/message_text.h"
#include "dll/mok_dialog.h"

namespace forumoptions {

// A date as the dialog shows it: the year as two digits (year mod 100), month and day.
struct TShownDate {
  int year = 0;
  int month = 0;
  int day = 0;
};
// The DOS-packed date (day bits 0-4, month 5-8, year - 1980 from bit 9) as shown.
TShownDate ShowDate(std::int16_t packed);
// The packed date of typed numbers: a two-digit year 80-99 is 19xx and 00-79 is 20xx, any other
// year 1980; a month outside 1-12 and a day outside 1-31 are 1.
//   {87, 10, 1} -> 3905 (1987-10-01), {26, 1, 1} -> 23585 (2026-01-01), {100, 13, 0} -> 33 (1980-01-01)
std::int16_t PackDate(long year, long month, long day);

inline constexpr long kLimitMax = 999;  // titles and bodies per room

}  // namespace forumoptions

class TForumDialog : public TMokDialog {
 public:
  TForumDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
  // Shows libtemp when 268 is checked, else libstart, and the two limits.
  void ShowLibraryDate(unsigned code = 0);
  DECLARE_RESPONSE_TABLE(TForumDialog);

 private:
  void CmOk();
  long Number(int id);
  bool Checked(int id);

  TInitial& settings_;
  Message texts_;
};
