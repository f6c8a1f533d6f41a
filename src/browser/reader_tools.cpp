// The reader's tools: the line actions and the caret walk, marking, clipping, link registration,
// the settings and quitting with the unread position.
#include <algorithm>

#include "browser/link_file.h"
#include "browser/reader_dialog.h"
#include "store/header_lines.h"
#include "browser/unread_position.h"
#include "dll/bro_setup_dialog.h"
#include "dll/request_codes.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/reader_template.h"
#include "settings/initial.h"

namespace {

// Carries out the member's commands on the reader's list box and on the message shown. A selection
// change hands all lines and the selected rows to RunLineAction, along with the dialog itself, and
// then moves the caret. Clipping reads the same list, while marking and link registration work
// from the reader's arguments and current position. Quitting stores the chosen handle and, outside
// view mode, removes the reader file and records how far the member has read.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n" + line;
  return text;
}

}  // namespace

// ---- the list ----

void TBrowseDialog::DeselectLine(int index) { owl::TListBox(this, res::kReaderList).SetSel(index, false); }

// The lines are joined with a line feed before each one, so they start on a new line below the
// question; anything but Yes counts as a refusal.
bool TBrowseDialog::ConfirmMokLines(const std::vector<std::string>& lines) {
  return Notice(msg::kTextMokLinesAsk, win::MB_YESNO | win::MB_ICONQUESTION, msg::kCaptionConfirm, Joined(lines)) ==
         win::IDYES;
}

void TBrowseDialog::OpenLinkFollower(const TLinkRecord& link) {
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_49");
  if (!variant) return;
  TWindowRequest request;
  request.kind = TWindowKind::LinkFollower;
  request.parent = this;
  request.templateRef = *variant;
  request.texts = {link.forumCode, link.topicPath, link.areaText, link.numbers};
  // children_ takes ownership of the follower; when the opener makes none, nothing is opened.
  if (std::unique_ptr<owl::TDialog> follower = opener_.Make(request, settings_)) children_.Open(std::move(follower));
}

// Runs the action for the new selection, then steps the caret in the direction the member is
// working. With knownSelection_ 2, a count of 3 moves the caret from 7 to 8, and a count of 1
// moves it from 7 to 6; an equal count leaves it where it is.
void TBrowseDialog::TrackSelection() {
  owl::TListBox list(this, res::kReaderList);
  std::vector<std::string> lines;
  const int count = list.GetCount();
  lines.reserve(static_cast<std::size_t>(std::max(0, count)));
  for (int i = 0; i < count; ++i) lines.push_back(list.GetString(i));
  const TLineAction action = RunLineAction(lines, list.GetSelIndexes(), settings_.mokpath, *this);
  if (action == TLineAction::MokFailed) ErrorBox(msg::kErrorMokFile);
  if (action == TLineAction::LinkRefused) ErrorBox(msg::kErrorLinkRefused);
  // The count is taken after the action, because RunLineAction is handed this dialog and can
  // deselect lines through it.
  const int selected = list.GetSelCount();
  const int caret = list.GetCaretIndex();
  if (selected > knownSelection_) {
    // Stops at the last row: with 8 rows and the caret on 7, min(8, 7) keeps it on 7.
    list.SetCaretIndex(std::min(caret + 1, count - 1));
  } else if (selected < knownSelection_) {
    list.SetCaretIndex(std::max(caret - 1, 0));
  }
  knownSelection_ = selected;
}

std::vector<std::string> TBrowseDialog::SelectedOrAllLines(bool allWhenNone) const {
  owl::TListBox list(const_cast<TBrowseDialog*>(this), res::kReaderList);
  std::vector<std::string> lines;
  std::vector<int> rows = list.GetSelIndexes();
  // An empty selection stands for the whole list only when the caller asks for that; otherwise the
  // result is empty.
  if (rows.empty() && allWhenNone) {
    for (int i = 0; i < list.GetCount(); ++i) rows.push_back(i);
  }
  for (int row : rows) lines.push_back(list.GetString(row));
  return lines;
}

// Index -1 makes the list box apply the change to every row in one call.
void TBrowseDialog::SelectAllLines() { owl::TListBox(this, res::kReaderList).SetSel(-1, true); }
void TBrowseDialog::DeselectLines() { owl::TListBox(this, res::kReaderList).SetSel(-1, false); }

// ---- marks, clips, links ----

