// The library upload of a forum's destination file, written by the member:
//   *FABC               the forum
//   *LIB 3              the library
//   SUB:<title>         then the description
//   /POST               (or /E; "*CAN" instead cancels the upload, and no path follows)
//   <path of the file>  read only when it is a regular file
#include <cstdlib>

#include "dll/engine/patrol_answers.h"
#include "dll/engine/patrol_core.h"
#include "dll/engine/upload_file.h"
#include "mok/mok_language.h"

namespace engine {

bool IsLibraryUpload(const std::vector<std::string>& lines) {
  return lines.size() >= 2 && lines[1].starts_with("*LIB ");
}

bool TPatrolCore::UploadToLibrary(std::shared_ptr<TForumJob> job, std::size_t index) {
  TReservationFile& file = *job->file;
  const std::vector<std::string> lines = file.BlockLines(index);
  const std::string number = lines[1].substr(5);
  if (number.empty() || number.size() > 2 || number.find_first_not_of("0123456789") != std::string::npos) return false;
  const int library = std::atoi(number.c_str());
  if (library < 1 || library > 99) return false;
  const std::string head = lines[0] + " " + lines[1];
  std::size_t end = 2;
  while (end < lines.size() && lines[end] != "/POST" && lines[end] != "/E" && lines[end] != "*CAN") ++end;
  if (end == lines.size()) return false;
  if (lines[end] == "*CAN") {
    // The member took the upload back: nothing goes to the service.
    file.MarkDone(index);
    Note(head + ": *CAN で取り消されたアップロードなので送りません");
    return true;
  }
  if (end + 1 >= lines.size()) return false;
  const std::string& path = lines[end + 1];
  const std::string name = UploadName(path);
  std::vector<std::string> text(lines.begin() + 2, lines.begin() + static_cast<std::ptrdiff_t>(end));
  for (const std::string& line : text) {
    if (line.starts_with("*") || line.size() > 500) {
      Note(head + ": 説明に送れない行があります（予約は残しました）");
      return true;
    }
  }
  if (!mok::IsPlainFileName(name)) {
    Note(head + " " + path + ": ファイル名が正しくありません（予約は残しました）");
    return true;
  }
  std::string problem;
  const std::optional<std::string> bytes = ReadUploadFile(path, problem);
  if (!bytes) {
    Note(head + " " + path + ": " + problem + "（予約は残しました）");
    return true;
  }
  TStep up;
  up.lines = {"UP " + std::to_string(library)};
  up.lines.insert(up.lines.end(), text.begin(), text.end());
  for (std::string& line : UploadLines(name, *bytes)) up.lines.push_back(std::move(line));
  up.lines.push_back("/POST");
  up.barrier = true;
  up.done = [this, &file, index, head](const TAnswer& a) {
    if (Contains(a, "に登録しました")) {
      file.MarkDone(index);
    } else {
      Note(head + ": " + FirstLine(a) + "（予約は残しました）");
    }
  };
  std::vector<TStep> steps;
  steps.push_back(std::move(up));
  Then(std::move(steps));
  return true;
}

}  // namespace engine
