// What the stand-in keeps besides the forums: the service's notices (opening message, flash news,
// weekly news) and each member's own records (clipping folders, billing statement, sent-mail book,
// profile, absence notice, access gifts, shareware remittances, the password).
//
//   notices/opening.txt, notices/flash.txt   plain lines shown at login
//   notices/news.txt                         weekly news (records of message_file.h)
//   notices/seen.txt                         "<ID> news <number>": the newest news a member has read
//   shares.ini                               [<n>] name=, author=: shareware the service collects for
//   shares/<n>.txt                           "<ID> <YY/MM/DD>" per remittance
//   members/<ID>/clipN.txt                   clipping folder N (1-3), records; "read: yes" once shown
//   members/<ID>/bill.txt                    the billing statement, plain lines
//   members/<ID>/sent.txt                    the sent-mail book (records: to, subject, date, number)
//   members/<ID>/profile.txt, disclose       the profile lines; "disclose" exists while it is public
//   members/<ID>/absence.txt                 the absence notice while it is set
//   accounts.ini                             the password (shared with TContent)
//   members/<ID>/gifts.txt                   access gifts to the member (from:, subject: the kind,
//                                            body: the message; "read: yes" once received)
//
// Every ID and number that comes from a session is checked before it names a file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "service/message_file.h"

namespace service {

inline constexpr int kClipFolders = 3;

// The names of the clipping folders 1-3.
const char* ClipFolderName(int folder);
// The gift of an access gift kind: 1 500円, 2 1000円, 3 the cancellation of the member's last gift.
const char* GiftKindName(int kind);

class TMemberContent {
 public:
  explicit TMemberContent(std::filesystem::path root);

  std::vector<std::string> OpeningLines() const;
  std::vector<std::string> FlashLines() const;
  std::vector<TRecord> News() const;
  int NewsSeen(const std::string& id) const;
  bool SetNewsSeen(const std::string& id, int number);

  // Clipping folder 1-3 of a member.
  std::vector<TRecord> Clips(const std::string& id, int folder) const;
  bool WriteClips(const std::string& id, int folder, const std::vector<TRecord>& clips);

  std::vector<std::string> Bill(const std::string& id) const;

  std::vector<TRecord> SentBook(const std::string& id) const;
  bool WriteSentBook(const std::string& id, const std::vector<TRecord>& sent);
  bool AddSent(const std::string& id, TRecord sent);

  std::vector<std::string> Profile(const std::string& id) const;
  bool SetProfile(const std::string& id, const std::vector<std::string>& lines);
  bool Disclosed(const std::string& id) const;
  bool SetDisclosed(const std::string& id, bool disclosed);
  std::optional<std::vector<std::string>> Absence(const std::string& id) const;
  bool SetAbsence(const std::string& id, const std::vector<std::string>& lines);
  bool ClearAbsence(const std::string& id);

  bool Give(const std::string& from, const std::string& to, int kind, const std::string& message);
  // The gifts not received yet, now marked received.
  std::vector<TRecord> Receive(const std::string& id);

  // The shareware's name; nullopt when the service collects for no such number.
  std::optional<std::string> Shareware(int number) const;
  bool Remit(const std::string& id, int number);
  // Remittances to a shareware from the previous check's "MMDD" (empty: all) through today's.
  int Payments(int number, const std::string& fromMonthDay, const std::string& toMonthDay) const;

  // accounts.ini: the member's password becomes `fresh` when `old` is the one it holds.
  bool ChangePassword(const std::string& id, const std::string& old, const std::string& fresh);

  std::filesystem::path MemberFolder(const std::string& id) const;

 private:
  std::filesystem::path root_;
};

}  // namespace service
