// The patrol core run to its end in a loop that waits on the connection (poll): the outside
// terminal's stand-in, the tests and the bench drive a patrol this way. The engine window polls the
// same core from its tick instead.
#pragma once

#include "dll/engine/patrol_core.h"
#include "dll/engine/tcp_connection.h"

namespace engine {

// Prepares the core, connects, runs the patrol to its end (titles never wait for a title agent)
// and wraps up the records. Returns how it ended.
TPatrolEnd RunPatrol(TPatrolCore& core, const TServiceAddress& address);

}  // namespace engine
