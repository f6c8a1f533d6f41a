// The member's view of a monthly archive's outcome.
#include "dll/archive_report.h"

#include <string>

#include "dll/message_text.h"
#include "platform/win/message_box.h"

namespace {

// Turns the result of a monthly archive run into message boxes. SameDirectory and the two failure
// states each show one box and stop, the latter with the first problem's cause and path. Done can
// show up to three boxes in a row, one for each non-empty group of files, and none when there is
// nothing to tell.
std::string Files(const std::vector<std::string>& files) {
  std::string text;
  for (std::size_t i = 0; i < files.size() && i < 10; ++i) text += "\n" + files[i];
  // Keeps the box to a readable height: 12 files give ten names and a line with dots.
  if (files.size() > 10) text += "\n...";
  return text;
}

std::string Cause(const archive::TArchiveProblem& p, const Message& texts) {
  using W = archive::TArchiveProblem::What;
  switch (p.what) {
    case W::CannotRead: return texts.GetError(msg::kErrorCannotOpenFile);
    case W::NameTaken: return texts.GetError(msg::kErrorArchiveNameTaken);
    // The three problems on the writing side share one text; the path shown with it tells them
    // apart.
    case W::CannotWrite:
    case W::CannotCommit:
    case W::CannotRemove: return texts.GetError(msg::kErrorCannotWriteFile);
  }
  // Reached only by a value outside the cases above, which leaves the cause line empty.
  return {};
}

}  // namespace

void ReportArchiveResult(const archive::TArchiveResult& r, const Message& texts) {
  const std::string caption = texts.GetCaption(msg::kCaptionLogArchive);
  using S = archive::TArchiveStatus;
  if (r.status == S::SameDirectory) {
    win::MessageBox("転送元と転送先が同じディレクトリです", texts.GetCaption(msg::kCaptionWarning), win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  // The list must be non-empty before front() is called on it.
  if ((r.status == S::Failed || r.status == S::PartlyCommitted) && !r.problems.empty()) {
    const archive::TArchiveProblem& p = r.problems.front();
    const msg::Text text = r.status == S::Failed ? msg::kTextArchiveFailed : msg::kTextArchivePartly;
    win::MessageBox(texts.GetText(text) + "\n" + Cause(p, texts) + "\n" + p.path, caption, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  // From here on the run has succeeded, and the remaining boxes only inform.
  if (r.status != S::Done) return;
  std::vector<std::string> notRemoved;
  for (const archive::TArchiveProblem& p : r.problems)
    if (p.what == archive::TArchiveProblem::What::CannotRemove) notRemoved.push_back(p.path);
  // The three groups are tested independently, so one run can report several of them.
  if (!notRemoved.empty())
    win::MessageBox(texts.GetText(msg::kTextArchiveNotRemoved) + Files(notRemoved), caption, win::MB_OK | win::MB_ICONEXCLAMATION);
  if (!r.skippedForSpace.empty())
    win::MessageBox(texts.GetText(msg::kTextArchiveSkipped) + Files(r.skippedForSpace), caption, win::MB_OK | win::MB_ICONEXCLAMATION);
  if (!r.keptWithText.empty())
    win::MessageBox(texts.GetText(msg::kTextArchiveKeptText) + Files(r.keptWithText), caption, win::MB_OK | win::MB_ICONEXCLAMATION);
}
