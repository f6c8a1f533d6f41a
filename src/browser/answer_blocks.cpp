// The shapes of the reader's answer blocks.
#include "browser/answer_blocks.h"

#include <algorithm>

#include "browser/reply_subject.h"
#include "mok/mok_language.h"
#include "settings/member_id.h"

namespace {

// Writes a reader's answer as MOK instruction text, or refuses it with a status and the offending
// text. BuildAnswerBlock makes a writer for one use; its Build checks area, forum code and number
// first, writes the opening lines of the kind, and lets Common add header, quotes, links, footer
// and the closing line. Free text passes through TBlockText, which remembers the first line that
// would end the block early. Build asks for that line only at the end and then gives up the whole
// text.
bool IsDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The path's numbers up to the last non-zero one.
std::vector<int> PathNumbers(const TRoomPath& path) {
  std::vector<int> numbers;
  // Only zeros at the end are popped afterwards: [5, 0, 7, 0, 0] gives 5, 0, 7, and a path of
  // zeros gives an empty list.
  for (short level : path) numbers.push_back(level);
  while (!numbers.empty() && numbers.back() == 0) numbers.pop_back();
  return numbers;
}

// `count` must not exceed the size of the list. Callers pass one less than the size to leave the
// room off: 5, 2, 7 with a count of 2 gives "5,2".
std::string Joined(const std::vector<int>& numbers, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) text += ',';
    text += std::to_string(numbers[i]);
  }
  return text;
}

