// The split of fetched mail into the mail groups' logs: each mail also goes to mailid<NN>.log of
// the first group whose address book lists its sender (mailid99.log for the others, when asked).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// Sender ID -> group number (1-30) from the address books, in group order (group n = entry n-1);
// a book that cannot be read lists nobody.
std::map<std::string, int> MailGroupIds(const std::vector<std::string>& groupFiles);

// The mails by group log name ("mailid03.log"), in the order fetched; mails of senders outside
// every group go to "mailid99.log" when `others` is set, else nowhere.
std::map<std::string, std::vector<std::string>> SplitMailByGroup(const std::vector<std::vector<std::string>>& mails,
                                                                 const std::map<std::string, int>& ids, bool others);

}  // namespace engine
