// Opening what a row of the main list stands for: the list windows and logs in browse mode, the
// configuration dialogs in setup mode; and the two lookups other code asks of the main list.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "helpers/line_reader.h"
#include "mainwindow/list_views.h"
#include "mainwindow/main_window.h"
#include "platform/dosfs/dosfs.h"
#include "platform/owl/application.h"
#include "platform/win/message_box.h"
#include "settings/forum_table.h"
#include "store/log_store.h"
#include "settings/settings_values.h"

namespace {

// How an area of the table below opens.
enum class TAreaOpens {
  LogList,         // ViewLog: the log browser's list, or the outside viewer
  Reader,          // the reader on the file in the viewed month
  ReaderOrViewer,  // with the log browser the reader, else the outside viewer on the file in logpath
};

// The fixed areas of the service, by their code: the file of the store they show, the window's
// title and the log list's area or the reader's view.
struct TArea {
  // Compared whole with the forum's code, so "clip" does not catch "clip1".
  std::string_view code;
  // Relative to the log folder; the opener joins it to the viewed month's folder or to `logpath`,
  // depending on `opens`.
  std::string_view file;
  std::string_view title;
  // Handed on as the `area` of the window request.
  std::string_view kind;
  TAreaOpens opens;
};
// Codes should be unique, because FindArea takes the first match. OpenForumEntry comes here only
// after the topic test, so a topic forum with one of these codes would open as a topic list.
constexpr std::array kAreas = {
    TArea{"mail", "mail", "電子メール", "MAIL", TAreaOpens::LogList},
    TArea{"news", "nifnews", "今週のお知らせ", "NEWS", TAreaOpens::LogList},
    TArea{"flash", "flash", "フラッシュニュース", "FLASH", TAreaOpens::Reader},
    TArea{"opening", "opening.log", "オープニングメッセージ", "EDIT", TAreaOpens::Reader},
    TArea{"clip", "clip", "クリッピングサービス", "CLIP", TAreaOpens::LogList},
    TArea{"clip1", "clip1", "クリッピングサービス１", "CLIP", TAreaOpens::LogList},
    TArea{"clip2", "clip2", "クリッピングサービス２", "CLIP", TAreaOpens::LogList},
    TArea{"clip3", "clip3", "クリッピングサービス３", "CLIP", TAreaOpens::LogList},
    TArea{"bill", "bill", "課金情報", "BILL", TAreaOpens::LogList},
    TArea{"prof", "prof", "会員情報", "EDIT", TAreaOpens::ReaderOrViewer},
    TArea{"sdl", "sdl.log", "送信簿", "EDIT", TAreaOpens::Reader},
};

// Null means that the code is no fixed area, and the caller goes on to its later tests. The
// pointer refers to the constant table and stays valid.
const TArea* FindArea(std::string_view code) {
  for (const TArea& a : kAreas)
    if (code == a.code) return &a;
  return nullptr;
}

// The forum slot whose list position is `row`, or -1 (the list was rebuilt meanwhile).
int ForumAtRow(const TInitial& s, int row) {
  // Unlisted forums hold -1, which no row index equals, so they never match.
  for (int i = 0; i < static_cast<int>(kForumCount) && !s.forums[static_cast<std::size_t>(i)].code.empty(); ++i)
    if (s.forums[static_cast<std::size_t>(i)].listPosition == row) return i;
  return -1;
}

}  // namespace

void TMainWindow::OpenListEntry() {
  const std::vector<int> rows = mainList_.GetSelIndexes();
  if (rows.empty()) return;
  // Only the first selected row is opened, even when several are selected.
  const int r = rows.front();
  const std::string text = mainList_.GetString(r);
  // Title row and headers are told by their text before the forum lookup, since they have no slot
  // in the forum table.
  if (text == kNewTitleRow) {
    OpenNewTitleList();
  } else if (std::string_view(text).starts_with(kGroupHeaderOpen)) {
    // Headers start at row 0 in the browse lists, so row 2 selects group 3. The list is then
    // rebuilt with that filter.
    PatrolState().GroupFilter = r + 1;
    if (settings_->libraryView) {
      ShowLibraryList();
    } else {
      ShowForumList();
    }
    return;  // the header row stays selected
  } else if (const int f = ForumAtRow(*settings_, r); f >= 0) {
    OpenForumEntry(f, text);
  }
  // Reached also when the row matched nothing. A selection left behind could come first in
  // GetSelIndexes at the next click and be opened in place of the row just chosen.
  mainList_.SetSel(r, false);
}

