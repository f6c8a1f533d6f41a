// The blocks the address book writes into the MOK file for its selected IDs: text mail (ten
// recipients a block, optionally as a mailing list, with an inserted file, a "FROM:" line and the
// expanded signature), binary mail, profile requests and mail cancellations; and the checks that keep
// the free text of a mail from ending its block early.
#pragma once

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TInitial;

namespace addressbook {

inline constexpr std::size_t kRecipientsPerBlock = 10;
inline constexpr std::size_t kIdsPerLine = 5;       // member IDs on one line of a binary mail
inline constexpr std::size_t kSignatureMax = 2047;  // the signature and its expansion
inline constexpr std::size_t kSubjectMax = 38;

struct TTextMail {
  std::string subject;
  std::vector<std::string> ids;          // in list order
  std::optional<std::string> from;       // the handle of a "FROM:" line
  bool mailingList = false;              // `maillist`: {LIST:} lines when there are two or more IDs
  std::string ownId;                     // the member's own {LIST:} ID ("" for none)
  std::optional<std::string> insert;     // the inserted file's text, line ends LF
  std::optional<std::string> signature;  // the expanded signature
};

// "*MAIL", "SUB:", up to ten "TO:", [FROM:], [{LIST:} each ID again and the own ID], [the file, "\n"],
// [the signature, "\n"], "/POST"; a block per ten IDs.
std::string TextMailBlocks(const TTextMail& mail);

// "*BMAIL", "*UPLOAD TYPE:BIN PROT:BPL", the path, the subject, the member IDs five a line joined by
// ",", each internet address on a line of its own, then an empty line.
std::string BinaryMailBlock(std::string_view path, std::string_view subject, const std::vector<std::string>& ids);

// "*PROF <ID>" a line.
std::string ProfileRequests(const std::vector<std::string>& ids);

// "*DELMAIL", the ID, "メール送信取消" for each ID.
std::string MailCancels(const std::vector<std::string>& ids);

// The signature with its marks replaced: %D the date "%d/%02d/%02d", %T the time "%02d:%02d", %H
// `userName`, %I `userId`; "%" and any other character are dropped, a "%" at the end ends the text;
// carriage returns are dropped. At most 2047 bytes, never ending inside a two-byte character.
//   "%H／%I (%D %T)" at 1996-05-07 09:05 -> "もくたろう／ABC01234 (1996/05/07 09:05)"
std::string ExpandSignature(std::string_view text, const std::tm& now, std::string_view userName,
                            std::string_view userId);

// The member's own ID for the mailing list: `user_id` for `idsel` 0, `user_id2` for 1, else "".
std::string OwnListId(const TInitial& settings);

// The text with each carriage return before a line feed dropped (a file read as it lies on disk).
std::string DropCarriageReturns(std::string_view text);

// False when a line of `text`, or a piece of it as the line reader cuts long lines (511 bytes), is
// an end line ("/POST", "/E", "*END"): it would end the mail early and turn the rest into
// instructions.
bool IsSafeBodyText(std::string_view text);

}  // namespace addressbook
