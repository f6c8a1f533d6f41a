// The settings' side of the forum table: lookups, the day number, fixed-area titles, the access-title
// list and the resume of per-forum settings.
#include "helpers/line_reader.h"
#include "helpers/text_routines.h"
#include "platform/dosfs/file.h"
#include "settings/forum_table.h"
#include "settings/initial.h"
#include "settings/settings_file.h"
#include "settings/settings_values.h"

namespace upkeep {
namespace {

// Looks up forums, restores their saved settings and builds the list of access titles. The table
// is filled from the front and its first empty code ends it, a rule that the lookups and NewTitle
// share. ResumeWithMoves walks the settings file and passes the open stream to a section reader,
// which translates moved codes through Mapped before applying a line. TInitial's Resume methods
// take the same path with no moves.
struct TFixedArea {
  std::string_view code;
  std::string_view title;
};
constexpr TFixedArea kFixedAreas[] = {
    {"mail", "電子メール"},
    {"news", "今週のお知らせ"},
    {"opening", "オープニングメッセージ"},
    {"flash", "フラッシュニュース"},
    {"bill", "課金情報"},
    {"prof", "会員情報"},
    {"sdl", "送信簿"},
    {"bbs", "掲示板"},
    {"clip", "クリッピングサービス"},
    {"clip1", "クリッピング　フォルダー１"},
    {"clip2", "クリッピング　フォルダー２"},
    {"clip3", "クリッピング　フォルダー３"},
};

// One step only: with moves A to B and B to C, A gives B. The result is a view into moves or into
// the argument, so both must outlive it.
std::string_view Mapped(std::string_view code, const TMoves& moves) {
  for (const auto& [from, to] : moves)
    if (from == code) return to;
  return code;
}

}  // namespace

// A head longer than 46 bytes is not cut here, only by the final limit. A padded head with a
// 9-byte code makes 55 bytes, within the 59 allowed.
std::string HeadTitle(std::string_view head, std::string_view code) {
  std::string title(head);
  if (title.size() < kTitleHeadWidth) title.append(kTitleHeadWidth - title.size(), ' ');
  return settings::Limit(title + std::string(code), kForumTitleMax);
}

std::string_view FixedTitle(std::string_view code) {
  for (const TFixedArea& a : kFixedAreas)
    if (a.code == code) return a.title;
  return {};
}

// "CODE=9921 8192 41318 3": only the title fetch day and the forum group are taken; the stamps stay
// as the rebuild found them.
void ResumeFileLines(TInitial& ini, dosfs::TFile& in, const TMoves& moves) {
  std::string line;
  settings::TSlotsSeen seen;
  // The empty line that ends the section is consumed, so the caller goes on reading behind it.
  while (ReadLine(in, line) != 0 && !line.empty()) {
    const int slot = settings::FindForum(ini, Mapped(GetIniKey(line), moves));
    if (!seen.First(slot)) continue;
    const std::vector<std::string_view> v = settings::SplitValues(GetIniValue(line));
    TForum& f = ini.forums[static_cast<std::size_t>(slot)];
    // In the example above, v[2] is 41318 and v[3] is 3. A shorter line leaves the missing fields
    // as they are.
    if (v.size() > 2) f.titleFetchDay = static_cast<std::uint32_t>(settings::ParseLong(v[2]));
    if (v.size() > 3) f.forumGroup = settings::CheckedGroup(v[3]);
  }
}

void ResumeAccessLines(TInitial& ini, dosfs::TFile& in, const TMoves& moves) {
  std::string line;
  settings::TSlotsSeen seen;
  while (ReadLine(in, line) != 0 && !line.empty()) {
    const std::string_view key = GetIniKey(line);
    const std::string_view code = Mapped(key, moves);
    // A moved code needs its line rebuilt, since ApplyAccessLine finds the forum by the key within
    // the line.
    if (code == key)
      ini.ApplyAccessLine(line, seen);
    else
      ini.ApplyAccessLine(std::string(code) + "=" + std::string(GetIniValue(line)), seen);
  }
}

void ResumeWithMoves(TInitial& ini, const TMoves& moves) {
  ini.openMode = "rt";
  dosfs::TFile in = ini.Open();
  if (!in) return;
  std::string line;
  // The sections may come in either order, but an empty line must close each, or its reader would
  // take the next heading for an entry.
  while (ReadLine(in, line) != 0) {
    if (line == "[FORUMFILE]")
      ResumeFileLines(ini, in, moves);
    else if (line == "[ACCESS]")
      ResumeAccessLines(ini, in, moves);
  }
}

}  // namespace upkeep

