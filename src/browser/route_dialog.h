// TBroRootDialog, the route search: the route of the reader's message back to its thread's root,
// also through the month folders, from which the member opens readers on route lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "browser/route_search.h"
#include "browser/title_file_names.h"
#include "browser/window_opener.h"
#include "dll/message_text.h"
#include "dll/mok_dialog.h"
#include "dll/window_list.h"

// What the reader gives its route search.
struct TRouteArgs {
  int forumIndex = 0;
  TRoomPath roomPath{};
  std::uint32_t start = 0;  // the message the reader shows
  std::string area;
};

class TBroRootDialog : public TMokDialog {
 public:
  // Modeless child of the reader; `opener` goes on to the readers it opens.
  TBroRootDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, TRouteArgs args,
                 TWindowOpener opener = {});
  ~TBroRootDialog() override;

  // Finds the route (once).
  void SetupWindow() override;
  // Its readers have gone before it; the reader files it made are removed.
  void CleanupWindow() override;

  // The reader file the next view writes.
  const std::string& ReaderFile() const { return readerFile_; }

  DECLARE_RESPONSE_TABLE(TBroRootDialog);

 private:
  void BuildRoute();
  void ViewRoute();
  void SelectAll();
  void DeselectAll();
  void FollowCaret();
  // The current log tree, then the month folders newest first.
  std::vector<std::string> Trees() const;
  TRouteRoom Room() const;

  TInitial& settings_;
  TRouteArgs args_;
  TWindowOpener opener_;
  Message texts_;
  TWindowRegist children_;  // the readers opened from here
  int instance_ = 0;
  int sequence_ = 0;
  std::string readerFile_;
  std::vector<std::string> madeFiles_;
  int lastSelection_ = 0;
};
