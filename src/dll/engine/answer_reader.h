// Cuts what the service sends into one answer per step the engine sent: an answer runs from the
// echo of the step's last line to the prompt that ends it. Several steps may be in flight at once
// (the service takes them in order); "more>" pages of a novice session are answered on the way.
//
//   sent "MES 1", "TI"; received "MES 1\r\n- FG001  MES(01) 雑談\r\nCCS(P)>TI\r\n   1 ...\r\nCCS(P)>"
//   -> answer {"- FG001  MES(01) 雑談"} ended by "CCS(P)>", then answer {"   1 ..."} ended by "CCS(P)>".
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TAnswer {
  std::vector<std::string> lines;  // without line ends; "more>" lines dropped
  std::string prompt;              // the prompt that ended the answer; "" when the line closed
  bool closed = false;             // the connection closed before (or instead of) a prompt
};

// What one step sent, as far as the reader needs it.
struct TSentStep {
  std::string lastEcho;    // how the service echoes the step's last line ("" for a secret line)
  bool noEcho = false;     // the greeting: nothing was sent, the answer starts at once
  bool endsAtClose = false;  // the logout: the answer runs to the end of the connection
  std::string firstEcho;   // the echo of its first line, which follows the previous step's prompt
  // The answer may end at the prompts of an area's way in ("＞", "主催者ID:", "パスワード:"); for any
  // other step a line beginning with one of them (a quoted "＞" line) is text.
  bool areaEntry = false;
};

class TAnswerReader {
 public:
  void Expect(TSentStep step) { steps_.push_back(std::move(step)); }
  void Receive(std::string_view bytes) { buffer_.append(bytes); }
  void Close() { closed_ = true; }
  bool IsClosed() const { return closed_; }
  std::size_t InFlight() const { return steps_.size(); }

  // The answer of the oldest step in flight once it is complete (or the line has closed).
  std::optional<TAnswer> Next();
  // True once when the bytes end with a "more>" page prompt that has not been answered yet; the
  // caller sends an empty line.
  bool TakeMorePrompt();

 private:
  // Offset just past the echo of the front step's last line, or npos while it has not come.
  std::size_t EchoEnd() const;
  // Offset of the prompt that ends the front step's answer (from `from`), and its length.
  bool FindPrompt(std::size_t from, std::size_t& at, std::size_t& length);
  void Consume(std::size_t n);

  std::deque<TSentStep> steps_;
  std::string buffer_;      // received bytes not yet taken into an answer
  std::size_t scanned_ = 0; // line starts before this offset hold no ending prompt
  std::size_t answeredMore_ = std::string::npos;  // offset of the last "more>" answered
  bool closed_ = false;
};

}  // namespace engine