// Collects the lines of one block, noting the first body line that would end it early.
class TBlockText {
 public:
  // Appends without the test that Body makes. The closing "/POST" has to come this way, as Body
  // would note it as a line that ends the block.
  void Line(std::string_view line) {
    text_.append(line);
    text_ += '\n';
  }
  // Free text: one line each, each checked.
  void Body(std::string_view line) {
    // The line is still appended after it is noted, which does no harm because Build then returns
    // none of the text.
    if (unsafe_.empty() && !mok::IsSafeBodyLine(line)) unsafe_ = std::string(line);
    Line(line);
  }
  // Text that may hold line breaks (an expanded template).
  void BodyText(std::string_view text) {
    // Each "\n" separates two lines, so "a\nb" gives two, an empty text gives one empty line, and
    // a break at the end adds an empty line.
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = text.find('\n', start);
      Body(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  const std::string& Text() const { return text_; }
  const std::string& Unsafe() const { return unsafe_; }

 private:
  std::string text_;
  std::string unsafe_;
};

class TAnswerWriter {
 public:
  TAnswerWriter(TAnswerKind kind, const TAnswerSource& s) : kind_(kind), s_(s) {}

  TAnswerBlock Build();

 private:
  bool Posting() const { return kind_ == TAnswerKind::Post; }
  std::string ReplySubject() const { return MakeReplySubject(s_.message.subject, s_.commentHead); }
  // H, Q, L and F, the parts every block but the profile request ends with.
  void Common();
  void Recipients(bool broadcast);
  TAnswerBlock Refused(TAnswerStatus status, std::string what) const { return {status, {}, std::move(what)}; }

  TAnswerKind kind_;
  // Held by reference: the source must live until Build has returned.
  const TAnswerSource& s_;
  TBlockText b_;
};

void TAnswerWriter::Common() {
  if (s_.templates) {
    b_.BodyText(s_.header);
    if (Posting()) {
      b_.Line("");
      b_.Line("");
    }
  }
  // The prefix is joined before the test, so what is judged is the line as it will stand in the
  // block, not the quoted text alone.
  for (const std::string& line : s_.quoted) b_.Body(s_.insertChar + line);
  for (const std::string& line : s_.links) b_.Body(line);
  b_.Line("");
  if (s_.templates) {
    b_.BodyText(s_.footer);
  } else {
    // With templates off this second empty line takes the footer's place.
    b_.Line("");
  }
  b_.Line("/POST");
}

void TAnswerWriter::Recipients(bool broadcast) {
  // No list and an empty list differ: without a list the sender is addressed, with an empty one no
  // TO line is written.
  if (!s_.recipients) {
    b_.Line("TO:" + s_.message.senderId);
    return;
  }
  for (const std::string& id : *s_.recipients) {
    // The member's own ID is left out of the TO lines only; the LIST lines below name each
    // recipient. With recipients A and B and own ID B the result is TO:A, then LIST lines for A
    // and B.
    if (s_.ownId.empty() || id != s_.ownId) b_.Line("TO:" + id);
  }
  if (broadcast) {
    for (const std::string& id : *s_.recipients) b_.Line("{LIST:" + id + "}");
  }
}

// True when "*CODE" heads a block of its own that the splitter routes to CODE (and is not read
// as "*GO ...", "*HP ...", "*MAIL" or another word of the language).
bool IsShortcutCode(std::string_view code) {
  // Asks the parser itself by giving it a minimal block, so no second list of the language's words
  // has to be kept in step here.
  const std::vector<std::string> lines = {"*" + std::string(code), "*MES 1", "/POST"};
  const mok::TParseResult parsed = mok::ParseMok(lines, "");
  return parsed.status == mok::TParseStatus::Ok && parsed.blocks.size() == 1 &&
         parsed.blocks[0].kind == mok::TBlockKind::Shortcut && parsed.blocks[0].destination == code;
}

TAnswerBlock TAnswerWriter::Build() {
  const std::string& area = s_.area;
  const bool room = area == "MES" || area == "INE";
  const bool board = area == "BUL" || area == "TPB";
  // Profile requests, mail to the author, and posts and replies in the mail area name no forum, so
  // a bad code must not refuse them.
  const bool usesCode = kind_ != TAnswerKind::Profile && kind_ != TAnswerKind::MailToAuthor &&
                        !(area == "MAIL" && (kind_ == TAnswerKind::Post || kind_ == TAnswerKind::Reply));
  // A profile request has no template index although it does write a block, hence the exception.
  if (!AnswerTemplateIndex(kind_, area) && kind_ != TAnswerKind::Profile) return Refused(TAnswerStatus::NoBlock, {});
  if (usesCode) {
    // The stricter test applies only where the code itself follows the asterisk; elsewhere it
    // stands on its own line or after another word.
    const bool shortcut = (room || board) && kind_ != TAnswerKind::SysopMail;
    if (!mok::IsValidAreaCode(s_.forumCode) || (shortcut && !IsShortcutCode(s_.forumCode))) {
      return Refused(TAnswerStatus::BadForumCode, s_.forumCode);
    }
  }
  const bool replying = kind_ == TAnswerKind::Reply;
  // The number goes into the "*RE" or "#" line. A reply in the mail area writes no number, so it
  // is not tested there.
  if (replying && area != "MAIL" && !IsDigits(s_.message.number)) {
    return Refused(TAnswerStatus::BadNumber, s_.message.number);
  }
  const std::vector<int> path = PathNumbers(s_.roomPath);
  switch (kind_) {
    case TAnswerKind::Profile:
      if (!IsValidMemberId(s_.message.senderId)) return Refused(TAnswerStatus::BadSenderId, s_.message.senderId);
      b_.Line("*PROF " + s_.message.senderId);
      // Returns before Common, so this block gets no templates, quotes or "/POST".
      return {TAnswerStatus::Ok, b_.Text(), {}};
    case TAnswerKind::MailToAuthor:
      b_.Line("*MAIL");
      b_.Line("SUB:" + ReplySubject());
      Recipients(false);
      break;
    case TAnswerKind::SysopMail:
      b_.Line("*SYSOP");
      b_.Line(s_.forumCode);
      // The last number is the room and is left off: path 5, 2, 7 gives "TPC 5,2". A path of one
      // number gets no such line.
      if (path.size() > 1) b_.Line("TPC " + Joined(path, path.size() - 1));
      b_.Line("SUB:" + ReplySubject());
      break;
    case TAnswerKind::Post:
    case TAnswerKind::Reply:
      if (room || board) {
        b_.Line("*" + s_.forumCode);
        // INE rooms are written with the word MES, and TPB boards with BUL.
        for (const std::string& line : RoomLines(s_.roomPath, room ? "MES" : "BUL")) b_.Line(line);
        if (replying) {
          b_.Line("*RE " + s_.message.number);
          b_.Line("SUB:" + ReplySubject());
        } else {
          if (room) b_.Line("*SAY");
          b_.Line("SUB:");
        }
      } else if (area == "PATIO") {
        b_.Line("*PATIO " + s_.forumCode);
        b_.Line(replying ? "*RE " + s_.message.number : std::string("*SAY"));
        b_.Line(replying ? "SUB:" + ReplySubject() : std::string("SUB:"));
      } else if (area == "PARTY") {
        b_.Line("*HP " + s_.forumCode);
        b_.Line("*WRITE");
        if (replying) b_.Line("#" + s_.message.number + " " + ReplySubject());
      } else {  // MAIL
        b_.Line("*MAIL");
        b_.Line(replying ? "SUB:" + ReplySubject() : std::string("SUB:"));
        Recipients(true);
      }
      break;
  }
  Common();
  // Can be asked only now, since the free text is added in Common.
  if (!b_.Unsafe().empty()) return Refused(TAnswerStatus::UnsafeLine, b_.Unsafe());
  return {TAnswerStatus::Ok, b_.Text(), {}};
}

}  // namespace

std::optional<int> AnswerTemplateIndex(TAnswerKind kind, std::string_view area) {
  const bool forum = area == "MES" || area == "INE" || area == "BUL" || area == "TPB";
  // Start of the area's group of templates; the command adds its offset, so a post in PATIO gives
  // 3 + 1 = 4.
  const int base = forum ? 0 : area == "PATIO" ? 3 : area == "PARTY" ? 6 : area == "MAIL" ? 9 : -1;
  switch (kind) {
    case TAnswerKind::Reply:
      // Boards take no reply; Build turns the missing index into NoBlock.
      if (base < 0 || area == "BUL" || area == "TPB") return std::nullopt;
      return base;
    case TAnswerKind::Post:
      if (base < 0) return std::nullopt;
      return base + 1;
    case TAnswerKind::MailToAuthor:
      return area == "PATIO" ? 5 : area == "PARTY" ? 8 : 2;
    case TAnswerKind::SysopMail: return 2;
    case TAnswerKind::Profile: return std::nullopt;
  }
  return std::nullopt;
}

std::vector<std::string> RoomLines(const TRoomPath& path, std::string_view area) {
  const std::vector<int> numbers = PathNumbers(path);
  std::vector<std::string> lines;
  const std::string word = "*" + std::string(area) + " ";
  // This early return also protects the code below: past it the second level is not zero, so the
  // list holds at least two numbers and size() - 1 cannot wrap round. A path of zeros ends here as
  // room 0.
  if (path[1] == 0) {
    lines.push_back(word + std::to_string(path[0]));
    return lines;
  }
  lines.push_back("*TPC " + Joined(numbers, numbers.size() - 1));
  lines.push_back(word + std::to_string(numbers.back()));
  return lines;
}

TAnswerBlock BuildAnswerBlock(TAnswerKind kind, const TAnswerSource& source) {
  return TAnswerWriter(kind, source).Build();
}
