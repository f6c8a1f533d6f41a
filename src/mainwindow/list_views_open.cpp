// Opening what a row of the main list stands for: the list windows and logs in browse mode, the
// configuration dialogs in setup mode; and the two lookups other code asks of the main list.
#include <array>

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

bool BeginsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The fixed areas that open a log of the store by their code.
struct TAreaLog {
  std::string_view code;
  std::string_view file;
  std::string_view title;
  std::string_view kind;
};
constexpr std::array kAreaLogs = {
    TAreaLog{"mail", "mail", "電子メール", "MAIL"},
    TAreaLog{"news", "nifnews", "今週のお知らせ", "NEWS"},
    TAreaLog{"clip", "clip", "クリッピングサービス", "CLIP"},
    TAreaLog{"clip1", "clip1", "クリッピングサービス１", "CLIP"},
    TAreaLog{"clip2", "clip2", "クリッピングサービス２", "CLIP"},
    TAreaLog{"clip3", "clip3", "クリッピングサービス３", "CLIP"},
    TAreaLog{"bill", "bill", "課金情報", "BILL"},
};

}  // namespace

void TMainWindow::OpenListEntry() {
  TInitial& s = *settings_;
  const std::vector<int> rows = mainList_.GetSelIndexes();
  if (rows.empty()) return;
  const int r = rows.front();
  const std::string text = mainList_.GetString(r);

  if (text == kNewTitleRow) {
    if (comSettings_->Online) {
      ShowMessage(messages_->GetText(142), 39, win::MB_OK | win::MB_ICONEXCLAMATION);
    } else if (dosfs::TFile log = dosfs::TFile::Open("newttl.log", "rt"); log) {
      log.Close();
      TWindowRequest request;
      request.kind = TWindowKind::NewTitleList;
      request.templateRef = *MainListVariant(s, 2, true);
      OpenWindow(request);
    } else {
      ShowMessage(messages_->GetText(144), 5, win::MB_OK | win::MB_ICONEXCLAMATION);
    }
    mainList_.SetSel(r, false);
    return;
  }

  if (BeginsWith(text, kGroupHeaderOpen)) {
    PatrolState().GroupFilter = r + 1;
    if (s.libraryView) {
      ShowLibraryList();
    } else {
      ShowForumList();
    }
    return;
  }

  TWaitCursor wait;
  int f = -1;
  for (int i = 0; i < static_cast<int>(kForumCount) && !s.forums[static_cast<std::size_t>(i)].code.empty(); ++i) {
    if (s.forums[static_cast<std::size_t>(i)].listPosition == r) {
      f = i;
      break;
    }
  }
  if (f < 0) {
    // The row belongs to no forum (the list was rebuilt meanwhile): nothing to open.
    mainList_.SetSel(r, false);
    return;
  }
  const TForum& forum = s.forums[static_cast<std::size_t>(f)];
  const std::string code = forum.code;
  const bool topic = logstore::IsTopicForum(s.logpath, code);
  wait.Restore();

  TWindowRequest list;
  list.templateRef = *MainListVariant(s, 4, true);
  list.index = f;
  list.mainList = &mainList_;
  TWindowRequest reader;
  reader.kind = TWindowKind::Reader;
  reader.templateRef = *MainListVariant(s, 25, true);
  reader.area = "EDIT";
  const std::string& logDir = CurrentLogDirectory();

  const TAreaLog* area = nullptr;
  for (const TAreaLog& a : kAreaLogs) {
    if (code == a.code) area = &a;
  }

  if (topic) {
    list.kind = TWindowKind::TopicList;
    OpenWindow(list);
  } else if (area) {
    ViewLog(area->file, area->title, area->kind);
  } else if (code.find("mailid") != std::string::npos) {
    ViewLog(code + ".log", text, "MAIL");
  } else if (code == "bbs") {
    list.kind = TWindowKind::BoardList;
    OpenWindow(list);
  } else if (code == "flash") {
    reader.area = "FLASH";
    reader.title = "フラッシュニュース";
    reader.path = dosfs::Join(logDir, "flash");
    OpenWindow(reader);
  } else if (code == "opening") {
    reader.title = "オープニングメッセージ";
    reader.path = dosfs::Join(logDir, "opening.log");
    OpenWindow(reader);
  } else if (code == "prof") {
    if (s.browser) {
      reader.title = "会員情報";
      reader.path = dosfs::Join(logDir, "prof");
      OpenWindow(reader);
    } else {
      LaunchProgram(s.viewpath, dosfs::Join(s.logpath, "prof"), true);
    }
  } else if (code == "sdl") {
    reader.title = "送信簿";
    reader.path = dosfs::Join(logDir, "sdl.log");
    OpenWindow(reader);
  } else if (forum.title == upkeep::HeadTitle(upkeep::kHomePartyHead, code)) {
    if (s.browser) {
      TWindowRequest log;
      log.kind = TWindowKind::LogList;
      log.templateRef = *MainListVariant(s, 28, true);
      log.index = f;
      log.title = "ホームパーティ";
      log.path = dosfs::Join(dosfs::Join(logDir, "hp"), code);
      log.area = "PARTY";
      OpenWindow(log);
    } else {
      ViewLog("hp/" + code, "ホームパーティ", "PARTY");
    }
  } else {
    list.kind = TWindowKind::RoomList;
    OpenWindow(list);
  }
  mainList_.SetSel(r, false);
}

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
  if (mainList_.GetSelCount() != 1) return;
  const int r = mainList_.GetSelIndexes().front();
  const std::string text = mainList_.GetString(r);
  if (BeginsWith(text, kGroupHeaderOpen)) {
    PatrolState().GroupFilter = r;
    ShowAccessList();
    return;
  }
  {
    TWaitCursor wait;
    mainList_.SetSel(r, false);
  }

  const auto openEntry = [this, &s](int d) {
    // A label that names no entry (the list was rebuilt meanwhile) opens nothing.
    if (d < 0 || d >= static_cast<int>(kForumCount) || s.accessTitles[static_cast<std::size_t>(d)].code.empty()) return;
    const bool forum = BeginsWith(s.accessTitles[static_cast<std::size_t>(d)].label, kForumMark);
    std::optional<owl::TTemplateRef> variant = MainListVariant(s, forum ? 17 : 16, false);
    if (!variant) return;
    TWindowRequest request;
    request.kind = forum ? TWindowKind::ForumPatrolList : TWindowKind::Schedule;
    request.parent = this;
    request.templateRef = *variant;
    request.index = d;
    OpenWindow(request, true);
  };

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
  if (d < static_cast<int>(kForumCount) && s.accessTitles[static_cast<std::size_t>(d)].label.size() < 3) return;
  openEntry(d);
}

