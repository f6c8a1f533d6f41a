// The main window's receiver of the private requests (WM_USER, code in wParam, argument in lParam).
#pragma once

#include "patrol/patrol_host.h"
#include "platform/owl/types.h"

// Handles request `code` with `argument`; codes and arguments outside the table are ignored.
owl::LRESULT EvUserCommand(TPatrolHost& host, owl::WPARAM code, owl::LPARAM argument);

// Request 19: the patrol state changed (lParam 0 started, 1 the engine's patrol ended).
void PatrolStateChanged(TPatrolHost& host, owl::LPARAM argument);
