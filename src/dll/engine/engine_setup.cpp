// The built-in engine's address and patrol configuration from the settings.
#include "dll/engine/engine_setup.h"

#include <algorithm>
#include <cstdlib>

#include "dll/communication_settings.h"
#include "platform/dosfs/dosfs.h"
#include "settings/initial.h"

namespace engine {

// Picks the service's address from the environment variable or the settings, then builds the
// patrol configuration from that address, the paths and the logins. A variable that is set but
// cannot be parsed gives nullopt and does not fall back to the settings.
std::optional<TServiceAddress> EngineServiceAddress(const TInitial& settings, const TCominit& com) {
  TServiceAddress address;
  if (const char* override = std::getenv(kServiceVariable); override && *override) {
    if (ParseServiceAddress(override, address)) return address;
    return std::nullopt;
  }
  const std::string& host = !settings.host_name.empty() ? settings.host_name : settings.host_ip;
  if (!ParseServiceAddress(host, address)) return std::nullopt;
  // A port written into the host setting stays; else the engine's own.
  const bool hasPort = host.starts_with("[") ? host.find("]:") != std::string::npos : std::count(host.begin(), host.end(), ':') == 1;
  // "host:23" has exactly one colon and "[::1]:23" holds "]:", so both keep their port; "host",
  // "[::1]" and an unbracketed address with several colons get TcpPort.
  if (!hasPort) address.port = com.TcpPort;
  return address;
}

TPatrolConfig EngineConfig(const TInitial& settings, const TCominit& com, const TServiceAddress& address) {
  TPatrolConfig c;
  c.patrolFile = dosfs::Join(settings.mokpath, "ttlmok.");
  c.mokDirectory = settings.mokpath;
  c.logPath = settings.logpath;
  c.downloadPath = settings.downpath;
  c.transcriptPath = com.ScrollFile;
  c.transcriptFresh = settings.overwrite;
  c.sessionRecordPath = com.PhoneFile;
  c.members[0] = {settings.user_id, com.Password};
  c.members[1] = {settings.user_id2, com.Password2};
  c.address = address.Text();
  for (const auto& group : settings.mailGroups) {
    // Stops at the first empty path, because a group's number is its position in this list.
    if (group.path.empty()) break;
    c.mailGroupFiles.push_back(group.path);
  }
  c.mailOthers = settings.cutmailetc;
  return c;
}

}  // namespace engine
