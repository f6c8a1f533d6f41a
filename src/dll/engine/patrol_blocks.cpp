// The reservations a patrol carries out in a forum and from the mail area: bodies by number, title
// lists from a number, downloads, supplementary descriptions, posts and replies, sysop mail,
// handle changes, cancellations and mail. A block is marked carried out only once the service has
// confirmed it; a block this engine cannot carry out stays where it is.
#include <cstdlib>

#include "dll/engine/patrol_answers.h"
#include "dll/engine/patrol_core.h"
#include "mok/mok_language.h"
#include "store/log_store.h"

namespace engine {
namespace {

// Turns reservation blocks into command steps for the service and handles the answers. ForumBlock
// and MailBlock check a block's layout before they queue anything; they return false to leave the
// block alone and true once steps are queued, which does not yet mean success. The outcome arrives
// later in a step's `done` callback, which marks the block in its file or notes why it stays. Work
// inside a room goes through InRoom, which wraps the steps in entering and leaving. Files and
// block indexes are captured by those callbacks, so both must stay valid until the answers are in.
constexpr std::size_t kMaxSentLine = 2000;  // the service refuses longer input lines

// At most six digits, so that std::atoi on an accepted text cannot overflow an int.
bool IsDigits(std::string_view s) {
  if (s.empty() || s.size() > 6) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The room of "*MES 3" / "MES 3" (1-20) or "*BUL 21" / "BUL 21" (the board); 0 for anything else.
int RoomOf(std::string_view line) {
  // The star is optional, as reservation blocks write the room both ways; after it both words are
  // four bytes long, which is why the number starts at offset 4.
  if (line.starts_with("*")) line.remove_prefix(1);
  for (std::string_view word : {std::string_view("MES "), std::string_view("BUL ")}) {
    if (!line.starts_with(word) || !IsDigits(line.substr(4))) continue;
    const int n = std::atoi(std::string(line.substr(4)).c_str());
    if (word == "MES " && n >= 1 && n < logstore::kBoardRoom) return n;
    if (word == "BUL " && n == logstore::kBoardRoom) return n;
  }
  return 0;
}

// A text without its closing command would leave the service waiting for more input, so callers
// refuse such a block before sending any of it.
bool EndsComposition(const std::vector<std::string>& lines) {
  return !lines.empty() && (lines.back() == "/POST" || lines.back() == "/E");
}

// Checked for the whole block beforehand, because a line refused halfway would leave a partly
// entered text.
bool Sendable(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    if (line.size() > kMaxSentLine) return false;
  return true;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gathers six bits per character and emits a byte whenever eight or more are waiting. For "TWFu":
// T is 19 and W is 22, so value is 1238 with 12 bits; shifting by 4 gives 77, 'M', and 4 bits stay
// for the next byte. Old high bits are shifted out of the unsigned value or masked off. The first
// '=' ends the decoding, and a character outside the alphabet fails it.
bool DecodeBase64(const std::vector<std::string>& lines, std::string& bytes) {
  bytes.clear();
  unsigned value = 0;
  int bits = 0;
  for (const std::string& line : lines) {
    for (char c : line) {
      if (c == '=') return true;
      // The length 64 leaves out the array's closing NUL, so a NUL byte in the data is rejected
      // and not taken as value 64.
      const char* at = std::char_traits<char>::find(kAlphabet, 64, c);
      if (at == nullptr) return false;
      value = (value << 6) | static_cast<unsigned>(at - kAlphabet);
      bits += 6;
      if (bits >= 8) {
        bits -= 8;
        bytes.push_back(static_cast<char>((value >> bits) & 0xFF));
      }
    }
  }
  return true;
}

}  // namespace

// Queues only the entering command. The steps for the room are held back in `follow` until the
// answer shows a room prompt, so a refused entry sends none of them and their reservations stay.
// The callback moves the steps out, so it can serve one answer only.
void TPatrolCore::InRoom(const std::string& code, int room, std::vector<TStep> steps, const std::string& head) {
  auto follow = std::make_shared<std::vector<TStep>>(std::move(steps));
  TStep enter;
  enter.lines = {room == logstore::kBoardRoom ? std::string("BBS") : "MES " + std::to_string(room)};
  enter.barrier = true;
  enter.done = [this, code, room, follow, head](const TAnswer& a) {
    if (!IsRoomPrompt(a.prompt)) {
      Note(head + " (" + code + "): " + FirstLine(a) + "（予約は残しました）");
      return;
    }
    progress_.room = room;
    // Added last, so that the room is left after its own steps.
    follow->push_back(BackToForum());
    Then(std::move(*follow));
  };
  std::vector<TStep> first;
  first.push_back(std::move(enter));
  Then(std::move(first));
}

bool TPatrolCore::ForumBlock(std::shared_ptr<TForumJob> job, std::size_t index) {
  TReservationFile& file = *job->file;
  const std::vector<std::string> lines = file.BlockLines(index);
  const std::string& code = job->code;
  const std::string head = lines.front();
  // Holds the file by reference and runs only when an answer has arrived, so the file must outlive
  // the queued steps.
  auto done = [&file, index] { file.MarkDone(index); };
  switch (file.Blocks()[index].kind) {
    case mok::TBlockKind::Forum: {
      if (lines.size() < 2) return false;
      const std::string& area = lines[1];
      if (const int room = RoomOf(area); room > 0 && lines.size() >= 3) {
        const std::string& tail = lines[2];
        std::vector<TStep> steps;
        // "*#1,5,9" passes "1,5,9" on; the list is checked first because NumbersOf itself rejects
        // nothing.
        if (tail.starts_with("*#") && mok::IsNumberList(tail.substr(2))) {
          steps.push_back(ReadBodies(code, room, NumbersOf(tail.substr(2)), done));
        } else if (tail == "*RC MAX" || (tail.starts_with("*RC ") && IsDigits(tail.substr(4)))) {
          TStep titles;
          // "*RC MAX" asks for the titles from number 1, "*RC 120" becomes "TI RC 120".
          titles.lines = {tail == "*RC MAX" ? std::string("TI RC 1") : "TI RC " + tail.substr(4)};
          titles.done = [this, code, room, done](const TAnswer& a) {
            if (!IsRoomPrompt(a.prompt)) return;
            // The titles are stored before the block is marked; the other order could lose the
            // reservation together with its titles when the write fails.
            if (!store_->AppendTitles(code, room, a.lines)) {
              Fail(TPatrolEnd::StoreFailed, logstore::RoomFilePath(store_->LogPath(), code, 'R', room));
              return;
            }
            done();
          };
          steps.push_back(std::move(titles));
        } else {
          return false;
        }
        InRoom(code, room, std::move(steps), head + " " + area);
        return true;
      }
      // Layout of a library block: "*LIB n", the action, the entry's number, its file name. The
      // name is needed even for a download, as the fallback when the service sends no usable one.
      if (area.starts_with("*LIB ") && IsDigits(area.substr(5)) && lines.size() >= 5 && IsDigits(lines[3])) {
        const int library = std::atoi(area.substr(5).c_str());
        const int number = std::atoi(lines[3].c_str());
        const std::string name = lines[4];
        std::vector<TStep> steps;
        if (lines[2] == "*HOSOKU") {
          steps.push_back(FetchSupplement(code, library, number, name, done));
        } else if (lines[2] == "*DOWN PROT:BPL") {
          TStep down;
          down.lines = {"DOWN " + std::to_string(library) + " " + std::to_string(number)};
          down.done = [this, code, name, head, done](const TAnswer& a) { SaveDownload(code, name, a, done); };
          steps.push_back(std::move(down));
        } else {
          return false;
        }
        Then(std::move(steps));
        return true;
      }
      return false;
    }
    case mok::TBlockKind::Shortcut: {
      // Uploads share this block kind with posts, so they are picked out before the checks for a
      // post.
      if (IsLibraryUpload(lines)) return UploadToLibrary(job, index);
      if (lines.size() < 3 || !EndsComposition(lines) || !Sendable(lines)) return false;
      const int room = RoomOf(lines[1]);
      if (room == 0) return false;
      std::vector<std::string> text;
      // On the board the text starts right at the third line and SAY is supplied here; in a room
      // the third line is itself the command and only loses its star, "*RE 12" becoming "RE 12".
      if (room == logstore::kBoardRoom) {
        text.push_back("SAY");
        text.insert(text.end(), lines.begin() + 2, lines.end());
      } else if (lines[2] == "*SAY" || (lines[2].starts_with("*RE ") && IsDigits(lines[2].substr(4)))) {
        text.push_back(lines[2].substr(1));
        text.insert(text.end(), lines.begin() + 3, lines.end());
      } else {
        return false;
      }
      TStep post;
      post.lines = std::move(text);
      post.done = [this, head, done](const TAnswer& a) {
        if (Contains(a, dialect::kPosted)) {
          done();
        } else {
          Note(head + ": " + FirstLine(a) + "（予約は残しました）");
        }
      };
      std::vector<TStep> steps;
      steps.push_back(std::move(post));
      InRoom(code, room, std::move(steps), head + " " + lines[1]);
      return true;
    }
    case mok::TBlockKind::Sysop: {
      // The text begins at the third line; a block whose third line starts with "TPC" is not
      // handled here and stays in the file.
      if (lines.size() < 3 || lines[2].starts_with("TPC") || !EndsComposition(lines) || !Sendable(lines)) return false;
      TStep mail;
      mail.lines = {"SYSOP"};
      mail.lines.insert(mail.lines.end(), lines.begin() + 2, lines.end());
      mail.done = [this, head, code, done](const TAnswer& a) {
        if (Contains(a, dialect::kMailSent)) {
          done();
        } else {
          Note(head + " " + code + ": " + FirstLine(a) + "（予約は残しました）");
        }
      };
      std::vector<TStep> steps;
      steps.push_back(std::move(mail));
      Then(std::move(steps));
      return true;
    }
    case mok::TBlockKind::ChangeHandle: {
      // The handle goes onto a command line, so it must pass the field check, be non-empty and
      // take no more than 16 bytes.
      if (lines.size() < 3 || !mok::IsSafeField(lines[2]) || lines[2].empty() || lines[2].size() > 16) return false;
      TStep change;
      change.lines = {"CHGHANDLE " + lines[2]};
      change.done = [this, head, code, done](const TAnswer& a) {
        if (Contains(a, dialect::kHandleChanged)) {
          done();
        } else {
          Note(head + " " + code + ": " + FirstLine(a) + "（予約は残しました）");
        }
      };
      std::vector<TStep> steps;
      steps.push_back(std::move(change));
      Then(std::move(steps));
      return true;
    }
    case mok::TBlockKind::DeleteTitle: {
      // *DELTITLE, code, "MES n", "修正します", the numbers, "*END".
      if (lines.size() < 6 || lines.back() != "*END") return false;
      const int room = RoomOf(lines[2]);
      if (room == 0) return false;
      std::vector<int> numbers;
      // The numbers run from the fifth line to the one before "*END"; a single bad entry rejects
      // the whole block, so no partial cancellation is sent.
      for (std::size_t i = 4; i + 1 < lines.size(); ++i) {
        if (!IsDigits(lines[i])) return false;
        numbers.push_back(std::atoi(lines[i].c_str()));
      }
      TStep cancel;
      // 3, 4, 5 and 9 are sent as "DEL 3-5,9".
      cancel.lines = {"DEL " + NumberListText(numbers)};
      cancel.done = [this, head, code, done](const TAnswer& a) {
        for (const std::string& line : a.lines)
          if (!ContainsText(dialect::kCancelled, line)) Note(head + " " + code + ": " + line);
        done();
      };
      std::vector<TStep> steps;
      steps.push_back(std::move(cancel));
      InRoom(code, room, std::move(steps), head + " " + lines[2]);
      return true;
    }
    default:
      return false;
  }
}

// Scans the answer for the header line, collects what follows up to the end line, decodes it and
// compares the length with the announced size before anything reaches the store. `done` runs only
// after the file is saved.
void TPatrolCore::SaveDownload(const std::string& code, const std::string& reserved, const TAnswer& answer,
                               const std::function<void()>& done) {
  std::string name;
  long size = -1;
  std::vector<std::string> data;
  bool inData = false;
  bool complete = false;
  for (const std::string& line : answer.lines) {
    if (inData) {
      if (line == dialect::kDownloadEnd) {
        complete = true;
        break;
      }
      data.push_back(line);
    } else if (line.starts_with(dialect::kDownloadHead)) {
      const std::string rest = line.substr(dialect::kDownloadHead.size());
      // The size follows the last blank, so a name may contain blanks itself: "my log.txt 2048"
      // gives "my log.txt" and 2048. Without a blank the size stays -1, which no byte count
      // equals, so the download is refused.
      const std::size_t blank = rest.rfind(' ');
      name = rest.substr(0, blank);
      size = blank == std::string::npos ? -1 : std::atol(rest.c_str() + blank + 1);
      inData = true;
    }
  }
  const std::string what = "*DOWN " + code + " " + reserved;
  std::string bytes;
  if (!complete || !DecodeBase64(data, bytes) || static_cast<long>(bytes.size()) != size) {
    // Once a header was seen the data is at fault and a fixed text is noted; otherwise the
    // service's first line gives the reason.
    Note(what + ": " + (inData ? std::string("ファイルを受け取れませんでした") : FirstLine(answer)) + "（予約は残しました）");
    return;
  }
  // The service's name only when it is a bare file name; else the one the reservation gave.
  if (!mok::IsPlainFileName(name)) name = reserved;
  std::string savedAs;
  switch (store_->SaveDownload(name, bytes, savedAs)) {
    case TPatrolStore::TSave::Saved:
      // The store may pick another name when this one is taken; the member is told, and the
      // reservation still counts as carried out.
      if (savedAs != name) Note(what + ": 同じ名前のファイルがあるので " + savedAs + " として保存しました");
      done();
      return;
    case TPatrolStore::TSave::BadName:
      Note(what + ": ファイル名が正しくありません（予約は残しました）");
      return;
    case TPatrolStore::TSave::Failed:
      Fail(TPatrolEnd::StoreFailed, dosfs::Join(store_->DownloadPath(), name));
      return;
  }
}

// Unlike ForumBlock it notes a badly formed block itself. The first line is the block's command
// and is replaced by SEND; the rest goes out unchanged, including the closing /POST or /E.
bool TPatrolCore::MailBlock(TReservationFile& file, std::size_t index) {
  const std::vector<std::string> lines = file.BlockLines(index);
  if (lines.size() < 2 || !EndsComposition(lines) || !Sendable(lines)) {
    Note(lines.front() + ": メールの終わり（/POST）がないか、長すぎる行があります（予約は残しました）");
    return false;
  }
  TStep send;
  send.lines = {"SEND"};
  send.lines.insert(send.lines.end(), lines.begin() + 1, lines.end());
  send.done = [this, &file, index](const TAnswer& a) {
    if (Contains(a, dialect::kMailSent)) {
      file.MarkDone(index);
    } else {
      Note("*MAIL: " + FirstLine(a) + "（予約は残しました）");
    }
  };
  Queue(std::move(send));
  return true;
}

}  // namespace engine
