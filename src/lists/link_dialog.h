// TLinkDialog, the link follower: given one link taken from a message, it finds the messages the
// link names in the log store (the latest log, then the old logs), lists their header lines and the
// numbers still missing, opens the found ones in the reader, and reserves the missing ones for the
// next patrol (joining the forum first when it is not registered).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dll/message_text.h"
#include "dll/mok_dialog.h"
#include "dll/window_list.h"
#include "lists/link_record.h"
#include "lists/link_search.h"
#include "platform/owl/controls.h"

class TInitial;
class TCominit;
class TWindowFactory;

class TLinkDialog : public TMokDialog {
 public:
  // `parent` is the reader the link came from. `factory` and `com` open the readers (not owned; may
  // be null: then 閲覧 opens nothing).
  TLinkDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, lists::TFollowedLink link,
              TWindowFactory* factory = nullptr, TCominit* com = nullptr);
  // The window and its readers go first, then the buffer and the readers' copies of it.
  ~TLinkDialog() override;

  // Shows the forum and searches: the latest log, then each old log until nothing is missing.
  void SetupWindow() override;

  void ShowFoundMessages();  // 閲覧
  void ReserveMissing();     // 記事取得
  void QuitLinkFollower();   // 終了

  // What the search found, for the tests.
  int ForumIndex() const { return forumIndex_; }
  const lists::TLinkFinds& Finds() const { return finds_; }
  const std::string& BufferPath() const { return buffer_; }

  DECLARE_RESPONSE_TABLE(TLinkDialog);

 private:
  // The forum's slot in the forum table by code (ASCII case ignored), kForumCount when none.
  int FindForum() const;
  // Registers the forum in the first free slot (after its join was written).
  void RegisterForum(int slot);
  // The lines a press of 記事取得 appends; "" with `refused` set when the member was told why not.
  std::string ReservationText(int& slot, bool& refused);
  std::string NewReaderFile();
  std::string ReaderTemplate() const;

  TInitial& settings_;
  lists::TFollowedLink link_;
  owl::TListBox list_;
  Message texts_;
  TWindowFactory* factory_;
  TCominit* com_;
  int forumIndex_;
  int instance_;
  int sequence_ = 0;
  std::string buffer_;                    // this window's own buffer, created empty at set-up
  std::vector<std::string> readerFiles_;  // the copies given to the readers
  lists::TLinkFinds finds_;
  std::unique_ptr<TWindowRegist> readers_;
};