void TMainWindow::OpenNewTitleList() {
  if (comSettings_->Online) {
    ShowMessage(messages_->GetText(msg::kTextNewTitlesWhileOnline), msg::kCaptionNewTitles, win::MB_OK | win::MB_ICONEXCLAMATION);
  } else if (dosfs::TFile log = dosfs::TFile::Open("newttl.log", "rt"); log) {
    // The file was opened only to see that it is there; it is closed again before the window is
    // made.
    log.Close();
    TWindowRequest request;
    request.kind = TWindowKind::NewTitleList;
    request.templateRef = *MainListVariant(*settings_, 2, true);
    OpenWindow(request);
  } else {
    ShowMessage(messages_->GetText(msg::kTextNoNewTitles), msg::kCaptionProgram, win::MB_OK | win::MB_ICONEXCLAMATION);
  }
}

void TMainWindow::OpenForumEntry(int f, const std::string& rowText) {
  const TInitial& s = *settings_;
  const TForum& forum = s.forums[static_cast<std::size_t>(f)];
  const std::string& code = forum.code;
  bool topic = false;
  {
    TWaitCursor wait;
    topic = logstore::IsTopicForum(s.logpath, code);
  }
  TWindowRequest list;
  // One request serves the topic, board and room lists below; they differ only in `kind`.
  list.templateRef = *MainListVariant(s, 4, true);
  list.index = f;
  list.mainList = &mainList_;

  // The order of these tests decides: topic forum, fixed area, "mailid" code, "bbs", home party,
  // and the room list for whatever is left. A new special code has to be tested before the last
  // branch.
  if (topic) {
    list.kind = TWindowKind::TopicList;
    OpenWindow(list);
  } else if (const TArea* area = FindArea(code)) {
    if (area->opens == TAreaOpens::LogList) {
      ViewLog(area->file, area->title, area->kind);
    } else if (area->opens == TAreaOpens::ReaderOrViewer && !s.browser) {
      LaunchProgram(s.viewpath, dosfs::Join(s.logpath, area->file), true);
    } else {
      OpenReader(area->title, area->file, area->kind);
    }
  } else if (code.find("mailid") != std::string::npos) {
    // Any code that contains "mailid" lands here, not just an equal one. The log's name is the
    // code plus ".log" and the window takes the row text as its title.
    ViewLog(code + ".log", rowText, "MAIL");
  } else if (code == "bbs") {
    list.kind = TWindowKind::BoardList;
    OpenWindow(list);
  } else if (forum.title == upkeep::HeadTitle(upkeep::kHomePartyHead, code)) {
    // A home party is known by its title, which must equal the one HeadTitle builds for this code;
    // if it differs, the row opens as a room list.
    OpenHomeParty(f);
  } else {
    list.kind = TWindowKind::RoomList;
    OpenWindow(list);
  }
}

// The path is built from CurrentLogDirectory, so the reader shows the month being viewed. `view`
// travels as the request's `area`.
void TMainWindow::OpenReader(std::string_view title, std::string_view file, std::string_view view) {
  TWindowRequest reader;
  reader.kind = TWindowKind::Reader;
  reader.templateRef = *MainListVariant(*settings_, 25, true);
  reader.title = std::string(title);
  reader.path = dosfs::Join(CurrentLogDirectory(), file);
  reader.area = std::string(view);
  OpenWindow(reader);
}

void TMainWindow::OpenHomeParty(int f) {
  const TInitial& s = *settings_;
  const std::string& code = s.forums[static_cast<std::size_t>(f)].code;
  if (!s.browser) {
    // Without the log browser ViewLog starts the outside viewer, which gets only the path; title
    // and kind go unused there.
    ViewLog("hp/" + code, "ホームパーティ", "PARTY");
    return;
  }
  TWindowRequest log;
  log.kind = TWindowKind::LogList;
  log.templateRef = *MainListVariant(s, 28, true);
  // The forum's slot is passed here, whereas ViewLog passes 0. That is why the log list is
  // requested directly and not through ViewLog.
  log.index = f;
  log.title = "ホームパーティ";
  log.path = dosfs::Join(dosfs::Join(CurrentLogDirectory(), "hp"), code);
  log.area = "PARTY";
  OpenWindow(log);
}

// Both ways show the file from the viewed month's folder. The `browser` flag alone decides between
// the program's own log list and the program in `viewpath`.
void TMainWindow::ViewLog(std::string_view fileName, std::string_view title, std::string_view kind) {
  const TInitial& s = *settings_;
  const std::string path = dosfs::Join(CurrentLogDirectory(), fileName);
  if (s.browser) {
    TWindowRequest log;
    log.kind = TWindowKind::LogList;
    log.templateRef = *MainListVariant(s, 28, true);
    log.index = 0;
    log.title = std::string(title);
    log.path = path;
    log.area = std::string(kind);
    OpenWindow(log);
  } else {
    LaunchProgram(s.viewpath, path, true);
  }
}

