// Running execute.scr's subroutine.
#include "terminal/extra_script.h"

#include <cstdio>

#include "dll/engine/patrol_plan.h"
#include "platform/text/cp932.h"

namespace terminal {

// Walks the script once with a flag that turns on at the EXECSUB: line; lines before it are
// skipped without a note. Inside, each line is trimmed and then shown, handed to the patrol
// callback or noted as not run. A failing patrol does not stop the walk, so a later patrol's
// status replaces it. A missing file or label adds a note and yields 0.
int RunExtraScript(const std::string& path, const std::function<int(const std::string&)>& patrol,
                   std::vector<std::string>& notes) {
  std::vector<std::string> lines;
  if (!engine::ReadTextLines(path, lines)) {
    notes.push_back("execute.scr: 追加のスクリプトがありません");
    return 0;
  }
  int status = 0;
  bool inside = false;
  for (std::string line : lines) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    line = start == std::string::npos ? std::string() : line.substr(start);
    if (!inside) {
      inside = line == "EXECSUB:";
      continue;
    }
    if (line.empty() || line[0] == ';') continue;
    if (line == "return") return status;
    if (line.starts_with("timeoutmessage ")) {
      // "timeoutmessage "text",3": the text between the quotes.
      const std::size_t open = line.find('"');
      const std::size_t close = open == std::string::npos ? std::string::npos : line.find('"', open + 1);
      // Without a closing quote, everything after the 15-character prefix is the text. For
      // `timeoutmessage "Hi",3` the quotes are at 15 and 18, giving Hi.
      const std::string text = close == std::string::npos ? line.substr(15) : line.substr(open + 1, close - open - 1);
      std::printf("%s\n", cp932::ToUtf8(text).c_str());
      notes.push_back("execute.scr: " + text);
    } else if (line.starts_with("patrol ")) {
      status = patrol(line.substr(7));
    } else {
      notes.push_back("execute.scr: " + line + ": この端末では実行できない命令です");
    }
  }
  if (!inside) notes.push_back("execute.scr: サブルーチン EXECSUB: がありません");
  return status;
}

}  // namespace terminal
