// The patrol file generator behind the patrol control.
#include "patrol/patrol_file_writer.h"

#include "patrol/patrol_host.h"

// Forwards each patrol file to a generator built with that call's options and discarded when the
// call ends. The title-limit callback captures the writer, so a generator must not be used after
// its writer is gone.
TPatrolFileGenerator TGeneratorFileWriter::Generator(const TPatrolOptions& options) {
  return TPatrolFileGenerator(sources_.Settings(), sources_.Clock(), options,
                              [this](int forum, int room) { return sources_.GetTitleLimitStart(forum, room); });
}

TPatrolResult TGeneratorFileWriter::WriteCourse(int course, std::span<const int> rows, const TPatrolOptions& options) {
  return Generator(options).WriteCourseMok(course, rows);
}

TPatrolResult TGeneratorFileWriter::WriteSelection(std::span<const int> rows, const TPatrolOptions& options) {
  return Generator(options).WriteSelectionMok(rows);
}
