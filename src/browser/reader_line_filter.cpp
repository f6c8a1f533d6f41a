// Line filter of the reader.
#include "browser/reader_line_filter.h"

#include "platform/dosfs/file.h"

namespace {

bool BeginsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

constexpr std::string_view kListTag = "{LIST:";

bool IsRoomListLine(std::string_view line) {
  if (line.size() >= 51 && line.substr(0, 8) == "－会議室" && line.substr(45, 6) == "発言数") return true;
  return line.size() >= 40 && line[0] == '-' && line[1] == ' ' && line[10] == ' ' && line[14] == '(' &&
         line[17] == ')' && line[18] == ':';
}

}  // namespace

int TReaderLineFilter::FilterReaderLine(std::string_view line) const {
  if (mailList && BeginsWith(line, kListTag)) {
    dosfs::TFile file = dosfs::TFile::Open(recipientPath, "at");
    if (file) {
      std::string_view inner = line.size() > kListTag.size() + 1
                                   ? line.substr(kListTag.size(), line.size() - kListTag.size() - 1)
                                   : std::string_view();
      file.Write(inner);
      file.Write("\n");
      file.Close();
      return 1;
    }
  }
  if (area == "MES" || area == "INE") {
    if (BeginsWith(line, "CCS(N)>") || BeginsWith(line, "CCS(P)>") || BeginsWith(line, "MRE ROOM:") ||
        IsRoomListLine(line)) {
      return 1;
    }
  }
  if (area == "MAIL" && BeginsWith(line, "MAIL>")) return 1;
  return 0;
}
