// TPatrolFileGenerator writes the patrol file ttlmok. for a course or for the rows selected in the
// main list: header lines, Home Party and Patio lists, options, the extra script, and one section
// per forum or area, with schedules, daily limits, room periods, topic selections and retries.
#pragma once

#include <cstdint>
#include <functional>
#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mok/mok_writer.h"
#include "mok/period_file.h"
#include "platform/win/clock.h"
#include "settings/initial.h"

// What kind of patrol the file is written and started for. The caller builds it: from the settings
// for a patrol the member asks for, by the timer's rules for a timed one.
struct TPatrolOptions {
  bool skipMok = false;  // the MOK file is not split before the patrol (*SKIPMOK)
  bool iconic = false;   // the outside terminal starts minimized
  bool rtc = false;      // *RTC
};

struct TPatrolResult {
  bool written = false;               // ttlmok. holds the new patrol file, complete
  std::optional<TMokMessage> message; // error text 1, caption 1 when it could not be written
};

class TPatrolFileGenerator {
 public:
  // The number from which a room's titles are fetched so that at most `limit` come (0 for none),
  // for forum slot `forum` and room 1-21; the main window answers it from the forum menu file.
  using TTitleLimitStart = std::function<std::uint16_t(int forum, int room)>;

  // `settings` and `clock` must outlive the generator; `options` say what kind of patrol the files are
  // for. retryList is the engine's list of areas it could not enter ("crowded.log" in the current
  // directory).
  TPatrolFileGenerator(TInitial& settings, const win::TClock& clock, TPatrolOptions options,
                       TTitleLimitStart titleLimitStart = {}, std::string retryList = "crowded.log");

  // Writes ttlmok. for course 1-5; selectedRows are the selected rows of the main list in patrol mode
  // (row i = access-title entry i). For course 5 the selected rows are the patrol and are copied into
  // course 5. Starts nothing. The caller then clears the selection, saves the settings and, for a
  // written file, starts the patrol.
  TPatrolResult WriteCourseMok(int course, std::span<const int> selectedRows);
  // Writes ttlmok. for the selected rows, without schedules, limits or room periods. The caller then
  // runs the patrol-list check or starts the patrol when the file was written.
  TPatrolResult WriteSelectionMok(std::span<const int> selectedRows);

  // Today's weekday from the local clock, 0 Sunday .. 6 Saturday.
  int GetWeekday() const;
  // Today's bit of a weekday mask (bit 0 Sunday .. bit 6 Saturday).
  bool IsDueByWeekday(unsigned mask) const;

 private:
  // Header common to both generators up to the extra script; false when ttlmok. cannot be created.
  bool BeginFile(std::span<const int> rows, bool copyToCourse5);
  TPatrolResult Finish();
  void WriteOptions();
  void WriteExtraScript();
  void WriteAreaList(std::string_view head, const std::array<TAreaEntry, kAreaCount>& table);

  // Course form of the entries.
  void WriteCourseEntry(const std::string& code, bool retry);
  bool WriteScheduledArea(std::string_view code);
  void WriteHomePartySection(const TAreaEntry& entry, TForum& forum);
  void WritePatioSection(const TAreaEntry& entry, TForum& forum);
  void WriteForumSection(int index);
  bool WriteTopicSection(std::string_view code, bool scheduling);
  // Selection form of every section.
  void WriteSelectionEntry(std::string_view code);

  int FindForum(std::string_view code) const;
  const TAreaEntry* FindArea(const std::array<TAreaEntry, kAreaCount>& table, std::string_view code) const;
  bool IsDueToday(const TForum& forum) const;
  bool PassesDailyLimit(TForum& forum, bool freerunApplies) const;
  bool IsRoomDue(int room) const;
  std::uint16_t StartDate() const;
  std::uint16_t LibraryDate(std::string_view code) const;
  void WriteLibraryDates(std::uint16_t dateA);

  void Line(std::string_view text);
  void Line(std::string_view head, std::string_view rest);
  void Number(int room);

  TInitial& settings_;
  const win::TClock& clock_;
  TPatrolOptions options_;
  TTitleLimitStart titleLimitStart_;
  std::string retryList_;

  // State of one generator call.
  std::optional<dosfs::TReplaceFile> file_;
  std::string out_;
  std::string scriptName_;                // from script.dat
  std::string scriptLabel_;
  std::vector<std::string> selectedCodes_; // codes of the selected rows, in row order
  std::uint32_t today_ = 0;
  int weekday_ = 0;
  std::vector<std::string> topicCodes_;   // lines of topic.lst
  std::map<std::string, std::uint16_t> libraryDates_;  // upper-case <code>.lib -> its DOS date
  TPeriodTable periods_{};                // room periods of the forum being written
  bool hasPeriodFile_ = false;
  TPeriodFileStamps pendingPeriods_;      // period files to rewrite once ttlmok. is written
  bool clearMyForum_ = false;             // one-shot flags written, cleared once the file is written
  bool clearBbsList_ = false;
  bool clearService_ = false;
};
