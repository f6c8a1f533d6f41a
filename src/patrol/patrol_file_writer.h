// The patrol control's way to the patrol file generator: one call per patrol file, so that tests of
// the course buttons and the timer can record the writes instead.
#pragma once

#include <span>

#include "mok/patrol_file.h"

class TPatrolSources;

class TPatrolFileWriter {
 public:
  virtual ~TPatrolFileWriter() = default;
  // ttlmok. for course 1-5 from the selected rows of the main list (course 5: the rows become it).
  virtual TPatrolResult WriteCourse(int course, std::span<const int> rows, const TPatrolOptions& options) = 0;
  // ttlmok. for the selected rows alone.
  virtual TPatrolResult WriteSelection(std::span<const int> rows, const TPatrolOptions& options) = 0;
};

// The program's writer: the patrol file generator on the sources' settings, clock and title-limit
// starts. `sources` must outlive it.
class TGeneratorFileWriter : public TPatrolFileWriter {
 public:
  explicit TGeneratorFileWriter(TPatrolSources& sources) : sources_(sources) {}
  TPatrolResult WriteCourse(int course, std::span<const int> rows, const TPatrolOptions& options) override;
  TPatrolResult WriteSelection(std::span<const int> rows, const TPatrolOptions& options) override;

 private:
  TPatrolFileGenerator Generator(const TPatrolOptions& options);

  TPatrolSources& sources_;
};
