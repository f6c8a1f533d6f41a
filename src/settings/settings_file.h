// Inner workings of the settings file: the thirteen section headers, the line loop and the small
// lookups and value rules the section readers and writers share. Used only by src/settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "helpers/line_reader.h"
#include "helpers/text_routines.h"
#include "platform/dosfs/file.h"

class TInitial;

namespace settings {

// Sections in file order; the index is also the dispatch order of CheckTitle.
enum Section : int {
  kMoktur, kForum, kLibrary, kForumFile, kConfFile, kMailGroup, kAccess, kAccessList,
  kHp, kPatio, kBrowse, kFont, kForumGroup, kSectionCount,
  kNoSection = -1,
};

// Index of the section whose header equals the whole line (case-sensitive), else kNoSection.
int HeaderIndex(std::string_view line);

// The common loop: each data line goes to `take` until the end of the file, an empty line or a
// section header. Returns the index of that header (its section is to be read next) or kNoSection.
template <class Take>
int ReadDataLines(dosfs::TFile& in, Take take) {
  std::string line;
  while (ReadLine(in, line)) {
    if (line.empty()) return kNoSection;
    int next = HeaderIndex(line);
    if (next != kNoSection) return next;
    take(std::string_view(line));
  }
  return kNoSection;
}

// Reads the data of one section (its header already consumed); returns the header that ended it.
int ReadSectionBody(TInitial& ini, int section, dosfs::TFile& in);

// Section bodies, one per section (settings_file_*.cpp).
int ReadMokturBody(TInitial& ini, dosfs::TFile& in);
int ReadForumBody(TInitial& ini, dosfs::TFile& in);
int ReadLibBody(TInitial& ini, dosfs::TFile& in);
int ReadFileBody(TInitial& ini, dosfs::TFile& in);
int ReadConfBody(TInitial& ini, dosfs::TFile& in);
int ReadMailBody(TInitial& ini, dosfs::TFile& in);
int ReadAccessBody(TInitial& ini, dosfs::TFile& in);
int ReadListBody(TInitial& ini, dosfs::TFile& in);
int ReadHpBody(TInitial& ini, dosfs::TFile& in);
int ReadPatioBody(TInitial& ini, dosfs::TFile& in);
int ReadBrowseBody(TInitial& ini, dosfs::TFile& in);
int ReadFontBody(TInitial& ini, dosfs::TFile& in);
int ReadFrmGrpBody(TInitial& ini, dosfs::TFile& in);

// Slot of the used forum record whose code equals `code` exactly, or -1.
int FindForum(const TInitial& ini, std::string_view code);
// A forum group number of [FORUMFILE]; outside 1-30 it reads as 0 (none), so it can always index the
// group list.
std::int16_t CheckedGroup(std::string_view text);

// A value as written on one line: cut at the first line feed so it cannot start a line of its own.
std::string_view OneLine(std::string_view value);
// Writes "key=value\n" with the value cut by OneLine.
void WriteKeyValue(dosfs::TFile& out, std::string_view key, std::string_view value);

}  // namespace settings
