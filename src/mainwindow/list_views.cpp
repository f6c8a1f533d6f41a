// The main list's views: updated, unread, patrolled, all forums, libraries, newest, forum groups,
// courses and the access list.
#include "mainwindow/list_views.h"

#include <cstdio>

#include "helpers/line_reader.h"
#include "mainwindow/main_window.h"
#include "platform/dosfs/dosfs.h"
#include "platform/owl/application.h"
#include "platform/win/message_box.h"
#include "resources/main_window_template.h"
#include "resources/template_registry.h"
#include "settings/forum_table.h"
#include "store/log_store.h"
#include "store/forum_table_upkeep.h"

namespace {

// Only the first "%s" is replaced and the inserted text is not scanned again, so a percent sign in
// a group name stays literal. A format without the mark comes back unchanged.
std::string Format(const char* format, std::string_view a) {
  std::string out(format);
  const std::size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, a);
  return out;
}

// The used part of the forum table: slots before the first empty code.
int UsedForums(const TInitial& s) {
  // The result equals kForumCount when no slot is empty; callers test for exactly that value to
  // report a full table.
  int n = 0;
  while (n < static_cast<int>(kForumCount) && !s.forums[static_cast<std::size_t>(n)].code.empty()) ++n;
  return n;
}

// The same rule for the access titles: an entry behind an empty code is not reached, so the used
// slots must stay contiguous.
int UsedAccessTitles(const TInitial& s) {
  int n = 0;
  while (n < static_cast<int>(kForumCount) && !s.accessTitles[static_cast<std::size_t>(n)].code.empty()) ++n;
  return n;
}

// Covers the unused slots as well. A position left over from the previous list would let
// ForumAtRow match a row that now shows something else, so a refill of the list has to start with
// this.
void ClearListPositions(TInitial& s) {
  for (TForum& f : s.forums) f.listPosition = -1;
}

}  // namespace

// With `anyClass` set a value comes back for each size class, which is why the list windows
// dereference the result unchecked; the setup dialogs must test it. Family 4 at size 14 gives
// DIALOG_204, at size 10 DIALOG_104 or DIALOG_304.
std::optional<owl::TTemplateRef> MainListVariant(const TInitial& settings, int family, bool anyClass) {
  const auto name = [](int n) { return owl::TTemplateRef("DIALOG_" + std::to_string(n)); };
  switch (settings.dialogSize) {
    case 10: return name((res::HasSmallScreenVariant(family) && settings.setnote ? 300 : 100) + family);
    case 12: return name(family);
    case 14: return name(200 + family);
    default: return anyClass ? std::optional<owl::TTemplateRef>(name(family)) : std::nullopt;
  }
}

// The reference points into the settings, so it follows later changes there and must not be kept
// beyond them.
const std::string& TMainWindow::CurrentLogDirectory() const {
  return settings_->curLogPath.empty() ? settings_->logpath : settings_->curLogPath;
}

// Groups count from 1, so group 3 reads slot 2. Group 0, which stands for no filter, and numbers
// past the table give an empty name.
std::string TMainWindow::GroupName(int group) const {
  if (group < 1 || group > static_cast<int>(kForumGroupCount)) return std::string();
  return settings_->forumGroups[static_cast<std::size_t>(group - 1)];
}

// Stops at the first empty name so that header rows and group numbers run in step. The openers
// compute the group from the row index, so no other row may be put between the headers.
void TMainWindow::AddGroupHeaders() {
  for (const std::string& name : settings_->forumGroups) {
    if (name.empty()) break;
    mainList_.AddString(std::string(kGroupHeaderOpen) + name + "】");
  }
}

void TMainWindow::ShowUpdatedList() {
  TInitial& s = *settings_;
  if (!CheckLogFolder()) {
    // The forum table stays as it is: rebuilt from a missing folder it would be empty, and saved so.
    s.libraryView = false;
    if (s.listflag) {
      ShowNewestList();
    } else {
      ShowForumList();
    }
    return;
  }
  {
    TWaitCursor wait;
    s.libraryView = false;
    if (!s.browsekeep) s.viewer = false;
    // False means that the table filled up. The list is still drawn and the settings saved with
    // what fitted, and the message comes after both.
    const bool complete = upkeep::GetForum(s);
    if (s.listflag) {
      ShowNewestList();
    } else {
      ShowForumList();
    }
    // Saved after the list is filled, because ShowNewestList may change `newsdate`.
    s.Save();
    if (!complete) win::MessageBox(upkeep::kTableFullText, upkeep::kTableFullCaption, win::MB_OK | win::MB_ICONSTOP);
  }
  // Set last, since ShowForumList writes a status of its own that would otherwise remain.
  SetStatus("閲覧モード　リスト更新完了");
}

