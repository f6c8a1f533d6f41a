// The answer blocks of the reader: a new post, a reply, a mail to the author or to the forum's
// operator and the request of the author's profile, as MOK instruction text, with the checks that
// keep text from the log and the member's files from turning into instructions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "browser/message_header.h"
#include "browser/title_file_names.h"

enum class TAnswerKind {
  Post,          // 発言
  Reply,         // 返答
  MailToAuthor,  // メール
  SysopMail,     // シスオペ宛メール
  Profile,       // プロフィール取得
};

// Everything a block is made of, gathered by the reader before it writes.
struct TAnswerSource {
  std::string area;        // "MES", "INE", "BUL", "TPB", "PATIO", "PARTY", "MAIL"
  std::string forumCode;   // the forum, patio or home party
  TRoomPath roomPath{};    // topic numbers first, the room last; [n, 0, 0, 0, 0] is room n
  TMessageFields message;  // the message on display
  std::vector<std::string> quoted;  // the selected display lines, in list order
  std::string insertChar;  // quote prefix (`insertchar`)
  bool templates = false;  // `header`: the header and footer below are used
  std::string header;      // the expanded header template of the block's index
  std::string footer;      // the expanded footer template
  bool commentHead = false;
  // The broadcast recipients of the message (with `maillist` on and the list found); nullopt
  // writes the sender alone.
  std::optional<std::vector<std::string>> recipients;
  std::string ownId;       // the member ID in use; "" skips no recipient
  std::vector<std::string> links;  // lines of link.dat to insert (empty: none)
};

enum class TAnswerStatus {
  Ok,
  NoBlock,       // the command writes nothing in this area
  UnsafeLine,    // a line of the block would end it early ("/POST", "/E", "*END")
  BadForumCode,  // the forum code is not a code, or "*CODE" would read as another instruction
  BadNumber,     // the message number is not a number
  BadSenderId,   // the sender is not a member ID (profile request)
};

struct TAnswerBlock {
  TAnswerStatus status = TAnswerStatus::Ok;
  std::string text;        // the block, lines ended by "\n" (the MOK writer's text mode adds CR)
  std::string badText;     // the refused line, code, number or ID
};

// The template pair a command uses in an area: 0-2 forum rooms and boards (reply, post, mail),
// 3-5 patio, 6-8 home party, 9-10 mail (reply, new mail); nullopt for a command without a block
// (and for the profile request, which has no templates).
std::optional<int> AnswerTemplateIndex(TAnswerKind kind, std::string_view area);

// The "*TPC" and area lines of a room: [3, 0, ...] -> "*MES 3"; [5, 2, 7, 0, 0] -> "*TPC 5,2",
// "*MES 7". `area` is "MES" or "BUL".
std::vector<std::string> RoomLines(const TRoomPath& path, std::string_view area);

// The block of a command for the message on display. Example, a reply in room 3 with templates
// off and one quoted line: "*FABC\n*MES 3\n*RE 12\nSUB:RE:件名\n｜引用\n\n\n/POST\n".
TAnswerBlock BuildAnswerBlock(TAnswerKind kind, const TAnswerSource& source);
