// Threads of a log: the message a chain of comments starts from.
#pragma once

#include "browser/title_file.h"

// The record at the root of record k's thread: k itself when it comments on nothing; otherwise the
// records are searched from the last one down for the number it comments on, each one found that
// comments on another becomes the new start and the search goes on further down; the first found
// that comments on nothing is the root, and when the search runs out the last start is.
int FindThreadRootIndex(const TMessageIndex& index, int k);

// The record whose message number is `number`, searching from the last record down; -1 when none.
int FindRecordByNumber(const TMessageIndex& index, int number);
