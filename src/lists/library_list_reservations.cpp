// The library list's reservations: downloads and supplementary descriptions into the MOK file,
// download links into the link file; the CSV export and the direct download.
#include "lists/library_list_dialog.h"

#include "dll/lib_direct_dialog.h"
#include "dll/message_text.h"
#include "dll/mok_message.h"
#include "lists/library_lines.h"
#include "lists/link_file.h"
#include "lists/list_window_support.h"
#include "mok/mok_writer.h"
#include "platform/dosfs/file.h"
#include "platform/owl/application.h"
#include "platform/win/message_box.h"
#include "settings/initial.h"

// Turns the rows selected in the list into text appended to the MOK file or the link file, and
// also runs the CSV export and the direct download dialog. The three Reserve methods each hand
// WriteBatch a target and a small function; WriteBatch checks the selection, joins the blocks in
// memory and appends them in one go. Those functions call the virtual BlockOf methods, so a
// derived window changes a block's form without touching the loop. ExportCsv stays outside this
// path and leaves the reservation count alone.
void TLibDialog::WriteBatch(TOutput output, const TBlockOf& blockOf) {
  const std::vector<int> rows = SelectedRows();
  // Written here means only that the number of rows is acceptable; nothing has gone to a file yet.
  const TMokWriteStatus check = TMokWriter::CheckSelection(rows.size());
  if (check != TMokWriteStatus::Written) {
    if (std::optional<TMokMessage> box = MokWriteMessage(check)) ShowMokMessage(*box);
    return;
  }
  if (!UsableLibrary()) return;
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string line = list_.GetString(rows[i]);
    std::string name = lists::FileNameOf(line);
    // The number follows the row's place in the batch, not the count of made-up names: with
    // reservations_ at 5, the third selected row gets 7 even if the first two name their own
    // files.
    if (name.empty()) name = lists::MadeUpFileName(forumIndex_, library_, reservations_ + static_cast<int>(i));
    text += blockOf(line, lists::FileNumberOf(line), name);
  }
  // Counted before the append, so a batch that fails to be written still uses up its numbers.
  reservations_ += static_cast<int>(rows.size());
  if (output == TOutput::Link) {
    if (!lists::AppendToLinkFile(settings_, text)) {
      lists::ShowError(msg::kErrorLinkFile, msg::kCaptionError, win::MB_OK | win::MB_ICONHAND);
      return;
    }
    lists::ShowText(msg::kTextLinkWritten, msg::kCaptionProgram, win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  const TMokWriteStatus status = TMokWriter(settings_.mokpath).Append(text);
  if (std::optional<TMokMessage> box = MokWriteMessage(status)) ShowMokMessage(*box);
}

std::string TLibDialog::DownloadBlockOf(std::uint32_t number, const std::string& name) const {
  return lists::DownloadBlock(code_, library_, number, name);
}

std::string TLibDialog::SupplementBlockOf(std::uint32_t number, const std::string& name) const {
  return lists::SupplementBlock(code_, library_, number, name);
}

std::string TLibDialog::LinkBlockOf(std::string_view line, std::uint32_t number, const std::string& name) const {
  return lists::LinkBlock(line, code_, library_, number, name);
}

void TLibDialog::ReserveDownloads() {
  WriteBatch(TOutput::Mok, [this](std::string_view, std::uint32_t number, const std::string& name) {
    return DownloadBlockOf(number, name);
  });
}

void TLibDialog::ReserveSupplements() {
  WriteBatch(TOutput::Mok, [this](std::string_view, std::uint32_t number, const std::string& name) {
    return SupplementBlockOf(number, name);
  });
}

void TLibDialog::ReserveLinks() {
  WriteBatch(TOutput::Link, [this](std::string_view line, std::uint32_t number, const std::string& name) {
    return LinkBlockOf(line, number, name);
  });
}

void TLibDialog::ExportCsv() {
  if (lists::ShowText(msg::kTextMakeCsv, msg::kCaptionProgram, win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES) return;
  owl::TApplication* app = App();
  if (!app) return;
  owl::TOpenSaveRequest request;
  request.save = true;
  request.title = "ライブラリリスト保存";
  request.filter = "CSV Files (*.prn)|*.*|All Files (*.*)|*.*|";
  request.initialDir = settings_.logpath;
  request.defaultExt = "prn";
  const std::optional<std::string> path = app->FileDialog(request);
  if (!path) return;
  // Append mode: choosing an existing file adds the rows after its contents.
  dosfs::TFile out = dosfs::TFile::Open(*path, "at");
  if (!out) {
    lists::ShowError(msg::kErrorSaveFileOpen, msg::kCaptionProgram, win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  std::vector<int> rows = SelectedRows();
  // With nothing selected the whole list is exported, where the reservations work on selected rows
  // only.
  if (rows.empty())
    for (int i = 0; i < list_.GetCount(); ++i) rows.push_back(i);
  // Walks from the bottom row up, which is the list file's order: rows 0, 1, 2 are written as 2,
  // 1, 0.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) out.Write(lists::CsvLine(code_, library_, list_.GetString(*it)));
  if (!out.Close()) lists::ShowError(msg::kErrorCannotWriteFile, msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
}

void TLibDialog::DirectDownload() {
  // Without a template the test stops before UsableLibrary, so its message does not appear either.
  std::optional<owl::TTemplateRef> variant = DialogVariant(settings_, "DIALOG_27");
  if (!variant || !UsableLibrary()) return;
  TLibDirectDialog direct(this, *variant, settings_, code_, library_);
  direct.Execute();
}
