// Line filter of the reader.
#include "browser/reader_line_filter.h"

#include "platform/dosfs/file.h"

namespace {

// Decides for one line at a time whether the reader hides it. The recipient rule is tried first
// because it also writes: once the recipient file opens, the line is hidden whatever the area. If
// the file does not open, the line falls through to the area's own prompt rules.
constexpr std::string_view kListTag = "{LIST:";

bool IsRoomListLine(std::string_view line) {
  if (line.size() >= 51 && line.substr(0, 8) == "－会議室" && line.substr(45, 6) == "発言数") return true;
  // The length test comes first, since the indexes up to 18 would read past a shorter line.
  return line.size() >= 40 && line[0] == '-' && line[1] == ' ' && line[10] == ' ' && line[14] == '(' &&
         line[17] == ')' && line[18] == ':';
}

}  // namespace

int TReaderLineFilter::FilterReaderLine(std::string_view line) const {
  if (mailList && line.starts_with(kListTag)) {
    dosfs::TFile file = dosfs::TFile::Open(recipientPath, "at");
    if (file) {
      // "{LIST:ABC01234}" has 15 bytes, so 15 - 6 - 1 = 8 are kept; a bare 6-byte tag gives an
      // empty text instead of a wrapped-around length.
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
    if (line.starts_with("CCS(N)>") || line.starts_with("CCS(P)>") || line.starts_with("MRE ROOM:") ||
        IsRoomListLine(line)) {
      return 1;
    }
  }
  if (area == "MAIL" && line.starts_with("MAIL>")) return 1;
  return 0;
}
