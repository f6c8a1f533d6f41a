// The record files the main menu opens in the editor or viewer, and the masked copy of the patrol
// file shown instead of the file itself (it holds the areas' and, after a first run, the service's
// passwords).
#pragma once

#include <optional>
#include <string>
#include <string_view>

class TInitial;
class TCominit;

// The patrol file's bytes with every password line replaced by "********": the third line of each
// entry of *HPLIST and *PATIOLIST, the password of a *GO HP and *GO PATIO section, and "*PASSWORD"
// lines. Lines end as they did.
std::string MaskPatrolFilePasswords(std::string_view bytes);
// Writes <mokpath>/ttlmok_masked.txt: a first line saying what it is, then the masked patrol file.
// Its path, or nullopt when the patrol file cannot be read or the copy written.
std::optional<std::string> WriteMaskedPatrolFile(const TInitial& settings);

// The file a record command (336, 337, 341, 357, 373, 375, 364) opens; "" for another command.
// With the outside terminal (terminal off) the terminal's records lie in the folder of `termpath`.
std::string RecordFile(int command, const TInitial& settings, const TCominit& com);