void TMainWindow::OpenSetupEntry() {
  const TInitial& s = *settings_;
  // With no row or several rows selected nothing opens.
  if (mainList_.GetSelCount() != 1) return;
  const int r = mainList_.GetSelIndexes().front();
  const std::string text = mainList_.GetString(r);
  if (std::string_view(text).starts_with(kGroupHeaderOpen)) {
    // Row 0 is the new-forum row, so the first header is row 1 and means group 1; the browse lists
    // add one instead.
    PatrolState().GroupFilter = r;
    ShowAccessList();
    return;
  }
  {
    TWaitCursor wait;
    mainList_.SetSel(r, false);
  }

  // Takes the result of FindAccessTitleByLabel as it is. A miss arrives as the first empty slot or
  // as kForumCount, so the range is tested before the slot is read.
  const auto openEntry = [this, &s](int d) {
    // A label that names no entry (the list was rebuilt meanwhile) opens nothing.
    if (d < 0 || d >= static_cast<int>(kForumCount) || s.accessTitles[static_cast<std::size_t>(d)].code.empty()) return;
    // The leading mark in the label, not the code, decides between the forum's patrol list and the
    // schedule dialog.
    const bool forum = std::string_view(s.accessTitles[static_cast<std::size_t>(d)].label).starts_with(kForumMark);
    std::optional<owl::TTemplateRef> variant = MainListVariant(s, forum ? 17 : 16, false);
    // A size class other than 10, 12 or 14 has no template for these dialogs, so nothing opens.
    if (!variant) return;
    TWindowRequest request;
    request.kind = forum ? TWindowKind::ForumPatrolList : TWindowKind::Schedule;
    request.parent = this;
    request.templateRef = *variant;
    request.index = d;
    OpenWindow(request, true);
  };

  // Course 5 is the full setup list, the only one with the new-forum row on top. In the lists of
  // courses 1 to 4 row 0 is an ordinary entry.
  if (PatrolState().Course == 5) {
    if (r == 0) {
      std::optional<owl::TTemplateRef> variant = MainListVariant(s, 18, false);
      if (!variant) return;
      TWindowRequest request;
      request.kind = TWindowKind::NewForum;
      request.parent = this;
      request.templateRef = *variant;
      request.index = 0;
      OpenWindow(request, true);
      return;
    }
    openEntry(FindAccessTitleByLabel(text));
    return;
  }
  const int d = FindAccessTitleByLabel(text);
  // The range test comes first because a miss in a full table gives kForumCount. Labels under
  // three bytes, an empty one included, open nothing.
  if (d < static_cast<int>(kForumCount) && s.accessTitles[static_cast<std::size_t>(d)].label.size() < 3) return;
  openEntry(d);
}

// Returns the number of used entries when nothing matches, not -1, so callers must check the slot.
// Of equal labels the first wins.
int TMainWindow::FindAccessTitleByLabel(std::string_view label) const {
  const TInitial& s = *settings_;
  int i = 0;
  for (; i < static_cast<int>(kForumCount) && !s.accessTitles[static_cast<std::size_t>(i)].code.empty(); ++i) {
    if (s.accessTitles[static_cast<std::size_t>(i)].label == label) return i;
  }
  return i;
}

// Gives the number from which a room's titles are limited, or 0 for no limit. With latest 1250,
// unread 120 and limit 100 the result is 1150; with unread 80 it is 0.
std::uint16_t TMainWindow::GetTitleLimitStart(int forum, int room) const {
  const TInitial& s = *settings_;
  if (forum < 0 || forum >= static_cast<int>(kForumCount)) return 0;
  const std::string& code = s.forums[static_cast<std::size_t>(forum)].code;
  if (!logstore::IsValidForumCode(code)) return 0;
  dosfs::TFile in = dosfs::TFile::Open(logstore::MenuPath(s.logpath, code), "rt");
  if (!in) return 0;
  const std::string header = messages_->GetText(msg::kTextRoomListHeader);
  std::string line;
  bool inList = false;
  long result = 0;
  while (ReadLine(in, line)) {
    if (line == header) {
      // A later copy of the room list replaces what an earlier one gave.
      inList = true;
      result = 0;
      continue;
    }
    if (!inList) continue;
    const std::string_view view(line);
    const auto field = [&view](std::size_t from, std::size_t length) {
      // Columns past the end of a short line give an empty field, as substr would throw there.
      return view.size() > from ? view.substr(from, length) : std::string_view();
    };
    // A row holds the room number in columns 1-2, the latest number in 6-10 and the unread count
    // in 13-16.
    if (settings::ParseLong(field(0, 2)) != room) continue;
    const long latest = settings::ParseLong(field(5, 5));
    const long unread = settings::ParseLong(field(12, 4));
    if (unread >= s.limit) {
      result = latest - s.limit;
      // When fewer messages exist than the limit, the difference is negative and the latest number
      // is used: latest 60 with limit 100 gives 60, not -40.
      if (result < 0) result = latest;
    }
  }
  return static_cast<std::uint16_t>(result);
}
