// Record files of the main menu and the masked copy of the patrol file.
#include "mainwindow/menu_record_files.h"

#include <vector>

#include "dll/communication_settings.h"
#include "mainwindow/main_window.h"
#include "helpers/text_routines.h"
#include "platform/dosfs/dosfs.h"
#include "platform/dosfs/file.h"
#include "settings/initial.h"
#include "store/log_store.h"

namespace {

// The mask has the same eight characters for every password, so the copy does not show a
// password's length either.
constexpr std::string_view kMask = "********";

}  // namespace

// Worked example: "*HPLIST\r\nhp01\r\nOWNER\r\nsecret\r\n*END\r\n" keeps the first four lines but
// one: "secret" becomes "********".
std::string MaskPatrolFilePasswords(std::string_view bytes) {
  // Text and line end are held apart so that a masked line keeps its own end, whichever kind it
  // was.
  std::vector<std::pair<std::string, std::string>> lines;  // text, line end
  for (const TTextLine& line : SplitLinesWithEnds(bytes))
    lines.emplace_back(std::string(line.text), std::string(line.whole.substr(line.text.size())));
  // The bounds test lets a section cut off at the end of the file pass without touching a line
  // that is not there.
  auto mask = [&](std::size_t i) {
    if (i < lines.size()) lines[i].first = kMask;
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i].first;
    if (line == "*HPLIST" || line == "*PATIOLIST") {
      // Entries are three lines long, counted from the line after the head: n = 0 is the code, 1
      // the owner, 2 the password, and n = 5 is the second entry's password.
      std::size_t k = i + 1;
      for (int n = 0; k < lines.size() && lines[k].first != "*END"; ++k, ++n)
        if (n % 3 == 2) mask(k);
      // This leaves `i` on "*END", and the loop's own step moves past it. Without an "*END", `k`
      // equals the line count and the outer loop ends.
      i = k;
    } else if (line == "*GO HP") {
      mask(i + 3);
      i += 3;
    } else if (line == "*GO PATIO") {
      mask(i + 4);
      i += 4;
    } else if (line.starts_with("*PASSWORD")) {
      // Here the password shares the line with its keyword, so the line is rebuilt: "*PASSWORD pw"
      // becomes "*PASSWORD ********".
      lines[i].first = "*PASSWORD " + std::string(kMask);
    }
  }
  std::string out;
  for (const auto& [text, end] : lines) out += text + end;
  return out;
}

std::optional<std::string> WriteMaskedPatrolFile(const TInitial& s) {
  // Binary mode brings the line ends through unchanged, which MaskPatrolFilePasswords relies on to
  // give them back as they were.
  dosfs::TFile in = dosfs::TFile::Open(dosfs::Join(s.mokpath, "ttlmok."), "rb");
  if (!in.IsOpen()) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  std::size_t n;
  while ((n = in.Read(buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
  const std::string path = dosfs::Join(s.mokpath, "ttlmok_masked.txt");
  dosfs::TReplaceFile out(path, false);
  out.File().Write("; 巡回ファイル ttlmok. の写しです。パスワードは ******** で伏せてあり、ここでの変更は巡回に使われません。\r\n");
  out.File().Write(MaskPatrolFilePasswords(bytes));
  if (!out.Commit()) return std::nullopt;
  return path;
}

// The names without a folder are relative, so they depend on the program's current directory.
// Commands 341, 373, 375 and 364 give the same file whether `terminal` is on or off.
std::string RecordFile(int command, const TInitial& s, const TCominit& com) {
  // The outside terminal keeps its records beside its program.
  const std::string terminalFolder = dosfs::FolderOf(s.termpath);
  auto terminalFile = [&](std::string_view name) { return dosfs::Join(terminalFolder, name); };
  switch (command) {
    case 336: return s.terminal ? std::string("error.log") : terminalFile("error.log");
    case 337: return s.terminal ? com.ScrollFile : terminalFile("scroll.txt");
    case 341: return "operate.log";
    case 357: return s.terminal ? com.PhoneFile : terminalFile("phone.txt");
    case 373: return "checkmok.log";
    case 375: return logstore::LinkFilePath(s.logpath);
    case 364: return "sendmsg.txt";
    default: return {};
  }
}
