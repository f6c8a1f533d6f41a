// The exchange of one live file of the outside terminal (VARIABLE.TXT, SARFUNDO.INI) with the copies
// that each ID set keeps beside it, with the marker file that names the set the live file belongs to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace idset {

// Stem of the files of a set: "MOKTUR" for the standard set (""), else the member ID itself.
inline constexpr std::string_view kStandardStem = "MOKTUR";
std::string CopyStem(std::string_view set);
// Set names as DOS compares file names: ASCII case ignored ("abcd1234" is "ABCD1234").
bool SameSet(std::string_view a, std::string_view b);

// One live file and the names around it, all in `folder` ("" = the current directory).
struct TLiveFile {
  std::string folder;
  std::string liveName;       // the file the terminal reads: "VARIABLE.TXT"
  std::string copyExtension;  // a set's copy is <stem><extension>: "ABCD1234.VAR", "MOKTUR.VAR"
  std::string markerName;     // one line naming the set the live file belongs to
  std::string backupName;     // where a start-up swap also keeps the replaced live file
};
TLiveFile TerminalVariableFile(std::string_view folder);  // VARIABLE.TXT, N.VAR, in the terminal's folder
TLiveFile TerminalIniFile(std::string_view folder);       // SARFUNDO.INI, N.SFU, in the Windows directory

std::string LivePath(const TLiveFile& file);
std::string CopyPath(const TLiveFile& file, std::string_view set);

// Copies a file whole (a temporary renamed over the target), created with mode 0600: the terminal's
// files and their copies may hold passwords. False when the target was not replaced.
bool CopySetFile(const std::string& from, const std::string& to);

// The set the live file belongs to, as its marker says; nullopt when there is no readable marker
// (a store from before markers). A marker left by an interrupted exchange ("MOKTUR>ABCD1234") is
// resolved by the bytes: the owner's copy was written before the live file was replaced, so a live
// file equal to it still belongs to the owner, and any other live file to the chosen set.
std::optional<std::string> LiveFileOwner(const TLiveFile& file);

struct TExchangeRequest {
  std::string chosen;  // the set whose copy becomes the live file ("" = the standard set)
  std::string inUse;   // the owner of a live file without a marker
  // The standard set's copy when MOKTUR's is missing (a store whose standard copies were named after
  // its member ID); "" for none. Read once: the next exchange saves the standard copy as MOKTUR's.
  std::string legacyStandardStem;
  bool keepBackup = false;  // also copy the replaced live file to backupName
};

enum class TExchangeStatus {
  Exchanged,     // the live file went to its owner's copy; the chosen set's copy is live now
  AlreadyLive,   // the live file already belongs to the chosen set: nothing was moved
  NothingThere,  // neither a live file nor a copy of the chosen set: nothing to do
  MissingCopy,   // the chosen set has no copy: the live file and its owner stay as they were
  Failed,        // a file could not be written: the live file and every copy are as they were
};

// Exchanges the live file for the chosen set's copy. Every file is replaced whole (a temporary
// renamed over it), and no copy is given up before its replacement exists: the chosen copy is
// staged beside the live file, the live file is saved to its owner's copy, the marker notes the
// move, the staged copy is renamed over the live file and the marker names the chosen set. A process
// killed at any point leaves each set's bytes in its copy or in the live file, and the marker (with
// LiveFileOwner) says which. Files written here are created with mode 0600.
TExchangeStatus ExchangeLiveFile(const TLiveFile& file, const TExchangeRequest& request);

}  // namespace idset
