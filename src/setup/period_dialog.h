// TPeriodDialog: the schedule of one entry of the main list (weekdays or every N days, patrols a
// day, the library interval, a Patio's bulk reading), the withdrawal from a Home Party or Patio, and
// a post into such an area.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dll/message_text.h"
#include "dll/mok_dialog.h"

namespace schedule {

inline constexpr int kIntervalMax = 30;   // every N days: 0-30
inline constexpr int kDailyMax = 20;      // patrols a day: 0-20
inline constexpr int kLibraryMax = 30;    // library list every N days: 0-30
inline constexpr std::int16_t kIntervalBit = 256;

// The schedule word of interval mode: 256 + N, with a typed N held to 0-30 so that it never reaches
// the bits above the low byte (a negative N would turn into weekday bits).
std::int16_t IntervalWord(long days);
// The schedule word of weekday mode: bit 0 Sunday ... bit 6 Saturday.
std::int16_t WeekdayWord(const bool (&days)[7]);

// What kind of entry a title (or an access-title label) is.
enum class TEntryKind { Forum, Patio, HomeParty, ServiceArea };
TEntryKind KindOfTitle(std::string_view title);

}  // namespace schedule

class TPeriodDialog : public TMokDialog {
 public:
  // `entry`: the index of the access-title entry the schedule belongs to.
  TPeriodDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, int entry);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TPeriodDialog);

 private:
  void CmOk();
  void CmPost();
  void EvIntervalBar(unsigned code);
  void EvDailyBar(unsigned code);
  void EvLibraryBar(unsigned code);

  // The forum slot whose code is the entry's, or -1.
  int FindSlot() const;
  const std::string& EntryCode() const;
  const std::string& EntryLabel() const;
  long EditNumber(int id) const;
  // Local clean-up of a withdrawn area's files and tables (the service is not told).
  void WithdrawPatio(const std::string& code);
  void WithdrawParty(const std::string& code);
  void AfterWithdrawal();

  TInitial& settings_;
  int entry_;
  std::int16_t schedule_ = 0;
  std::int16_t dailyLimit_ = 0;
  std::int16_t libInterval_ = 0;
  Message texts_;
};
