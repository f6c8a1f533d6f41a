// GetForum: rebuilds the forum table from the files under logpath, classifying each forum menu file
// and moving a forum whose service code changed.
#include "store/forum_table_upkeep.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "helpers/line_reader.h"
#include "platform/dosfs/file.h"
#include "platform/text/cp932.h"
#include "settings/forum_table.h"
#include "settings/initial.h"
#include "settings/settings_values.h"
#include "store/forum_files_move.h"
#include "store/forum_menu_marks.h"
#include "store/forum_rename.h"
#include "store/log_store.h"

namespace {

enum class TKind { None, Forum, Patio, Topic, Board };

struct TMenu {
  TKind kind = TKind::None;
  std::string titleLine;  // forums only
};

// Classifies a forum menu file from line 2 on (line 1 is never examined). Example:
//   *GO FABC
//   ＡＢＣフォーラム                        FABC      <- title line
//    1.お知らせ   2.掲示板   3.電子会議              <- marks a forum
// A line "番号　発言 ..." before any forum mark marks a home patio. `line` holds line 2.
TMenu Classify(dosfs::TFile& in, std::string line, const std::string& code) {
  TMenu menu;
  std::string previous = code;  // the title line of line 2 is the code itself
  do {
    if (logstore::IsForumMarkLine(line)) {
      menu.kind = TKind::Forum;
      menu.titleLine = previous;
      return menu;
    }
    if (logstore::IsPatioMarkLine(line)) {
      menu.kind = TKind::Patio;
      return menu;
    }
    previous = line;
  } while (ReadLine(in, line) != 0);
  return menu;
}

std::optional<dosfs::DosDateTime> StampOf(const std::string& path) { return dosfs::GetDateTime(path); }

void SetFrmStamp(TForum& f, std::optional<dosfs::DosDateTime> stamp) {
  if (!stamp) return;
  f.frmDate = logstore::StampText(stamp->date);
  f.frmTime = logstore::StampText(stamp->time);
}

class TRebuild {
 public:
  explicit TRebuild(TInitial& ini) : ini_(ini) {}

  bool Run();

 private:
  // Slot of the code (taking a free slot for a new one); -1 when the table is full.
  int Slot(std::string_view code);
  void FixedArea(std::string_view code, std::string_view file, std::string title);
  void HomeParties();
  bool MenuFiles();
  void MenuFile(const dosfs::DirEntry& entry);
  // The kind of the menu file at `path` (with the title line of a forum); None when it has fewer than
  // two lines or no mark.
  TMenu ReadMenu(const std::string& path, const std::string& code) const;
  // Sets a forum's title from its title line and moves it when the service shows another code.
  void TakeForumTitle(TForum& f, const std::string& code, const std::string& titleLine);
  // Moves the forum's files from `code` to `word`; false (nothing changed) when any step fails.
  bool Move(const std::string& code, const std::string& word);
  void DropUnseen();
  // Stamp of <code>.lib from one listing of the root (a lookup per forum would list it each time).
  std::optional<dosfs::DosDateTime> LibStamp(const std::string& code) const;
  void RenameSettings(const std::string& from, const std::string& to);

