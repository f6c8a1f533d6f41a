// Address-book entries from the senders of the mail log.
#include "store/mail_senders.h"

#include <algorithm>
#include <set>

#include "platform/text/cp932.h"
#include "store/mail_group_file.h"

namespace mailgroup {

namespace {

// Walks the mail log, picks out the header lines and turns each new sender into an address-book
// entry. The fields sit at fixed byte columns, so the header test has to come first: it also
// proves the line long enough for them. A direct sender is read from the header itself, a gateway
// sender from a line further down, and both then pass the same ID check and the same duplicate
// test.
constexpr std::size_t kNameStart = 4;
constexpr std::size_t kNameField = 16;
constexpr std::size_t kIdStart = 22;
constexpr std::size_t kIdField = 17;        // bytes 22-38
constexpr std::size_t kGatewayLine = 4;     // the sender line of a gateway mail, after the header
constexpr std::size_t kGatewayColumn = 6;
constexpr std::size_t kAngleNameMax = 20;
constexpr std::size_t kRoundNameMax = 21;
// Blank-padded to 16 bytes because they are compared with the whole name field.
constexpr std::string_view kGateways[] = {"WIDE GATE       ", "INET GATE       "};

}  // namespace

bool IsMailHeaderLine(std::string_view l) {
  // The length test stands first, so index 51, the highest one used, is within the line.
  return l.size() > 51 && l[1] != ' ' && l[2] == ' ' && l[4] != ' ' && l[21] == ' ' && l[39] == ' ' &&
         l[48] == ' ' && l[42] == '/' && l[45] == '/' && l[51] == ':';
}

TGatewaySender GatewaySender(std::string_view line) {
  TGatewaySender sender;
  // Skips the six bytes of "From: ". A shorter line gives an empty address, which ends as a bare
  // "INET:" and is refused by IsAddressId.
  const std::string_view s = line.size() > kGatewayColumn ? line.substr(kGatewayColumn) : std::string_view();
  const std::size_t lt = cp932::FindChar(s, '<');
  if (lt != std::string_view::npos) {
    sender.name = std::string(cp932::SafeCut(s.substr(0, lt), kAngleNameMax));
    const std::size_t gt = s.find('>', lt + 1);
    // For "Taro <a@b>" lt is 5 and gt is 9, so three bytes are taken. Without a ">" the count is
    // npos and the address runs to the end of the line.
    sender.address = std::string(s.substr(lt + 1, gt == std::string_view::npos ? gt : gt - lt - 1));
    return sender;
  }
  // A character not found is npos, the largest value, so min picks the one that is there; with
  // neither, the whole text is the address and the name stays empty.
  const std::size_t end = std::min(cp932::FindChar(s, '('), cp932::FindChar(s, ' '));
  sender.address = std::string(s.substr(0, end));
  if (end < s.size()) {
    const std::string_view rest = s.substr(end + 1);
    sender.name = std::string(cp932::SafeCut(rest.substr(0, cp932::FindChar(rest, ')')), kRoundNameMax));
  }
  return sender;
}

TSenderScan ExtractSenders(const std::vector<std::string>& logLines, const std::vector<std::string>& knownIds,
                           std::size_t room) {
  TSenderScan scan;
  std::set<std::string> seen(knownIds.begin(), knownIds.end());
  // `room` counts new entries, not lines. Once it is used up the scan stops, so senders further
  // down are not counted as refused either.
  for (std::size_t i = 0; i < logLines.size() && scan.entries.size() < room; ++i) {
    const std::string_view line = logLines[i];
    if (!IsMailHeaderLine(line)) continue;
    const std::string_view field = line.substr(kNameStart, kNameField);
    std::string id;
    std::string entry;
    if (std::find(std::begin(kGateways), std::end(kGateways), field) != std::end(kGateways)) {
      // A header too near the end of the log gives an empty sender line instead of an index past
      // the end.
      const TGatewaySender sender = GatewaySender(i + kGatewayLine < logLines.size() ? logLines[i + kGatewayLine] : "");
      id = std::string(kInetPrefix) + sender.address;
      entry = MakeEntry(sender.name, id);
    } else {
      const std::string_view idField = line.substr(kIdStart, kIdField);
      id = std::string(idField.substr(0, idField.find(' ')));
      // The name field as the log has it, cut before a character it would split.
      entry = MakeEntry(cp932::SafeCut(line.substr(kNameStart, kNameField + 1), kNameField), id);
    }
    // Tested before the ID is recorded, so a bad ID that comes up three times counts three times.
    if (!IsAddressId(id)) {
      ++scan.refused;
      continue;
    }
    // The insert is test and record in one: it fails for a known ID and for one already found in
    // this log.
    if (!seen.insert(id).second) continue;
    scan.entries.push_back(std::move(entry));
  }
  return scan;
}

}  // namespace mailgroup
