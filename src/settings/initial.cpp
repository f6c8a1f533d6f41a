// The settings object as a whole: defaults, finding or creating the settings file, load, save with
// backup, and the dispatch of the thirteen sections.
#include "settings/initial.h"

#include <filesystem>
#include <system_error>

#include "helpers/file_ops.h"
#include "helpers/line_reader.h"
#include "platform/dosfs/file.h"
#include "settings/member_id.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"
#include "settings/settings_values.h"

namespace {

// The service's host for TCP/IP patrols until the member sets another.
constexpr const char* kDefaultServiceHost = "localhost";

// The position in this table is the section number that HeaderIndex returns and ReadSectionBody
// switches on, so the order must match the section constants.
const char* const kHeaders[settings::kSectionCount] = {
    "[MOKTUR]", "[FORUM]",  "[LIBRARY]", "[FORUMFILE]", "[CONFFILE]", "[MAILGROUP]", "[ACCESS]",
    "[ACCESSLIST]", "[HP]", "[PATIO]", "[BROWSE]", "[FONT]", "[FORUMGROUP]",
};

std::string MonthName(std::size_t n) { return std::to_string(n) + "月"; }

void ResetMonths(TInitial& ini) {
  for (std::size_t i = 0; i < kMonthCount; ++i) {
    ini.oldlogpath[i].clear();
    ini.oldlogname[i] = MonthName(i + 1);
  }
}

void SetDefaultTemplates(TInitial& ini) {
  for (std::size_t i = 0; i < kTemplateCount; ++i) {
    if (i == 0 || i == 3 || i == 6) {
      ini.headerTemplate[i] = "#%N: %H  さん";
    } else if (i == 9) {
      ini.headerTemplate[i] = "%H  さん";
    } else {
      ini.headerTemplate[i] = "　さん";
    }
    ini.footerTemplate[i] = std::string(36, ' ') + "%H／%I (%D %T)";
  }
}

// Only the owner may read a file that holds passwords (also its backup copy).
void MakePrivate(std::string_view dosPath) {
  // Best effort: an unresolvable path or a refused change is passed over silently, and the
  // error_code overload keeps permissions() from throwing. The mode is replaced, not added to, so
  // group and other rights go.
  dosfs::Resolved r = dosfs::Resolve(dosPath);
  if (r.error != dosfs::Error::None) return;
  std::error_code ec;
  std::filesystem::permissions(r.host, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
}

}  // namespace

namespace settings {

// The whole line must match, case included: "[FORUM]" followed by a space is no header. Testing
// the first character spares data lines the thirteen comparisons.
int HeaderIndex(std::string_view line) {
  if (line.empty() || line.front() != '[') return kNoSection;
  for (int i = 0; i < kSectionCount; ++i) {
    if (line == kHeaders[i]) return i;
  }
  return kNoSection;
}

// The result is the section whose header ended the body, or kNoSection when none follows;
// ReadChain feeds it back in as the next section.
int ReadSectionBody(TInitial& ini, int section, dosfs::TFile& in) {
  switch (section) {
    case kMoktur: return ReadMokturBody(ini, in);
    case kForum: return ReadForumBody(ini, in);
    case kLibrary: return ReadLibBody(ini, in);
    case kForumFile: return ReadFileBody(ini, in);
    case kConfFile: return ReadConfBody(ini, in);
    case kMailGroup: return ReadMailBody(ini, in);
    case kAccess: return ReadAccessBody(ini, in);
    case kAccessList: return ReadListBody(ini, in);
    case kHp: return ReadHpBody(ini, in);
    case kPatio: return ReadPatioBody(ini, in);
    case kBrowse: return ReadBrowseBody(ini, in);
    case kFont: return ReadFontBody(ini, in);
    case kForumGroup: return ReadFrmGrpBody(ini, in);
    default: return kNoSection;
  }
}

// The first empty code ends the search, so a forum behind a gap is not found: with codes A, empty,
// B, looking for B gives -1. An empty `code` gives -1 as well.
int FindForum(const TInitial& ini, std::string_view code) {
  for (std::size_t i = 0; i < kForumCount && !ini.forums[i].code.empty(); ++i) {
    if (ini.forums[i].code == code) return static_cast<int>(i);
  }
  return -1;
}

// Without a newline, find gives npos and the whole value is kept. Cutting there stops a value from
// adding lines of its own to the file: "a\n[FORUM]" is written as "a", not as a value and a false
// header.
std::string_view OneLine(std::string_view value) { return value.substr(0, value.find('\n')); }

void WriteKeyValue(dosfs::TFile& out, std::string_view key, std::string_view value) {
  out.Write(key);
  out.Write("=");
  out.Write(OneLine(value));
  out.Write("\n");
}

}  // namespace settings

namespace {

// Reads `section` and every section that directly follows it, in a loop rather than by recursion,
// so that a file of many headers in a row cannot exhaust the stack.
std::int16_t ReadChain(TInitial& ini, int section, dosfs::TFile& in) {
  while (section != settings::kNoSection) section = settings::ReadSectionBody(ini, section, in);
  return 1;
}

}  // namespace

TInitial::TInitial(std::string_view commandLine) {
  engineId = settings::Limit(commandLine, kEngineIdMax);
  std::string_view word = FirstCommandWord(commandLine);
  iniName = IsValidMemberId(word) ? std::string(word) + ".INI" : std::string("MOKTUR.INI");
  // A bare name, so the first Open tries the current directory before it searches elsewhere.
  inipath = iniName;

  const std::string start = dosfs::CurrentDirectory();
  logpath = settings::Limit(dosfs::Join(start, "log"), kHostPathMax);
  mokpath = settings::Limit(dosfs::Join(start, "mok"), kHostPathMax);
  downpath = settings::Limit(dosfs::Join(start, "download"), kHostPathMax);
  mergepath = settings::Limit(dosfs::Join(start, "archive"), kHostPathMax);
  oldlogcommon = settings::Limit(dosfs::Join(start, "oldlog"), kHostPathMax);
  viewpath = "notepad.exe";
  editpath = "notepad.exe";
  copypath = "temp.txt";
  script = "\"MOKTUR\"";
  midscript = "\"MOKTURMID\"";
  highscript = "\"MOKTURHIGH\"";
  hellomsg = "こんにちは";
  insertchar = "｜";
  autoroot = "1";
  setp = "2.0";
  mailp = "2.0";
  dest_name = kDefaultServiceHost;

  SetDefaultTemplates(*this);
  ResetMonths(*this);
}

// Uses `openMode` as the caller left it, so Load and Save set it first. Each fallback changes
// `inipath` before opening, and the new name stays even if that open fails.
dosfs::TFile TInitial::Open() {
  dosfs::TFile file = dosfs::TFile::Open(inipath, openMode, dosfs::Access::Private);
  if (file) return file;
  if (std::optional<std::string> found = FindSettingsFile(iniName)) {
    inipath = *found;
    return dosfs::TFile::Open(inipath, openMode, dosfs::Access::Private);
  }
  std::string folder = dosfs::WindowsDirectory();
  if (folder.empty()) folder = dosfs::CurrentDirectory();
  inipath = dosfs::Join(folder, iniName);
  if (!CreateWithMokturSection(inipath)) return {};
  return dosfs::TFile::Open(inipath, openMode, dosfs::Access::Private);
}

// Writes the values this object holds now, so a Load that had to create its file reads those same
// values back. The file appears under its name only at Commit.
bool TInitial::CreateWithMokturSection(const std::string& path) const {
  dosfs::TReplaceFile out(path, true, dosfs::Access::Private);
  if (!out.IsOpen()) return false;
  WritePath(out.File());
  return out.Commit();
}

void TInitial::ResetTables() {
  for (TForum& f : forums) f.Reset();
  for (TAccessTitle& t : accessTitles) t.Reset();
  accessList.Clear();
  unread.fill(TUnreadPosition{});
  mailGroups.fill(TMailGroup{});
  hp.fill(TAreaEntry{});
  patio.fill(TAreaEntry{});
  forumGroups.fill(std::string{});
  ResetMonths(*this);
}

bool TInitial::Load() {
  openMode = "rt";
  dosfs::TFile file = Open();
  if (!file) return false;
  // Done only once the file is open, so a failed open keeps the tables in memory. Without it a
  // second Load would leave old entries in slots the file does not fill.
  ResetTables();
  std::string line;
  while (ReadLine(file, line)) CheckTitle(line, file);
  file.Close();
  // A file without logpath still gives the log readers the log root.
  if (curLogPath.empty()) curLogPath = logpath;
  // Last, because the title list is built from the forum, HP and patio tables just read.
  NewTitle();
  return true;
}

// Three bytes are replaced whatever they are, and the dot stays: MOKTUR.INI gives MOKTUR.bak. A
// name shorter than three bytes just gets "bak" added.
std::string BackupName(std::string_view iniPath) {
  std::string name(iniPath);
  if (name.size() >= 3) name.resize(name.size() - 3);
  return name + "bak";
}

// Keeps the order of kHeaders. [FORUM] has to precede [ACCESS], since an access line whose code is
// not yet in the forum table is skipped on reading.
void TInitial::WriteAll(dosfs::TFile& out) const {
  WritePath(out);
  WriteForum(out);
  WriteLib(out);
  WriteFile(out);
  WriteConf(out);
  WriteMail(out);
  WriteAccess(out);
  WriteList(out);
  WriteHP(out);
  WritePatio(out);
  WriteBrowse(out);
  WriteFont(out);
  WriteFrmGrp(out);
}

bool TInitial::Save() {
  // The copy replaces the old backup only once it is complete; without a settings file the old
  // backup stays.
  const std::string backup = BackupName(inipath);
  // A failed backup does not stop the save.
  if (dosfs::Exists(inipath) && CopyFileTo(inipath, backup)) MakePrivate(backup);

  openMode = "wt";
  bool written = false;
  {
    dosfs::TReplaceFile out(inipath, true, dosfs::Access::Private);
    if (out.IsOpen()) {
      WriteAll(out.File());
      written = out.Commit();
    }
  }
  // Only a missing file leads to another place. If one exists at `inipath` but cannot be replaced,
  // it stays as it is and the save fails.
  if (!written && !dosfs::Exists(inipath)) {
    // inipath cannot be written: the file goes where Open finds or creates it.
    openMode = "rt";
    // Opened for reading because "wt" would empty a file that is found before its replacement is
    // complete. The call also sets `inipath`, which the second attempt below writes to.
    dosfs::TFile found = Open();
    bool located = found.IsOpen();
    found.Close();
    openMode = "wt";
    if (located) {
      dosfs::TReplaceFile out(inipath, true, dosfs::Access::Private);
      if (out.IsOpen()) {
        WriteAll(out.File());
        written = out.Commit();
      }
    }
  }
  if (written) NewTitle();
  // An unset callback is skipped, as calling an empty std::function throws. WriteProblem is asked
  // about `inipath` as it stands now, which the fallback may have changed.
  if (onSaved) onSaved(written ? dosfs::Error::None : dosfs::WriteProblem(inipath));
  return written;
}

// The caller has already read the header line, so `in` stands at the first line of the body. One
// call may consume several sections, and lines outside a known section return 0 and are passed
// over.
std::int16_t TInitial::CheckTitle(std::string_view line, dosfs::TFile& in) {
  int section = settings::HeaderIndex(line);
  if (section == settings::kNoSection) return 0;
  return ReadChain(*this, section, in);
}

// These readers start at their own section but follow the chain: in a file laid out as WriteAll
// writes it, ReadPath goes on through the sections after [MOKTUR].
std::int16_t TInitial::ReadPath(dosfs::TFile& in) { return ReadChain(*this, settings::kMoktur, in); }
std::int16_t TInitial::ReadForum(dosfs::TFile& in) { return ReadChain(*this, settings::kForum, in); }
std::int16_t TInitial::ReadLib(dosfs::TFile& in) { return ReadChain(*this, settings::kLibrary, in); }
std::int16_t TInitial::ReadFile(dosfs::TFile& in) { return ReadChain(*this, settings::kForumFile, in); }
std::int16_t TInitial::ReadConf(dosfs::TFile& in) { return ReadChain(*this, settings::kConfFile, in); }
std::int16_t TInitial::ReadMail(dosfs::TFile& in) { return ReadChain(*this, settings::kMailGroup, in); }
std::int16_t TInitial::ReadAccess(dosfs::TFile& in) { return ReadChain(*this, settings::kAccess, in); }
std::int16_t TInitial::ReadList(dosfs::TFile& in) { return ReadChain(*this, settings::kAccessList, in); }
std::int16_t TInitial::ReadHP(dosfs::TFile& in) { return ReadChain(*this, settings::kHp, in); }
std::int16_t TInitial::ReadPatio(dosfs::TFile& in) { return ReadChain(*this, settings::kPatio, in); }
std::int16_t TInitial::ReadBrowse(dosfs::TFile& in) { return ReadChain(*this, settings::kBrowse, in); }
std::int16_t TInitial::ReadFont(dosfs::TFile& in) { return ReadChain(*this, settings::kFont, in); }
std::int16_t TInitial::ReadFrmGrp(dosfs::TFile& in) { return ReadChain(*this, settings::kForumGroup, in); }

// Handles the two tables separately and closes one gap in each per call. Codes A, empty, C, D
// become A, C, D, and the last slot is emptied. A second gap needs another call. If the first
// empty slot is just the end of the used ones, only empty entries move.
void TInitial::Remove() {
  for (auto* table : {&hp, &patio}) {
    for (std::size_t i = 0; i < kAreaCount; ++i) {
      if (!(*table)[i].code.empty()) continue;
      // Stops one short of the end because each step reads slot j + 1. The last slot is then moved
      // from, with unspecified contents, which is why it is reset afterwards.
      for (std::size_t j = i; j + 1 < kAreaCount; ++j) (*table)[j] = std::move((*table)[j + 1]);
      (*table)[kAreaCount - 1] = TAreaEntry{};
      break;
    }
  }
}