  TInitial& ini_;
  std::array<bool, kForumCount> seen_{};
  std::vector<std::string> topics_;
  upkeep::TMoves moves_;
  std::map<std::string, dosfs::DosDateTime> libStamps_;  // upper-case name -> stamp
};

std::optional<dosfs::DosDateTime> TRebuild::LibStamp(const std::string& code) const {
  const auto it = libStamps_.find(cp932::ToUpperAscii(code + ".lib"));
  if (it == libStamps_.end()) return std::nullopt;
  return it->second;
}

int TRebuild::Slot(std::string_view code) {
  const int slot = ini_.ScanForum(code);
  if (slot >= static_cast<int>(kForumCount)) return -1;
  TForum& f = ini_.forums[static_cast<std::size_t>(slot)];
  if (f.code.empty()) f.code = std::string(code);
  return slot;
}

void TRebuild::FixedArea(std::string_view code, std::string_view file, std::string title) {
  const std::string path = dosfs::Join(ini_.logpath, file);
  const std::optional<dosfs::DosDateTime> stamp = StampOf(path);
  if (!stamp || dosfs::IsDirectory(path)) return;
  const int slot = Slot(code);
  if (slot < 0) return;
  TForum& f = ini_.forums[static_cast<std::size_t>(slot)];
  seen_[static_cast<std::size_t>(slot)] = true;
  f.title = settings::Limit(title, kForumTitleMax);
  SetFrmStamp(f, stamp);
}

void TRebuild::HomeParties() {
  const std::string dir = dosfs::Join(ini_.logpath, "hp");
  for (const dosfs::DirEntry& e : dosfs::List(dir, "*")) {
    if (e.isDirectory || e.name.find('.') != std::string::npos || !logstore::IsValidForumCode(e.name)) continue;
    const int slot = Slot(e.name);
    if (slot < 0) continue;
    TForum& f = ini_.forums[static_cast<std::size_t>(slot)];
    seen_[static_cast<std::size_t>(slot)] = true;
    f.title = upkeep::HeadTitle(upkeep::kHomePartyHead, e.name);
    SetFrmStamp(f, e.stamp);
  }
}

void TRebuild::RenameSettings(const std::string& from, const std::string& to) {
  moves_.emplace_back(from, to);
  upkeep::MoveForumReferences(ini_, from, to);
}

bool TRebuild::Move(const std::string& code, const std::string& word) {
  return logstore::MoveForumFiles(ini_.logpath, code, word).status == logstore::TForumMoveStatus::Moved;
}

TMenu TRebuild::ReadMenu(const std::string& path, const std::string& code) const {
  dosfs::TFile in = dosfs::TFile::Open(path, "rt");
  std::string line;
  if (!in || ReadLine(in, line) == 0 || ReadLine(in, line) == 0) return {};  // fewer than two lines
  if (std::find(topics_.begin(), topics_.end(), code) != topics_.end()) return {TKind::Topic, {}};
  if (code == "BBS" || code == "bbs") return {TKind::Board, {}};
  return Classify(in, std::move(line), code);
}

// "ＸＸフォーラム (FXX)      FNEWCODE": the name cut or padded to 46 bytes, then the service's code,
// to which the forum moves when that code differs from its own.
void TRebuild::TakeForumTitle(TForum& f, const std::string& code, const std::string& titleLine) {
  const std::size_t blank = titleLine.rfind(' ');
  if (blank == std::string::npos) {
    f.title = settings::Limit(std::string(upkeep::kTitleHeadWidth, ' ') + titleLine, kForumTitleMax);
    return;
  }
  const std::string word = titleLine.substr(blank + 1);
  std::string head = settings::Limit(std::string_view(titleLine).substr(0, blank), upkeep::kTitleHeadWidth);
  head.append(upkeep::kTitleHeadWidth - head.size(), ' ');
  f.title = settings::Limit(head + word, kForumTitleMax);
  if (word == code || !logstore::IsValidForumCode(word)) return;
  // A code the table already holds stays with its own record.
  const bool taken = ini_.ScanForum(word) < ini_.MaxForum();
  if (!taken && Move(code, word)) {
    f.code = word;
    RenameSettings(code, word);
  }
}

void TRebuild::MenuFile(const dosfs::DirEntry& entry) {
  if (entry.isDirectory || entry.name.size() <= 4) return;
  const std::string code = entry.name.substr(0, entry.name.size() - 4);
  if (!logstore::IsValidForumCode(code)) return;  // a name that cannot be a forum: leave it alone
  const TMenu menu = ReadMenu(dosfs::Join(ini_.logpath, entry.name), code);
  if (menu.kind == TKind::None) return;

  const std::optional<dosfs::DosDateTime> libStamp = LibStamp(code);  // before a move renames it
  const int slot = Slot(menu.kind == TKind::Board ? "bbs" : code);
  if (slot < 0) return;
  TForum& f = ini_.forums[static_cast<std::size_t>(slot)];
  switch (menu.kind) {
    case TKind::Board: f.title = "掲示板"; break;
    case TKind::Patio: f.title = upkeep::HeadTitle(upkeep::kPatioHead, code); break;
    case TKind::Topic: f.title = upkeep::HeadTitle(upkeep::kTopicHead, code); break;
    case TKind::Forum: TakeForumTitle(f, code, menu.titleLine); break;
    case TKind::None: break;
  }
  seen_[static_cast<std::size_t>(slot)] = true;
  SetFrmStamp(f, entry.stamp);
  if (libStamp) {
    f.libDate = logstore::StampText(libStamp->date);
    f.libTime = logstore::StampText(libStamp->time);
  }
}

bool TRebuild::MenuFiles() {
  for (const dosfs::DirEntry& e : dosfs::List(ini_.logpath, "*.lib"))
    if (!e.isDirectory) libStamps_.emplace(cp932::ToUpperAscii(e.name), e.stamp);
  for (const dosfs::DirEntry& e : dosfs::List(ini_.logpath, "*.frm")) {
    MenuFile(e);
    if (ini_.MaxForum() > 299) return false;
  }
  return true;
}

void TRebuild::DropUnseen() {
  for (int i = ini_.MaxForum() - 1; i >= 0; --i) {
    if (seen_[static_cast<std::size_t>(i)]) continue;
    for (std::size_t j = static_cast<std::size_t>(i); j + 1 < kForumCount; ++j) {
      ini_.forums[j] = std::move(ini_.forums[j + 1]);
      seen_[j] = seen_[j + 1];
    }
    ini_.forums[kForumCount - 1] = TForum{};
    ini_.forums[kForumCount - 1].code.clear();
    seen_[kForumCount - 1] = false;
  }
}

bool TRebuild::Run() {
  for (TForum& f : ini_.forums) {
    TForum fresh;
    fresh.code = std::move(f.code);
    fresh.bulkRead = f.bulkRead;
    fresh.libraryOn = f.libraryOn;
    f = std::move(fresh);
  }

  FixedArea("mail", "mail", std::string(upkeep::FixedTitle("mail")));
  for (const dosfs::DirEntry& e : dosfs::List(ini_.logpath, "mailid*.log")) {
    if (e.isDirectory || e.name.size() != 12) continue;
    const std::string digits = e.name.substr(6, 2);
    if (digits[0] < '0' || digits[0] > '9' || digits[1] < '0' || digits[1] > '9') continue;
    const int group = (digits[0] - '0') * 10 + (digits[1] - '0');
    if (!logstore::IsValidMailGroup(group)) continue;
    const std::string name = group == 99 ? std::string("（グループ外）")
                                         : ini_.mailGroups[static_cast<std::size_t>(group - 1)].name;
    FixedArea("mailid" + digits, e.name, "電子メール：" + name);
  }
  for (std::string_view code : {"news", "opening", "flash", "bill", "prof", "sdl"})
    FixedArea(code, logstore::MainFileName(code), std::string(upkeep::FixedTitle(code)));
  HomeParties();

  if (dosfs::TFile in = dosfs::TFile::Open(logstore::TopicListPath(ini_.logpath), "rt")) {
    std::string line;
    while (ReadLine(in, line) != 0) topics_.push_back(line);
  }
  if (!MenuFiles()) {
    upkeep::ResumeWithMoves(ini_, moves_);
    ini_.NewTitle();
    return false;
  }
  for (std::string_view code : {"clip", "clip1", "clip2", "clip3"})
    FixedArea(code, code, std::string(upkeep::FixedTitle(code)));
  DropUnseen();
  upkeep::ResumeWithMoves(ini_, moves_);
  ini_.NewTitle();
  return true;
}

}  // namespace

bool upkeep::GetForum(TInitial& ini) { return TRebuild(ini).Run(); }
