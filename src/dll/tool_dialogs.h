// The library's smaller tools of the main menu: forum groups, the outside script of a patrol, the
// macro chooser, bookmarks into the link file, the call record's totals and the about box.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "dll/library_dialog.h"

class TCominit;

// Forum groups (template 77): the group names and which forums belong to which group.
class TForumGrpDialog : public TLibraryDialog {
 public:
  TForumGrpDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TForumGrpDialog);

 private:
  void Fill();
  void EvPickGroup();
  void CmRename();
  void CmAssign();
  void CmRemove();
  void CmOk();

  std::array<std::string, 30> groups_;
  std::array<std::int16_t, 300> forumGroups_{};
};

// The outside script of the patrol file (template 35): script.dat's script and label, scriptflag
// and scriptend.
class TScriptDialog : public TLibraryDialog {
 public:
  TScriptDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TScriptDialog);

 private:
  void EvPickScript();
  void CmEdit();
  void CmOk();
};

// The macro chooser (template 83): the macro files (*.mac) of the MOK directory. OK puts the chosen
// file's path into `path` and the setup step result 1; cancelling leaves `path` empty and the
// result 2.
class TMacroListDialog : public TLibraryDialog {
 public:
  TMacroListDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com, std::string& path);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TMacroListDialog);

 private:
  void CmEdit();
  void CmOk();
  void CmCancel();
  std::string& path_;
};

// Links of the bookmark file (`bookmark`, as a web browser keeps it: <A HREF="...">title</A>), the
// chosen ones written into the link file for the next post (template 71).
struct TBookmark {
  std::string title;
  std::string url;
  friend bool operator==(const TBookmark&, const TBookmark&) = default;
};
std::vector<TBookmark> ReadBookmarks(std::string_view bytes);

class TBookMarkDialog : public TLibraryDialog {
 public:
  TBookMarkDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
  DECLARE_RESPONSE_TABLE(TBookMarkDialog);

 private:
  void CmOk();
  std::vector<TBookmark> marks_;
};

// Connection time of the call record, by month (template 74). A record line holds a date
// (YYYY/MM/DD or YY/MM/DD) and two times HH:MM[:SS], the start and the end of one session.
struct TCallMonth {
  int year = 0;
  int month = 0;
  int sessions = 0;
  long seconds = 0;
  friend bool operator==(const TCallMonth&, const TCallMonth&) = default;
};
std::vector<TCallMonth> SumCallRecord(std::string_view bytes);
// "1時間05分20秒"
std::string DurationText(long seconds);

class TPhoneLogDialog : public TLibraryDialog {
 public:
  TPhoneLogDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
  // The call record of the engine in use: the built-in engine's in the current directory, the
  // outside terminal's in its folder.
  static std::string CallRecordPath(const TInitial& settings);
  DECLARE_RESPONSE_TABLE(TPhoneLogDialog);
};

// The about box (DIALOG_6 family).
class TAboutDialog : public TLibraryDialog {
 public:
  TAboutDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings);
  void SetupWindow() override;
};
