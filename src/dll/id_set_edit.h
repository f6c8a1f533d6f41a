// Adding an ID set as a copy of the set in use, and deleting one by moving its files aside.
#pragma once

#include <string_view>

#include "dll/id_set_switch.h"

class TCominit;

// Makes the set `name` a copy of the set in use: its settings file N.INI, and with the built-in
// engine its N.TUR, with the outside terminal the copies N.VAR and N.SFU of the live terminal
// files. Refused (nothing written) for a name that is not a member ID (error text 116) and for a
// set that already has a file (an existing set is never overwritten). When a file cannot be
// written, the files made so far are removed again. The settings in use are not changed.
TIdSetResult AddIdSet(TCominit& com, std::string_view name);

// Deletes the set `name`: its files move to their ".BAK" names, and a `previd` of the standard
// settings file that named it is cleared. The set in use (`previd`) and the standard set are
// refused. `inipath` stays as it is.
TIdSetResult DeleteIdSet(TCominit& com, std::string_view name);