void TBrowseDialog::MarkMessage() {
  // The last test keeps position_ inside marks_, which is indexed with it below.
  if (view_ || !Parent() || position_ >= static_cast<int>(marks_.size())) return;
  // The message is only posted, so the list toggles its own mark later; the reader flips its copy
  // at once without waiting for an answer.
  Parent()->PostMessage(owl::WM_USER, request::UM_LIST_TOGGLE, static_cast<owl::LPARAM>(MessageNumber()));
  const bool marked = !marks_[static_cast<std::size_t>(position_)];
  marks_[static_cast<std::size_t>(position_)] = marked;
  std::string header;
  HeaderAt(args_.offsets[static_cast<std::size_t>(position_)], header);
  // The unmarked caption starts with a full-width blank, so the header does not shift when the
  // star comes or goes.
  SetCaption(std::string(marked ? "★" : "　") + header);
}

void TBrowseDialog::ClipToFile() {
  if (Notice(msg::kTextClipCopyAsk, win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES) return;
  // Opened for appending, so successive clips collect in one file until DeleteClipFile removes it.
  dosfs::TFile clip = dosfs::TFile::Open(settings_.copypath, "at");
  if (!clip) {
    ErrorBox(msg::kErrorCannotWriteFile);
    return;
  }
  for (const std::string& line : SelectedOrAllLines(true)) {
    clip.Write(line);
    clip.Write("\n");
  }
  // Closing can still fail when buffered text is written out, so its result is reported like a
  // failed opening.
  if (!clip.Close()) ErrorBox(msg::kErrorCannotWriteFile);
}

void TBrowseDialog::DeleteClipFile() {
  if (Notice(msg::kTextClipDeleteAsk, win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES) return;
  dosfs::Remove(settings_.copypath);
}

void TBrowseDialog::RegisterLink() {
  const std::string& area = args_.area;
  // Four areas map onto two link kinds: "INE" is stored as "MES" and "TPB" as "BUL". Any other
  // area leaves kind null, and the method ends before asking the member anything.
  const char* kind = (area == "MES" || area == "INE") ? "MES" : (area == "BUL" || area == "TPB") ? "BUL" : nullptr;
  if (!kind || args_.forumIndex < 0 || args_.forumIndex >= static_cast<int>(kForumCount)) return;
  if (Notice(msg::kTextLinkRegisterAsk, win::MB_YESNO | win::MB_ICONQUESTION, msg::kCaptionConfirm) != win::IDYES) return;
  const std::string& code = settings_.forums[static_cast<std::size_t>(args_.forumIndex)].code;
  // The notice below appears only once the record has been appended.
  if (!AppendLinkRecord(settings_.logpath, LinkRecordText(code, args_.roomPath, kind, fields_.number))) return;
  Notice(msg::kTextLinkWritten, win::MB_OK | win::MB_ICONEXCLAMATION);
}

// ---- other windows ----

void TBrowseDialog::OpenRouteSearch() {
  if (view_ || !DialogVariant(settings_, "DIALOG_34")) return;
  Notice(msg::kTextRouteNotBuilt, win::MB_OK | win::MB_ICONEXCLAMATION, msg::kCaptionBrowser);
}

void TBrowseDialog::OpenSettings() {
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_26");
  if (!variant) return;
  TBroSetupDialog dialog(this, *variant, settings_);
  dialog.Execute();
}

// ---- quitting ----

void TBrowseDialog::QuitReader() {
  // Closed before the removal further down, since Windows normally refuses to delete a file that
  // is still open.
  if (file_) file_.Close();
  // Reads the radio buttons while the window still exists: the second gives 1, the third gives 2,
  // and neither gives 0.
  const int handle = owl::TRadioButton(this, res::kReaderHandle2).GetCheck() == 1   ? 1
                     : owl::TRadioButton(this, res::kReaderHandle3).GetCheck() == 1 ? 2
                                                                                    : 0;
  settings_.sethandle = static_cast<std::int16_t>(handle);
  // View mode ends here: its file stays on disk, and neither the unread position nor the report is
  // touched.
  if (view_) {
    CloseWindow(owl::IDOK);
    return;
  }
  dosfs::Remove(args_.readerFile);
  if (args_.forumIndex >= 0 && args_.forumIndex < static_cast<int>(kForumCount)) {
    const std::string& code = settings_.forums[static_cast<std::size_t>(args_.forumIndex)].code;
    // A room without an unread entry gets none here; only an existing entry is updated.
    const int at = FindUnreadPosition(settings_.unread, code, RoomNumberOf(args_.roomPath));
    if (at >= 0) {
      // lastRead holds 16 bits, so number 70000 is stored as 65535; a bare cast would wrap it to
      // 4464.
      settings_.unread[static_cast<std::size_t>(at)].lastRead =
          static_cast<std::uint16_t>(std::clamp(MessageNumber(), 0, 0xFFFF));
    }
  }
  const std::string& area = args_.area;
  // The report has to precede CloseWindow, while the reader still has its current message.
  if (area == "MES" || area == "INE" || area == "PATIO" || area == "PARTY") ReportCurrent();
  CloseWindow(owl::IDOK);
}
