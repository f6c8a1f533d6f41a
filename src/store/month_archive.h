// The monthly log archive: the logs of the store are moved into one folder per calendar month under
// `oldlogcommon` (YYYY_MM, the store's layout inside), message bodies split message by message into
// the month each message was written. Every file is staged first and the sources are touched only
// once the whole archive is in place, so a failure leaves every log where it was.
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfs/dosfs.h"

class TInitial;

namespace archive {

// The kinds of log whose messages are split by month; each has its own header line.
enum class TLogKind { Mes, Party, Patio, Mail };

// The kind chosen by the folder name a log is archived under: "hp" Home Party, "patio" Patio,
// "mail" mail, anything else (a forum code) forum bodies.
TLogKind KindOfFolder(std::string_view folderName);

// Whether `line` starts a message of that kind (byte columns from 0, the header shapes of the
// store's logs). Example (Mes): "00012/00012 ABC01234  handle ... subject" has '/' at 5, a blank at
// 11 and 20, the ID in 12-19.
bool IsLogHeaderLine(std::string_view line, TLogKind kind);

struct TYearMonth {
  int year = 0;
  int month = 0;  // 1-12
  friend auto operator<=>(const TYearMonth&, const TYearMonth&) = default;
};

// The month a message was written: from the line after the header (Mes, Patio) or the header itself
// (Party, Mail), which holds YY/MM/DD with its first '/' at column 9, 9, 8 or 42. A year below 70 is
// 20YY. nullopt for a line of 16 bytes or less or one without a valid date there.
// Example (Mes): "  日付   96/03/05 12:34" -> 1996-03.
std::optional<TYearMonth> MessageMonth(std::string_view header, std::string_view next, TLogKind kind);

// "<common>/<year>_<MM>", for example ".../1996_03".
std::string MonthFolder(std::string_view common, TYearMonth month);

// The twelve entries of the log-month menu: entry n (1-12) is the month n-1 months before `today`,
// label "&<digit>:<month>月" (digits 1-9, then A, B, C for 10-12) and path its month folder.
void SetMonthEntries(TInitial& settings, TYearMonth today);

// The two forms of the archive: at start-up (source `logpath`, mail logs appended or copied) and
// the archive dialog's run-now (source the viewed log directory, a free-space test per file, mail
// logs split by month).
enum class TArchiveForm { StartUp, RunNow };

struct TArchiveRequest {
  TArchiveForm form = TArchiveForm::StartUp;
  std::string source;  // the log directory archived
  TYearMonth today;
  // Run-now: told the name of each file before it is archived.
  std::function<void(std::string_view fileName)> progress;
  // Run-now: whether `destination` has room for `file`; a file without room is skipped. Empty:
  // HasFreeSpace.
  std::function<bool(std::string_view file, std::string_view destination)> hasFreeSpace;
};

enum class TArchiveStatus {
  Done,            // every log archived (the result may still list files skipped or kept)
  NoArchiveFolder, // `oldlogcommon` is empty: nothing is done
  SameDirectory,   // the source is the current month's folder: nothing is moved
  Failed,          // a file could not be read or written: nothing was moved, every log is in place
  PartlyCommitted, // the archive could not be put in place completely: the sources are all kept
};

struct TArchiveProblem {
  enum class What {
    CannotRead,    // a log that cannot be read
    CannotWrite,   // a month file that cannot be written (a full disk, no permission)
    NameTaken,     // a folder of the archive is a file, or a work file's name is taken
    CannotCommit,  // a month file that could not be put in place
    CannotRemove,  // a source that could not be removed or emptied after the archive
  };
  What what = What::CannotRead;
  std::string path;
  dosfs::Error error = dosfs::Error::None;
};

struct TArchiveResult {
  TArchiveStatus status = TArchiveStatus::Done;
  std::vector<TArchiveProblem> problems;
  std::size_t filesArchived = 0;
  std::vector<std::string> skippedForSpace;  // run-now: files left for lack of room
  std::vector<std::string> keptWithText;     // bodies kept although oldlogdel: text before the first message
};

// Archives the logs of `request.source` into the current month's folder and the month folders of
// the messages (Part of the settings read: oldlogcommon, oldlogdel, oldlogapp, the forum table).
// Sets the twelve month entries first. With `oldlogdel` a source is removed (the Home Party and area
// logs emptied) only after the whole archive is in place; menu files always stay, since the forum
// table is built from them. Running it twice archives nothing twice: messages already in a month
// file are not appended again, and a log that grew since is appended from where the archive ends.
TArchiveResult ArchiveLogsByMonth(TInitial& settings, const TArchiveRequest& request);

// Whether the drive of `destination` has at least `source`'s length free; false when either name
// is empty, the source cannot be read or the space cannot be asked.
bool HasFreeSpace(std::string_view source, std::string_view destination);

}  // namespace archive
