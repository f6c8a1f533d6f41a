// The member's raw log import (main menu command 369): choose a captured log, file its messages into
// the store, and report what could not be done.
#pragma once

class TInitial;

// Shows the file-open dialog on logpath for a log file, restores the current directory, imports the
// chosen log with the wait cursor, and shows error text 6 (directory not restorable), 3 (log not
// readable) or 69 (a store file could not be written). Cancelling the dialog does nothing.
void ImportRawLogCommand(const TInitial& settings);