// The one browse list that switches `viewer` on; the others switch it off, and `browsekeep` stops
// both. The group filter plays no part here.
void TMainWindow::ShowUnreadList() {
  TInitial& s = *settings_;
  SetStatus("閲覧モード　最新未読リスト");
  TWaitCursor wait;
  s.libraryView = false;
  s.listflag = true;
  if (!s.browsekeep) s.viewer = true;
  ClearListPositions(s);
  mainList_.ClearList();
  const int used = UsedForums(s);
  for (int i = 0; i < used; ++i) {
    if (upkeep::CheckMesTimeStamp(s, i)) {
      TForum& f = s.forums[static_cast<std::size_t>(i)];
      // The row index that AddString returns is the link from a click back to this slot, see
      // ForumAtRow.
      f.listPosition = static_cast<std::int16_t>(mainList_.AddString(f.title));
    }
  }
  if (used == static_cast<int>(kForumCount)) ShowMessage(messages_->GetError(msg::kErrorForumTableFull), msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
}

void TMainWindow::ShowPatrolledList() {
  TInitial& s = *settings_;
  std::string status = "閲覧モード　巡回済フォーラムリスト";
  if (s.idsel == 0 || s.idsel == 1) {
    const char* name = s.idsel == 0 ? "logout1.log" : "logout2.log";
    dosfs::TFile in = dosfs::TFile::Open(dosfs::Join(s.logpath, name), "rt");
    if (in) {
      std::string line;
      ReadLine(in, line);
      // Characters 24-31 are the date, the rest from character 36 the time of the last logout.
      const std::string_view view(line);
      // Column 24 is offset 23. The size tests keep substr from starting past the end, which would
      // throw; a line of 30 characters gives 7 characters of date and an empty rest.
      const std::string_view date = view.size() > 23 ? view.substr(23, 8) : std::string_view();
      const std::string_view rest = view.size() > 35 ? view.substr(35) : std::string_view();
      status = "閲覧モード　巡回日時　" + std::string(date) + " " + std::string(rest);
    }
  }
  SetStatus(status);
  TWaitCursor wait;
  s.libraryView = false;
  s.listflag = true;
  if (!s.browsekeep) s.viewer = false;
  // ShowNewestList sets no status, so the text written above stays visible.
  ShowNewestList();
}

// The group filter is kept: while a group is chosen ShowForumList still shows only that group,
// until CmTop resets the filter.
void TMainWindow::ShowAllForums() {
  TInitial& s = *settings_;
  TWaitCursor wait;
  s.libraryView = false;
  s.listflag = false;
  if (!s.browsekeep) s.viewer = false;
  ShowForumList();
}

void TMainWindow::ShowLibraryList() {
  TInitial& s = *settings_;
  s.libraryView = true;
  s.listflag = false;
  if (!s.browsekeep) s.viewer = false;
  mainList_.ClearList();
  const int group = PatrolState().GroupFilter;
  // `newlib` overrides the group filter, here and in the loop below. Headers appear only in the
  // unfiltered full list, followed by the forums whose group is 0.
  if (group == 0 || s.newlib) {
    SetStatus(s.newlib ? "閲覧モード　ライブラリリスト（最新のみ）" : "閲覧モード　全ライブラリリスト");
    if (!s.newlib) AddGroupHeaders();
  } else {
    SetStatus(Format("閲覧モード　ﾗｲﾌﾞﾗﾘ：%s", GroupName(group)));
  }
  ClearListPositions(s);
  TWaitCursor wait;
  const int used = UsedForums(s);
  for (int i = 0; i < used; ++i) {
    TForum& f = s.forums[static_cast<std::size_t>(i)];
    if (!s.newlib && f.forumGroup != group) continue;
    // The code becomes part of a folder and file name in the next line, so it is checked first.
    if (!logstore::IsValidForumCode(f.code)) continue;
    if (dosfs::List(logstore::ForumFolder(s.logpath, f.code), f.code + ".l??").empty()) continue;
    if (s.newlib && !upkeep::CheckLibTimeStamp(s, i)) continue;
    f.listPosition = static_cast<std::int16_t>(mainList_.AddString(f.title));
  }
  if (used == static_cast<int>(kForumCount)) ShowMessage(messages_->GetError(msg::kErrorForumTableFull), msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
}

void TMainWindow::ShowNewestList() {
  TInitial& s = *settings_;
  const win::TClock fallback;
  const win::TClock& clock = App() ? App()->Clock() : fallback;
  const std::uint32_t today = TInitial::DayNumber(clock.Now());
  // Days since the last Thursday, when the weekly news comes out.
  const int sinceThursday = (clock.LocalNow().tm_wday + 3) % 7;

  ClearListPositions(s);
  mainList_.ClearList();
  // When present this is row 0 and the forums start at row 1, so positions come from AddString and
  // not from a counter. The name is relative to the current directory.
  if (s.terminal && dosfs::TFile::Open("newttl.log", "rt")) mainList_.AddString(kNewTitleRow);
  const int used = UsedForums(s);
  for (int i = 0; i < used; ++i) {
    TForum& f = s.forums[static_cast<std::size_t>(i)];
    if (!upkeep::CheckTimeStamp(s, i)) continue;
    // A skipped forum keeps position -1 and cannot be opened from this list.
    if (s.scantitle && std::string_view(f.title).starts_with(kForumMark)) continue;  // the title agent lists these
    f.listPosition = static_cast<std::int16_t>(mainList_.AddString(f.title));
    // Sunday is weekday 0 and gives (0 + 3) % 7 = 3, so the date stored is three days back; on a
    // Thursday the distance is 0.
    if (f.code == "news") s.newsdate = today - static_cast<std::uint32_t>(sinceThursday);
  }
}

void TMainWindow::ShowForumList() {
  TInitial& s = *settings_;
  mainList_.ClearList();
  const int group = PatrolState().GroupFilter;
  if (group != 0) {
    SetStatus(Format("閲覧モード　%s", GroupName(group)));
  } else {
    SetStatus("閲覧モード　全フォーラムリスト");
    AddGroupHeaders();
  }
  ClearListPositions(s);
  const int used = UsedForums(s);
  for (int i = 0; i < used; ++i) {
    TForum& f = s.forums[static_cast<std::size_t>(i)];
    // With filter 0 this picks the forums that belong to no group; the others are reached through
    // their header rows.
    if (f.forumGroup == group) f.listPosition = static_cast<std::int16_t>(mainList_.AddString(f.title));
  }
}

void TMainWindow::ShowCourseList(int course) {
  const TInitial& s = *settings_;
  // Courses are stored from slot 0, so course 4 reads slot 3. Another number leaves list and
  // status untouched.
  if (course < 1 || course > 4) return;
  char status[64];
  std::snprintf(status, sizeof status, InSetupMode() ? "設定モード　選択コース%d" : "巡回モード　選択コース%d", course);
  SetStatus(status);
  mainList_.ClearList();
  const int used = UsedAccessTitles(s);
  // Rows follow the order of the course, not that of the access table. A code without an access
  // title adds no row.
  for (const std::string& code : s.accessList.courses[static_cast<std::size_t>(course - 1)]) {
    if (code.empty()) break;
    for (int i = 0; i < used; ++i) {
      const TAccessTitle& entry = s.accessTitles[static_cast<std::size_t>(i)];
      if (entry.code != code) continue;
      if (!(InSetupMode() && entry.code == "sdl")) mainList_.AddString(entry.label);
      break;
    }
  }
}

void TMainWindow::ShowAccessList() {
  const TInitial& s = *settings_;
  const bool setup = InSetupMode();
  const int group = PatrolState().GroupFilter;
  mainList_.ClearList();
  if (setup) {
    // This has to be row 0: OpenSetupEntry recognizes it by its index and, with the headers right
    // behind it, takes header row r as group r.
    mainList_.AddString(kNewForumRow);
    if (group != 0) {
      SetStatus(Format("設定モード　%s", GroupName(group)));
    } else {
      AddGroupHeaders();
      SetStatus("設定モード　全フォーラムリスト");
    }
  } else {
    SetStatus("巡回モード　全リスト");
  }
  const int used = UsedAccessTitles(s);
  for (int i = 0; i < used; ++i) {
    const TAccessTitle& entry = s.accessTitles[static_cast<std::size_t>(i)];
    // Patrol mode lists each used title whatever the group filter says; only setup mode filters by
    // group and leaves out "sdl".
    if (!setup || (entry.group == group && entry.code != "sdl")) mainList_.AddString(entry.label);
  }
}
