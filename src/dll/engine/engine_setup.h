// What the built-in engine takes from the settings and the communication object: the service's
// address and the paths and logins of the patrol.
#pragma once

#include <optional>
#include <string>

#include "dll/engine/patrol_core.h"
#include "dll/engine/tcp_connection.h"

class TInitial;
class TCominit;

namespace engine {

// The environment variable that points the engine at a service for the tests and the demo
// ("127.0.0.1:2323"); it wins over the settings.
inline constexpr const char* kServiceVariable = "MOKTUR_SERVICE";

// MOKTUR_SERVICE when it is set, else `host_name` (or, when that is empty, `host_ip`) of the
// settings with TCominit::TcpPort; nullopt when neither names a usable host.
std::optional<TServiceAddress> EngineServiceAddress(const TInitial& settings, const TCominit& com);

// ttlmok. and the destination files in `mokpath`, the store under `logpath`, downloads in `downpath`,
// the records in the current directory, the transcript in TCominit::ScrollFile (started anew with
// `overwrite`), the session record in TCominit::PhoneFile, the two member IDs with their passwords.
TPatrolConfig EngineConfig(const TInitial& settings, const TCominit& com, const TServiceAddress& address);

}  // namespace engine
