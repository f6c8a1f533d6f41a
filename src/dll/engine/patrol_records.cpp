// The patrol's record files.
#include "dll/engine/patrol_records.h"

#include <algorithm>
#include <cstdio>

#include "dll/engine/patrol_plan.h"

namespace engine {

// tm counts years from 1900 and months from 0, hence the two additions. The buffer is far larger
// than the 19 characters of an ordinary stamp, so even int fields of full width fit.
std::string StampText(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char text[96];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

// Path reads folder_, which works here because folder_ is declared, and so initialised, before
// errorPath_. No file is touched until Begin.
TPatrolRecords::TPatrolRecords(std::string folder, std::string transcript, bool fresh, std::string sessionRecord,
                               std::string errorLog)
    : folder_(std::move(folder)), transcriptPath_(std::move(transcript)), fresh_(fresh),
      sessionPath_(std::move(sessionRecord)), errorPath_(errorLog.empty() ? Path("error.log") : std::move(errorLog)) {}

std::string TPatrolRecords::Path(std::string_view name) const { return dosfs::Join(folder_, name); }

// Opening for writing and dropping the handle at once leaves both logs empty. Without a transcript
// path transcript_ stays closed, and Transcript and End then do nothing.
void TPatrolRecords::Begin(std::time_t) {
  dosfs::TFile::Open(Path("crowded.log"), "wt");
  dosfs::TFile::Open(Path("checkmok.log"), "wt");
  checkMok_.clear();
  if (!transcriptPath_.empty())
    transcript_ = dosfs::TFile::Open(transcriptPath_, fresh_ ? "wb" : "ab", dosfs::Access::Private);
}

// Opens the file again for each line. If that fails the line is lost and the caller is not told.
void TPatrolRecords::AppendLine(const std::string& name, const std::string& line) {
  dosfs::TFile out = dosfs::TFile::Open(Path(name), "at");
  if (out.IsOpen()) out.Write(line + "\n");
}

void TPatrolRecords::Crowded(const std::string& code) { AppendLine("crowded.log", code); }

void TPatrolRecords::CheckMok(const std::string& line) {
  // Kept in memory as well, so CheckMokLines is complete even when the file cannot be written.
  checkMok_.push_back(line);
  AppendLine("checkmok.log", line);
}

void TPatrolRecords::Error(std::time_t now, const std::string& text) {
  dosfs::TFile out = dosfs::TFile::Open(errorPath_, "at");
  if (out.IsOpen()) out.Write(StampText(now) + " " + text + "\n");
}

void TPatrolRecords::AddSecret(const std::string& secret) {
  // An empty secret must stay out: find would match it at the same place again and again, and the
  // masking loop in Transcript would not end.
  if (!secret.empty()) secrets_.push_back(secret);
}

void TPatrolRecords::Transcript(std::string_view bytes) {
  if (!transcript_.IsOpen()) return;
  held_.append(bytes);
  // The longest secret sets how many bytes are held back. Masking puts in as many stars as it
  // takes out, so lengths do not shift. Bytes already written are not looked at again, so a secret
  // has to be added before the service can send it.
  std::size_t longest = 0;
  for (const std::string& s : secrets_) {
    longest = std::max(longest, s.size());
    for (std::size_t at = held_.find(s); at != std::string::npos; at = held_.find(s, at + s.size()))
      held_.replace(at, s.size(), std::string(s.size(), '*'));
  }
  // Keep back what could be the start of a secret that the next bytes complete.
  const std::size_t keep = longest > 0 ? std::min(held_.size(), longest - 1) : 0;
  // With a longest secret of 8 bytes, 7 stay back: of 20 held bytes 13 are written. Without
  // secrets all of them go out.
  transcript_.Write(std::string_view(held_).substr(0, held_.size() - keep));
  held_.erase(0, held_.size() - keep);
}

void TPatrolRecords::Session(std::time_t start, std::time_t end, const std::string& address, const std::string& member,
                             std::uint64_t bytes, const std::string& outcome) {
  if (sessionPath_.empty()) return;
  std::tm local{};
  localtime_r(&end, &local);
  char endText[48];
  std::snprintf(endText, sizeof endText, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  dosfs::TFile out = dosfs::TFile::Open(sessionPath_, "at");
  if (out.IsOpen())
    out.Write(StampText(start) + " " + endText + " " + address + " " + member + " " + std::to_string(bytes) +
              "バイト " + outcome + "\n");
}

void TPatrolRecords::End() {
  if (!transcript_.IsOpen()) return;
  // The bytes still held back have been through the masking; without this write the transcript
  // would lose its tail.
  transcript_.Write(held_);
  held_.clear();
  transcript_.Close();
}

bool UpdateEngineIni(std::time_t now, const std::string& result) {
  const std::string path = dosfs::SearchPath("lembrak.ini").value_or("lembrak.ini");
  std::vector<std::string> lines;
  // The result may be ignored: a file that cannot be read gives no lines, and the text is then
  // built from nothing with the section, both keys and an empty line.
  ReadTextLines(path, lines);
  std::vector<std::string> out;
  bool inSection = false;
  bool written = false;
  const std::vector<std::string> ours = {"LastPatrol=" + StampText(now), "LastResult=" + result};
  for (const std::string& line : lines) {
    if (line.starts_with("[")) {
      // The section ends here without an empty line, so the keys go in before the next heading.
      if (inSection && !written) {
        out.insert(out.end(), ours.begin(), ours.end());
        written = true;
      }
      inSection = line == "[LEMBRAK]";
    } else if (inSection && (line.starts_with("LastPatrol=") || line.starts_with("LastResult="))) {
      // Old values are dropped wherever they stand in the section; the new pair is inserted just
      // once, guarded by written.
      continue;
    } else if (inSection && line.empty() && !written) {
      // Placed before the first empty line, so the keys stay with their section and the gap to the
      // next one remains.
      out.insert(out.end(), ours.begin(), ours.end());
      written = true;
    }
    out.push_back(line);
  }
  // Reached when the section runs to the end of the file or does not exist; the heading is added
  // only in the second case.
  if (!written) {
    if (!inSection) out.push_back("[LEMBRAK]");
    out.insert(out.end(), ours.begin(), ours.end());
    out.emplace_back();
  }
  dosfs::TReplaceFile file(path, true);
  if (!file.IsOpen()) return false;
  for (const std::string& line : out) file.File().Write(line + "\n");
  return file.Commit();
}

}  // namespace engine
