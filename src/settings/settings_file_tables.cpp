// The table sections of the settings file: [CONFFILE], [MAILGROUP], [ACCESSLIST], [HP], [PATIO]
// and [FORUMGROUP].
#include <vector>

#include "platform/text/cp932.h"
#include "settings/initial.h"
#include "settings/settings_file.h"
#include "settings/settings_values.h"

namespace {

using settings::Limit;

// "ABC=owner pass" appended to the first free entry of an HP or patio table.
int ReadAreaBody(std::array<TAreaEntry, kAreaCount>& table, dosfs::TFile& in) {
  std::size_t n = 0;
  while (n < kAreaCount && !table[n].code.empty()) ++n;
  return settings::ReadDataLines(in, [&](std::string_view line) {
    std::string code = Limit(GetIniKey(line), kAreaFieldMax);
    if (code.empty() || n >= kAreaCount) return;
    std::vector<std::string_view> v = settings::SplitValues(GetIniValue(line));
    TAreaEntry& e = table[n++];
    e.code = std::move(code);
    e.ownerId = Limit(settings::ValueAt(v, 0), kAreaFieldMax);
    e.password = Limit(settings::ValueAt(v, 1), kAreaFieldMax);
  });
}

void WriteArea(dosfs::TFile& out, const char* header, const std::array<TAreaEntry, kAreaCount>& table) {
  out.Write(header);
  for (const TAreaEntry& e : table) {
    if (e.code.empty()) break;
    settings::WriteKeyValue(out, e.code, e.ownerId + " " + e.password);
  }
  out.Write("\n");
}

}  // namespace

namespace settings {

// "abc.m01=10273 12288 57": the name is upper-cased; an entry of that name is updated, else one is
// appended while the table has room.
int ReadConfBody(TInitial& ini, dosfs::TFile& in) {
  return ReadDataLines(in, [&](std::string_view line) {
    std::string name = Limit(cp932::ToUpperAscii(GetIniKey(line)), kUnreadNameMax);
    if (name.empty()) return;
    std::size_t i = 0;
    while (i < kUnreadCount && !ini.unread[i].fileName.empty() && ini.unread[i].fileName != name) ++i;
    if (i >= kUnreadCount) return;
    std::vector<std::string_view> v = SplitValues(GetIniValue(line));
    TUnreadPosition& e = ini.unread[i];
    e.fileName = std::move(name);
    e.fileDate = Limit(ValueAt(v, 0), kUnreadDateMax);
    e.fileTime = Limit(ValueAt(v, 1), kUnreadTimeMax);
    if (v.size() > 2) e.lastRead = static_cast<std::uint16_t>(static_cast<std::uint32_t>(ParseLong(v[2])) & 0xFFFFu);
  });
}

int ReadMailBody(TInitial& ini, dosfs::TFile& in) {
  std::size_t n = 0;
  while (n < kMailGroupCount && !ini.mailGroups[n].path.empty()) ++n;
  return ReadDataLines(in, [&](std::string_view line) {
    std::string path = Limit(GetIniKey(line), kMailGroupPathMax);
    if (path.empty() || n >= kMailGroupCount) return;
    ini.mailGroups[n].path = std::move(path);
    ini.mailGroups[n].name = Limit(GetIniValue(line), kMailGroupNameMax);
    ++n;
  });
}

// Course 1's codes, an empty line, course 2's codes, ... A full course of 300 codes has no empty
// line after it, so the next code begins the next course.
int ReadListBody(TInitial& ini, dosfs::TFile& in) {
  std::string line;
  for (std::size_t c = 0; c < kCourseCount; ++c) {
    std::size_t k = 0;
    while (k < kCourseLength) {
      if (!ReadLine(in, line)) return kNoSection;
      if (line.empty()) break;
      int next = HeaderIndex(line);
      if (next != kNoSection) return next;
      std::string code = Limit(line, kCourseCodeMax);
      // Saved, a code that its cut turned into a section header would end the section.
      if (HeaderIndex(code) != kNoSection) continue;
      ini.accessList.courses[c][k++] = std::move(code);
    }
  }
  return kNoSection;
}

int ReadHpBody(TInitial& ini, dosfs::TFile& in) { return ReadAreaBody(ini.hp, in); }
int ReadPatioBody(TInitial& ini, dosfs::TFile& in) { return ReadAreaBody(ini.patio, in); }

int ReadFrmGrpBody(TInitial& ini, dosfs::TFile& in) {
  std::size_t n = 0;
  while (n < kForumGroupCount && !ini.forumGroups[n].empty()) ++n;
  return ReadDataLines(in, [&](std::string_view line) {
    if (n < kForumGroupCount) ini.forumGroups[n++] = Limit(line, kForumGroupNameMax);
  });
}

}  // namespace settings

void TInitial::WriteConf(dosfs::TFile& out) const {
  out.Write("[CONFFILE]\n");
  for (const TUnreadPosition& e : unread) {
    if (e.fileName.empty()) break;
    settings::WriteKeyValue(out, e.fileName, e.fileDate + " " + e.fileTime + " " + std::to_string(e.lastRead));
  }
  out.Write("\n");
}

void TInitial::WriteMail(dosfs::TFile& out) const {
  out.Write("[MAILGROUP]\n");
  for (const TMailGroup& g : mailGroups) {
    if (g.path.empty()) break;
    settings::WriteKeyValue(out, g.path, g.name);
  }
  out.Write("\n");
}

void TInitial::WriteList(dosfs::TFile& out) const {
  out.Write("[ACCESSLIST]\n");
  for (std::size_t c = 0; c < kCourseCount; ++c) {
    std::size_t n = accessList.Length(c);
    for (std::size_t k = 0; k < n; ++k) {
      out.Write(settings::OneLine(accessList.courses[c][k]));
      out.Write("\n");
    }
    if (n < kCourseLength) out.Write("\n");
  }
}

void TInitial::WriteHP(dosfs::TFile& out) const { WriteArea(out, "[HP]\n", hp); }
void TInitial::WritePatio(dosfs::TFile& out) const { WriteArea(out, "[PATIO]\n", patio); }

void TInitial::WriteFrmGrp(dosfs::TFile& out) const {
  out.Write("[FORUMGROUP]\n");
  for (const std::string& name : forumGroups) {
    if (name.empty()) break;
    out.Write(settings::OneLine(name));
    out.Write("\n");
  }
  out.Write("\n");
}
