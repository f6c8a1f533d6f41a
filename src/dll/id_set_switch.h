// Switching the settings in use to another ID set: its settings file, the engine's communication
// settings and the outside terminal's files; and the notices the member is shown about ID sets.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/message_ids.h"
#include "settings/id_set_exchange.h"

class TCominit;
class Message;

// One thing the member must be told: an error text and what follows it (a path or a name).
struct TIdSetNotice {
  msg::Error error;
  std::string detail;
};

struct TIdSetResult {
  bool done = false;            // the operation took place (the set was switched, added or deleted)
  bool forumTableFull = false;  // the forum-table rebuild of the new set stopped at a full table
  std::vector<TIdSetNotice> notices;
};

// Switches to the set `name` ("" = the standard set), in the order the ID selector and the start-up
// share. `saveFirst` is the selector's switch: the set in use is `previd`; its communication and
// settings files are saved first (a failed save stops the switch), and the chosen name is noted as
// `previd` in the standard settings file too, so a start without a member ID resumes it. Without it
// (the start-up) the standard set is the one in use, and a chosen set without a settings file
// leaves the standard set in use with `previd` cleared. Unless `inishare`, the set's settings file
// is loaded (a missing one: nothing changes) and the forum table rebuilt; `previd` becomes `name`.
// The built-in engine then loads the set's N.TUR; the outside terminal loads the standard one and
// exchanges VARIABLE.TXT and SARFUNDO.INI for the set's copies (see idset::ExchangeLiveFile).
// `name` must be "" or a member ID; anything else changes nothing.
TIdSetResult SwitchUserId(TCominit& com, std::string_view name, bool saveFirst);

// The notice for the outcome of one live file's exchange (none when there is nothing to tell).
std::optional<TIdSetNotice> ExchangeNotice(idset::TExchangeStatus status, const std::string& livePath);

// Shows each notice (caption 5) and, after a full forum table, the table's warning.
void ShowIdSetNotices(const TIdSetResult& result, const Message& texts);
