// TAccessDialog: what a course patrol fetches in one forum (the title rooms, the rooms read in bulk,
// the libraries whose lists are fetched), library fetching off, a withdrawal reserved in the MOK
// file, first-post templates for chosen rooms, and the forum's schedule and room periods.
#pragma once

#include <array>

#include "dll/message_text.h"
#include "dll/mok_dialog.h"
#include "settings/forum.h"

class TCominit;
class TWindowFactory;

class TAccessDialog : public TMokDialog {
 public:
  enum class TMode { Titles, Bodies, Libraries, FirstPost };

  // Modal. `row` is the main list's row in setup mode, the forum's access-title entry. `factory`
  // and `com` (either may be null: 巡回間隔 then opens nothing) open the forum's schedule dialog.
  TAccessDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings, int row,
                TWindowFactory* factory = nullptr, TCominit* com = nullptr);

  void SetupWindow() override;
  void EvTitles();
  void EvBodies();
  void EvLibraries();
  void EvFirstPost();
  void CmSelectAll();
  void CmSchedule();
  void CmRoomPeriods();
  // 設定: the sets into the forum's record (registering the forum when it has none), the
  // withdrawal, the settings saved, the first posts; then the dialog closes.
  void CmStore();

  TMode Mode() const { return mode_; }

  DECLARE_RESPONSE_TABLE(TAccessDialog);

 private:
  // The set of the current mode (none in first-post mode).
  TRoomSet* ModeSet();
  // The selection into the current mode's set.
  void StoreSelection();
  void Switch(TMode mode);
  void FillRooms();
  void FillLibraries();
  void SelectSet(const TRoomSet& set);
  // The forum's record, or null.
  TForum* Record();
  void WriteFirstPosts();

  Message texts_;
  int row_;
  std::string code_;   // the entry's code
  std::string label_;  // the entry's label
  TWindowFactory* factory_;
  TCominit* com_;
  TRoomSet titleRooms_{};
  TRoomSet libRooms_{};
  TRoomSet bodyRooms_{};
  TMode mode_ = TMode::Titles;
  bool skipStore_ = false;  // the first-post selection is no room set
};
