// Telling the member how a monthly log archive ended: what failed (and that every log is still in
// place), what was skipped or kept.
#pragma once

#include "store/month_archive.h"

class Message;

// Shows the boxes the result calls for (none when it went through cleanly); the texts of the
// table, with the files concerned.
void ReportArchiveResult(const archive::TArchiveResult& result, const Message& texts);