// An absent code gives the first free slot, or kForumCount when the table is full, so callers must
// compare the result with MaxForum.
std::int16_t TInitial::ScanForum(std::string_view code) const {
  std::size_t i = 0;
  for (; i < kForumCount && !forums[i].code.empty(); ++i)
    if (forums[i].code == code) break;
  return static_cast<std::int16_t>(i);
}

std::int16_t TInitial::MaxForum() const {
  std::size_t i = 0;
  while (i < kForumCount && !forums[i].code.empty()) ++i;
  return static_cast<std::int16_t>(i);
}

// The nine-hour shift makes the day change at 15:00 UTC. Time 0 gives 31822 and time 54000 gives
// 31823; -32401 shifts to -1, which the correction takes down to 31821.
std::uint32_t TInitial::DayNumber(std::time_t t) {
  const long long shifted = static_cast<long long>(t) + 32400;
  long long days = shifted / 86400;
  if (shifted % 86400 < 0) --days;  // whole days, also before 1970
  return static_cast<std::uint32_t>(days + 31822);
}

void TInitial::Resume() { upkeep::ResumeWithMoves(*this, {}); }
void TInitial::ResumeFile(dosfs::TFile& in) { upkeep::ResumeFileLines(*this, in, {}); }
void TInitial::ResumeAccess(dosfs::TFile& in) { upkeep::ResumeAccessLines(*this, in, {}); }

void TInitial::NewTitle() {
  // Clearing first keeps entries of a longer earlier list from remaining behind the new ones.
  for (TAccessTitle& t : accessTitles) t.Reset();
  std::size_t n = 0;
  auto add = [&](std::string_view label, std::string_view code, std::int16_t group) {
    // Entries beyond the capacity are dropped silently, so the areas added last are lost first.
    if (n >= kForumCount) return;
    accessTitles[n] = {settings::Limit(label, kAccessLabelMax), settings::Limit(code, kAccessCodeMax), group};
    ++n;
  };
  const std::size_t used = static_cast<std::size_t>(MaxForum());
  for (std::size_t i = 0; i < used; ++i) {
    const TForum& f = forums[i];
    if (f.code == "mail" || f.code == "prof" || f.code == "flash" || f.code == "opening" || f.code == "bbs" ||
        f.code.find("mailid") != std::string::npos)
      continue;
    add(f.title, f.code, f.forumGroup);
  }
  // With 3 slots used, an absent code scans to 3 and fails the test, so areas already listed from
  // the table are not added twice.
  auto inTable = [&](std::string_view code) { return ScanForum(code) < static_cast<std::int16_t>(used); };
  for (const TAreaEntry& e : hp) {
    if (e.code.empty()) break;
    if (!inTable(e.code)) add(upkeep::HeadTitle(upkeep::kHomePartyHead, e.code), e.code, 0);
  }
  for (const TAreaEntry& e : patio) {
    if (e.code.empty()) break;
    if (!inTable(e.code)) add(upkeep::HeadTitle(upkeep::kPatioHead, e.code), e.code, 0);
  }
  for (std::string_view code : {"sdl", "bill", "news", "clip1", "clip2", "clip3"})
    if (!inTable(code)) add(upkeep::FixedTitle(code), code, 0);
}
