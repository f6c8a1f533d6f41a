// The stand-in main window's response table and its patrol file recorder.
#include "patrol_fixture.h"

namespace testsupport {

// Stands in for the patrol file writer: both requests go through Record, which notes the call
// text, rows and options on the main window and reports the result that the test chose in
// writeSucceeds.
TPatrolResult TRecordingWriter::Record(std::string call, std::span<const int> rows, const TPatrolOptions& options) {
  main_.calls.push_back(std::move(call));
  // Copied, because a span only borrows the caller's rows.
  main_.selectedAtWrite.assign(rows.begin(), rows.end());
  main_.optionsAtWrite = options;
  TPatrolResult result;
  result.written = main_.writeSucceeds;
  return result;
}

TPatrolResult TRecordingWriter::WriteCourse(int course, std::span<const int> rows, const TPatrolOptions& options) {
  return Record("WriteCourseMok " + std::to_string(course), rows, options);
}

TPatrolResult TRecordingWriter::WriteSelection(std::span<const int> rows, const TPatrolOptions& options) {
  return Record("WriteSelectionMok", rows, options);
}

DEFINE_RESPONSE_TABLE(TFakeMain, owl::TWindow,
    EV_WM_TIMER(TFakeMain::EvTimer),
    EV_MESSAGE(owl::WM_USER, TFakeMain::EvUser));

}  // namespace testsupport
