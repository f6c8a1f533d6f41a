// TBroListDialog, the log browser list: the messages of one log with their read marks, from which
// the member opens readers on chosen messages, searches, finds thread roots, draws comment trees,
// memorises messages, registers senders and edits the log. It keeps the read marks the readers report and writes them to the title file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "browser/reader_files.h"
#include "browser/title_file.h"
#include "browser/title_file_names.h"
#include "browser/window_opener.h"
#include "dll/id_show_dialog.h"
#include "dll/message_text.h"
#include "dll/mok_dialog.h"
#include "dll/window_list.h"
#include "platform/owl/controls.h"
#include "store/body_rewrite.h"

// What the opener gives the list.
struct TLogListArgs {
  int forumIndex = 0;     // slot of the forum table (0 for the area logs)
  TRoomPath roomPath{};   // the room's path, topic levels first (all 0 for the area logs)
  std::string caption;
  std::string bodyPath;   // the log's body file
  std::string area;       // area code: "MES", "INE", "PATIO", "BUL", "TPB", "TPC", "NWS", "MAIL", ...
};

class TBroListDialog : public TMokDialog {
 public:
  // Modeless, without a parent. `opener` opens the windows of other libraries (the searches, the
  // group choice); without a factory they open nothing.
  TBroListDialog(owl::TTemplateRef templateRef, TInitial& settings, TLogListArgs args, TWindowOpener opener = {});
  ~TBroListDialog() override;

  void SetupWindow() override;
  // The window goes: its readers have gone before it; the read marks are written and this list's
  // work files removed.
  void CleanupWindow() override;

  // What the list holds, for its readers and tests.
  const TMessageIndex& Index() const { return index_; }
  const std::string& Area() const { return area_; }
  const std::string& TitlePath() const { return location_.titlePath; }
  // The reader file the next reader (or memorising) gets.
  const std::string& ReaderFile() const { return readerFile_; }
  bool Memorising() const;
  std::vector<int>& TreePicks() { return treePicks_; }

  DECLARE_RESPONSE_TABLE(TBroListDialog);

 private:
  // Commands (the response table).
  void ViewSelected();
  void CloseList();
  void SelectLatestBatch();
  void OpenCommentTree();
  void ShowThreadRoots();
  void ShowAllAgain();
  void ClearAllSelection();
  void FindInBodies();
  void FindSenders();
  void FindText();
  void RegisterSenders();
  void MemoriseSelected();
  void EndMemorise();
  void CompressLog();
  // Working on the log (log_list_edit.cpp).
  void KeepSelectedLines();
  void DeleteSelectedLines();
  void UpdateLog();
  void TransferLog();
  void ReserveCancellation();
  // Writes the body anew from the list lines: the messages without a line go. False (after its
  // message) when the body was left as it was.
  bool RewriteBody();
  // The body rewrite with each record's fate; Move appends to `destination`. Shows what failed.
  bool EditBody(const std::vector<TMessageFate>& fates, const std::string& destination);
  void FollowCaret();
  void MakeTopCurrent();
  owl::LRESULT EvListUserCommand(owl::WPARAM code, owl::LPARAM value);

  // Builds the title file and lists it.
  void Build();
  void ApplyAreaRules();
  void FillList(const std::vector<std::string>& lines, const std::vector<int>& records);
  // Row helpers: the record a row shows, its text after the mark, its mark.
  int RecordOf(int row) const;
  std::string TextOf(int row) const;
  std::string MarkOf(int row) const;
  void SetMark(int row, std::string_view mark);
  int NumberOf(int row) const;
  int RowOfRecord(int record) const;
  // The rows in body order, oldest first.
  std::vector<int> InBodyOrder(std::vector<int> rows) const;
  // The picks of rows for a copy (BILL lines carry their own header text).
  std::vector<TCopyPick> PicksOf(const std::vector<int>& rows) const;
  // Opens a reader on the current reader file and moves on to the next file name.
  void OpenReader(std::string firstHeader, std::vector<long> offsets, bool wholeLog);
  void NextReaderFile();
  bool ReportCopy(const TCopyResult& copy);
  // Request handlers.
  void ToggleNumber(int number);
  void MakeCurrent(int number);
  void MarkReadAt(long offset);
  void ShowAddressLine(const std::string& id);
  std::vector<long> OffsetsWithEnd() const;
  std::string WorkDirectory() const;
  std::string ForumCode() const;
  int Notice(int text, unsigned flags, int caption = msg::kCaptionProgram, std::string_view more = {});
  int ErrorBox(int error, unsigned flags = 0x10, int caption = msg::kCaptionError, std::string_view more = {});

  TInitial& settings_;
  TWindowOpener opener_;
  int forumIndex_;
  TRoomPath roomPath_;
  int roomNumber_;
  std::string caption_;
  std::string bodyPath_;
  std::string area_;
  Message texts_;
  owl::TListBox list_;      // the list lines; each row's item data is its record
  TWindowRegist children_;  // the readers (and trees) opened from this list
  std::unique_ptr<TIdShowDialog> idWindow_;
  TTitleFileLocation location_;
  TMessageIndex index_;
  bool newestFirst_ = true;
  int lastSelection_ = 0;
  int instance_ = 0;
  int sequence_ = 0;
  std::string readerFile_;
  std::vector<std::string> madeFiles_;  // reader files this list made, removed when it goes
  std::vector<long> memorised_;          // offsets of the messages memorised in the reader file
  std::vector<int> treePicks_;
  bool picksMode_ = false;
  bool finished_ = false;
};
