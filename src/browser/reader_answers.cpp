// The reader's answer commands: gather the block's parts, check and write it through the MOK
// writer, retire the offered links and open the MOK file in the editor.
#include "browser/answer_templates.h"
#include "browser/link_file.h"
#include "browser/reader_dialog.h"
#include "helpers/line_reader.h"
#include "mok/mok_writer.h"
#include "platform/owl/application.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/reader_template.h"
#include "settings/edit_mok_file.h"
#include "settings/initial.h"

namespace {

// The broadcast recipients the reader collected for the message on display.
std::optional<std::vector<std::string>> ReadRecipients(const std::string& path) {
  dosfs::TFile in = dosfs::TFile::Open(path, "rt");
  // A list that cannot be opened gives nullopt, which stays distinct from the empty vector of a
  // file without lines.
  if (!in) return std::nullopt;
  std::vector<std::string> ids;
  std::string line;
  while (ReadLine(in, line)) ids.push_back(line);
  return ids;
}

}  // namespace

// Buttons 2 and 3 are asked in turn and anything else falls back to user_name, so the first button
// needs no query.
std::string TBrowseDialog::OwnHandle() const {
  if (owl::TRadioButton(const_cast<TBrowseDialog*>(this), res::kReaderHandle2).GetCheck() == 1) return settings_.user_name2;
  if (owl::TRadioButton(const_cast<TBrowseDialog*>(this), res::kReaderHandle3).GetCheck() == 1) return settings_.user_name3;
  return settings_.user_name;
}

// Gathers the source, builds and checks the block, writes it, then opens the editor. Each failure
// returns at once, so the later steps can rely on the earlier ones.
void TBrowseDialog::Answer(TAnswerKind kind) {
  if (view_) return;
  const bool forumKnown = args_.forumIndex >= 0 && args_.forumIndex < static_cast<int>(kForumCount);
  TAnswerSource source;
  source.area = args_.area;
  source.forumCode = forumKnown ? settings_.forums[static_cast<std::size_t>(args_.forumIndex)].code : std::string();
  source.roomPath = args_.roomPath;
  source.message = fields_;
  source.commentHead = settings_.commenthead;
  // Picks the header and footer template for this kind and area. Without an index the source
  // carries no quotes, recipients, own ID or links.
  const std::optional<int> index = AnswerTemplateIndex(kind, args_.area);
  bool offeredLinks = false;
  if (kind != TAnswerKind::Profile && index) {
    source.quoted = SelectedOrAllLines(false);
    source.insertChar = settings_.insertchar;
    source.templates = settings_.header;
    if (source.templates) {
      TTemplateValues values;
      if (owl::TApplication* app = App()) values.now = app->Clock().LocalNow();
      values.forumCode = source.forumCode;
      values.handle = fields_.handle;
      values.id = fields_.senderId;
      values.roomNumber = RoomNumberOf(args_.roomPath);
      values.number = fields_.number;
      source.header = ExpandHeaderTemplate(settings_.headerTemplate[static_cast<std::size_t>(*index)], values);
      // The values carry the sender's handle and ID; the footer is also given the user's own
      // handle and ID.
      source.footer = ExpandFooterTemplate(settings_.footerTemplate[static_cast<std::size_t>(*index)], values,
                                           OwnHandle(), settings_.user_id);
    }
    if (settings_.maillist) source.recipients = ReadRecipients(recipientFile_);
    source.ownId = settings_.idsel == 0 ? settings_.user_id : settings_.idsel == 1 ? settings_.user_id2 : std::string();
    // offeredLinks is set before the question, so answering No also retires the links once the MOK
    // file is closed successfully.
    if (std::optional<std::vector<std::string>> links = ReadLinkFile(settings_.logpath)) {
      offeredLinks = true;
      if (Notice(msg::kTextLinksInsertAsk, win::MB_YESNO | win::MB_ICONQUESTION, msg::kCaptionConfirm) == win::IDYES) {
        source.links = std::move(*links);
      }
    }
  }
  // Built before the MOK file is opened, so a refused block returns with that file untouched.
  const TAnswerBlock block = BuildAnswerBlock(kind, source);
  switch (block.status) {
    case TAnswerStatus::Ok:
    // NoBlock is no error: the MOK file is opened and closed without a block, and the editor still
    // starts.
    case TAnswerStatus::NoBlock: break;
    case TAnswerStatus::UnsafeLine: ErrorBox(msg::kErrorUnsafeAnswerLine, block.badText); return;
    case TAnswerStatus::BadForumCode: ErrorBox(msg::kErrorAnswerForumCode, block.badText); return;
    case TAnswerStatus::BadNumber: ErrorBox(msg::kErrorAnswerNumber, block.badText); return;
    case TAnswerStatus::BadSenderId: ErrorBox(msg::kErrorProfileId, block.badText); return;
  }
  TMokWriter mok(settings_.mokpath);
  if (mok.Open() != TMokWriteStatus::Written) {
    ErrorBox(msg::kErrorMokFile);
    return;
  }
  if (block.status == TAnswerStatus::Ok) mok.Write(block.text);
  // A failed close returns before RetireLinkFile, so the link file stays in place for the next
  // answer.
  if (mok.Close() != TMokWriteStatus::Written) {
    ErrorBox(msg::kErrorMokFile);
    return;
  }
  if (offeredLinks) RetireLinkFile(settings_.logpath);  // registered links are offered once
  // A profile request ends with a notice; the other kinds go on to the editor.
  if (kind == TAnswerKind::Profile) {
    Notice(msg::kTextMokWritten, win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  const win::ExecResult editor = EditMokFile(settings_, "MOK");
  if (!editor.started) {
    // The starter's own error text, if there is one, goes on a second line in parentheses.
    std::string more = editor.error.empty() ? std::string() : "\n(" + editor.error + ")";
    win::MessageBox(settings_.editpath + texts_.GetError(msg::kErrorProgramStart) + more,
                    texts_.GetCaption(msg::kCaptionError), win::MB_OK | win::MB_ICONSTOP);
  }
}
