// Cutting the service's output into answers by echoes and prompts.
#include "dll/engine/answer_reader.h"

#include <algorithm>

#include "dll/engine/session_dialect.h"

namespace engine {
namespace {

bool AtLineStart(const std::string& s, std::size_t at) { return at == 0 || s[at - 1] == '\n'; }

bool IsAreaEntryPrompt(std::string_view p) {
  return p == dialect::kMenuPrompt || p == dialect::kOwnerPrompt || p == dialect::kAreaPasswordPrompt;
}

// The prompt that begins at `at` ("" for none); "more>" is not an ending prompt, nor an area's way-in
// prompt unless the step expects one.
std::string_view PromptAt(const std::string& s, std::size_t at, bool areaEntry) {
  const std::string_view rest(s.data() + at, s.size() - at);
  if (rest.empty()) return {};
  // Most lines start with no prompt's first byte: a byte test before each comparison.
  for (std::string_view p : dialect::kPrompts)
    if (p.front() == rest.front() && p != dialect::kMorePrompt && (areaEntry || !IsAreaEntryPrompt(p)) &&
        rest.starts_with(p))
      return p;
  return {};
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  while (!text.empty()) {
    std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line != dialect::kMorePrompt) lines.emplace_back(line);
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return lines;
}

}  // namespace

std::size_t TAnswerReader::EchoEnd() const {
  const TSentStep& step = steps_.front();
  if (step.noEcho) return 0;
  const std::string echo = step.lastEcho + "\r\n";
  for (std::size_t at = buffer_.find(echo); at != std::string::npos; at = buffer_.find(echo, at + 1)) {
    if (AtLineStart(buffer_, at)) return at + echo.size();
  }
  return std::string::npos;
}

bool TAnswerReader::FindPrompt(std::size_t from, std::size_t& at, std::size_t& length) {
  const std::string* nextEcho = steps_.size() > 1 ? &steps_[1].firstEcho : nullptr;
  // Both are line starts: the echo ends with its line end, and scanning stops only at line starts.
  std::size_t pos = std::max(from, scanned_);
  while (pos < buffer_.size()) {
    const std::string_view prompt = PromptAt(buffer_, pos, steps_.front().areaEntry);
    if (!prompt.empty()) {
      const std::size_t end = pos + prompt.size();
      // The prompt the service waits at ends what came; a prompt of the answer's own lines is
      // followed by the echo of the next step.
      if (end == buffer_.size() && (steps_.size() == 1 || closed_)) {
        at = pos;
        length = prompt.size();
        return true;
      }
      if (nextEcho && buffer_.compare(end, nextEcho->size() + 2, *nextEcho + "\r\n") == 0) {
        at = pos;
        length = prompt.size();
        return true;
      }
      if (end == buffer_.size()) {
        // The next step's echo may still come: look here again then.
        scanned_ = pos;
        return false;
      }
    }
    const std::size_t lf = buffer_.find('\n', pos);
    if (lf == std::string::npos) {
      scanned_ = pos;
      return false;
    }
    pos = lf + 1;
  }
  scanned_ = buffer_.size();
  return false;
}

std::optional<TAnswer> TAnswerReader::Next() {
  if (steps_.empty()) return std::nullopt;
  const TSentStep& step = steps_.front();
  const std::size_t start = EchoEnd();
  if (step.endsAtClose) {
    if (!closed_) return std::nullopt;
    TAnswer answer;
    answer.closed = true;
    if (start != std::string::npos) answer.lines = SplitLines(std::string_view(buffer_).substr(start));
    buffer_.clear();
    scanned_ = 0;
    steps_.pop_front();
    return answer;
  }
  std::size_t at = 0;
  std::size_t length = 0;
  if (start != std::string::npos && FindPrompt(start, at, length)) {
    TAnswer answer;
    answer.lines = SplitLines(std::string_view(buffer_).substr(start, at - start));
    answer.prompt = buffer_.substr(at, length);
    Consume(at + length);
    steps_.pop_front();
    return answer;
  }
  if (!closed_) return std::nullopt;
  // The line closed first: what came of the answer, marked as cut.
  TAnswer answer;
  answer.closed = true;
  if (start != std::string::npos) answer.lines = SplitLines(std::string_view(buffer_).substr(start));
  buffer_.clear();
  scanned_ = 0;
  steps_.clear();
  return answer;
}

bool TAnswerReader::TakeMorePrompt() {
  const std::string_view more = dialect::kMorePrompt;
  if (buffer_.size() < more.size() || !buffer_.ends_with(more)) return false;
  const std::size_t at = buffer_.size() - more.size();
  if (!AtLineStart(buffer_, at) || at == answeredMore_) return false;
  answeredMore_ = at;
  return true;
}

void TAnswerReader::Consume(std::size_t n) {
  buffer_.erase(0, n);
  scanned_ = 0;
  answeredMore_ = std::string::npos;
}

}  // namespace engine
