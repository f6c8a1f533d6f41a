// TBrowseDialog, the message reader: one message of a reader file at a time, paged with the
// buttons, the scroll bar, the mouse and the keys, with marking, clipping, link registration and the
// answer blocks; in the views "EDIT" and "FLASH" a plain text window.
#pragma once

#include <string>
#include <vector>

#include "browser/answer_blocks.h"
#include "browser/line_action.h"
#include "browser/message_header.h"
#include "browser/title_file_names.h"
#include "browser/window_opener.h"
#include "dll/message_text.h"
#include "dll/mok_dialog.h"
#include "dll/window_list.h"
#include "platform/dosfs/file.h"

// What the opener gives the reader.
struct TReaderArgs {
  int forumIndex = 0;       // slot of the forum table
  TRoomPath roomPath{};     // topic levels first, the room last
  std::string caption;      // the header line of the message to show first ("": the first), or a view's title
  std::string sourcePath;   // the log the reader file came from (kept, not read)
  std::string area;         // the log's area code, or the view "EDIT" or "FLASH"
  std::vector<long> offsets;  // where each message's header line starts in the reader file (at most 800)
  std::string readerFile;   // the reader file, or the file a view shows
  bool wholeLog = false;    // the reader file is a copy of the whole body: every message shown is reported
};

class TBrowseDialog : public TMokDialog, private TLineActionHost {
 public:
  // `parent` is the opener (null for the views); it hears UM_LIST_CURRENT, UM_LIST_READ_AT and
  // UM_LIST_TOGGLE. `opener` opens the link follower (none without a factory).
  TBrowseDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, TReaderArgs args,
                TWindowOpener opener = {});
  ~TBrowseDialog() override;

  void SetupWindow() override;
  void CleanupWindow() override;

  // Paging.
  void ShowNextMessage();
  void ShowPreviousMessage();
  // What the reader shows, for its opener and tests.
  int Position() const { return position_; }
  const TMessageFields& Fields() const { return fields_; }
  bool IsView() const { return view_; }
  // This reader's broadcast list of the message on display.
  const std::string& RecipientFile() const { return recipientFile_; }

  DECLARE_RESPONSE_TABLE(TBrowseDialog);

 private:
  // Commands (the response table).
  void ScrollToMessage(unsigned code);
  void PageDown();
  void PageUp();
  void ReadOn();
  // The list and its tools.
  void TrackSelection();
  void MarkMessage();
  void ClipToFile();
  void DeleteClipFile();
  void SelectAllLines();
  void DeselectLines();
  void RegisterLink();
  void OpenRouteSearch();
  void OpenSettings();
  void QuitReader();
  // Answers.
  void WritePostBlock() { Answer(TAnswerKind::Post); }
  void WriteReplyBlock() { Answer(TAnswerKind::Reply); }
  void WriteMailToAuthor() { Answer(TAnswerKind::MailToAuthor); }
  void WriteSysopMail() { Answer(TAnswerKind::SysopMail); }
  void WriteProfileRequest() { Answer(TAnswerKind::Profile); }
  void NoOperation() {}
  owl::LRESULT EvSize(owl::WPARAM kind, owl::LPARAM size);
  void EvLeftClick();
  void EvRightClick();

  // TLineActionHost
  void DeselectLine(int index) override;
  bool ConfirmMokLines(const std::vector<std::string>& lines) override;
  void OpenLinkFollower(const TLinkRecord& link) override;

  void Layout(int width, int height);
  void ApplyAreaRules();
  void FillView();
  bool FindFirstMessage();
  // The header line (whole) and the display line at an offset; false when nothing can be read.
  bool HeaderAt(long offset, std::string& line);
  bool DisplayLineAt(long offset, std::string& line);
  // Parses the header into the fields; the first page alone knows the internet-mail form.
  void ParseHeader(const std::string& header, bool firstPage);
  // Steps 4 to 9 of a page: the body lines, the broadcast list, the mail subject, the position.
  void FillPage(int k);
  // A whole page: caption, fields, body; error text 68 when its header cannot be read.
  void ShowMessageAt(int k);
  int MessageCount() const { return static_cast<int>(args_.offsets.size()); }
  int MessageNumber() const;
  void ReportCurrent();
  void ReportReadAt(int k);
  void Answer(TAnswerKind kind);
  std::string OwnHandle() const;
  std::vector<std::string> SelectedOrAllLines(bool allWhenNone) const;
  int Notice(int text, unsigned flags, int caption = msg::kCaptionProgram, std::string_view more = {});
  int ErrorBox(int error, std::string_view more = {});

  TInitial& settings_;
  TWindowOpener opener_;
  TReaderArgs args_;
  bool view_;  // "EDIT" or "FLASH"
  Message texts_;
  TWindowRegist children_;
  dosfs::TFile file_;
  int position_ = 0;
  int knownSelection_ = 0;
  bool hasNext_ = false;
  bool cisFirstPage_ = false;
  std::vector<bool> marks_;
  TMessageFields fields_;
  std::string header_;  // the header line of the message on display
  std::string recipientFile_;
};