int TMainWindow::FindAccessTitleByLabel(std::string_view label) const {
  const TInitial& s = *settings_;
  int i = 0;
  for (; i < static_cast<int>(kForumCount) && !s.accessTitles[static_cast<std::size_t>(i)].code.empty(); ++i) {
    if (s.accessTitles[static_cast<std::size_t>(i)].label == label) return i;
  }
  return i;
}

std::uint16_t TMainWindow::GetTitleLimitStart(int forum, int room) const {
  const TInitial& s = *settings_;
  if (forum < 0 || forum >= static_cast<int>(kForumCount)) return 0;
  const std::string& code = s.forums[static_cast<std::size_t>(forum)].code;
  if (!logstore::IsValidForumCode(code)) return 0;
  dosfs::TFile in = dosfs::TFile::Open(logstore::MenuPath(s.logpath, code), "rt");
  if (!in) return 0;
  const std::string header = messages_->GetText(15);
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
      return view.size() > from ? view.substr(from, length) : std::string_view();
    };
    if (settings::ParseLong(field(0, 2)) != room) continue;
    const long latest = settings::ParseLong(field(5, 5));
    const long unread = settings::ParseLong(field(12, 4));
    if (unread >= s.limit) {
      result = latest - s.limit;
      if (result < 0) result = latest;
    }
  }
  return static_cast<std::uint16_t>(result);
}
