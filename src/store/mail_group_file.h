// The ID group file of one mail group (its address book): the signature, the sender settings and
// one address-book entry a line; the entry layout and the IDs an entry may carry; and the one way
// entries are appended to another group's file (through _idsrc.tmp, the old content kept as
// deleted.def), which the address book's move and the log browser's registration both use.
//
// A group file, one item a line (CR LF):
//   signature lines ...          the group's signature, one line a line
//   !@#                          end of the signature
//   もくたろう                   sender handle (up to 20 bytes)
//   /home/me/notes/hello.txt     file to insert or to send
//   TRUE                         insert the file
//   FALSE                        write "FROM:" with the handle
//   TRUE                         append the signature
//   のぞみ               ABC01234           entries: name field bytes 0-20, the ID from byte 21
//   ネット友達           INET:friend@example.com
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mailgroup {

inline constexpr std::string_view kSignatureEnd = "!@#";
inline constexpr std::string_view kInetPrefix = "INET:";
inline constexpr std::size_t kIdColumn = 21;       // the ID starts here; bytes 0-20 are the name field
inline constexpr std::size_t kNameMax = 20;        // a name is cut to this, then padded to the ID column
inline constexpr std::size_t kHandleMax = 20;      // the sender handle
inline constexpr std::size_t kMaxEntries = 800;    // entries an address book shows
inline constexpr std::string_view kSwapFile = "_idsrc.tmp";
inline constexpr std::string_view kDeletedFile = "deleted.def";

struct TGroupFile {
  std::vector<std::string> signature;  // the lines before "!@#"
  std::string handle;
  std::string insertPath;
  bool insertFile = false;
  bool writeFrom = false;
  bool appendSignature = false;
  std::vector<std::string> entries;  // every entry line, in file order
};

// The whole file; nullopt when it cannot be opened. A file without "!@#" is all signature; missing
// header lines read as empty and FALSE.
std::optional<TGroupFile> ReadGroupFile(std::string_view path);
// Rewrites the file whole (temporary file renamed over it): false when it could not be written,
// and then the old file is left as it was.
bool WriteGroupFile(std::string_view path, const TGroupFile& group);

// The ID of an entry: from byte 21 up to the first blank or the end ("" for a shorter line).
std::string EntryId(std::string_view entry);
// The name field of an entry without its trailing blanks.
std::string EntryName(std::string_view entry);
// An entry: the name cut to 20 bytes at a character boundary, blank-padded to 21 bytes, the ID.
std::string MakeEntry(std::string_view name, std::string_view id);

// An ID an entry may carry into a MOK file: a member ID of 8 ASCII letters or digits, or "INET:"
// and an internet address of printable ASCII without blanks, not beginning with '*' or '#'.
bool IsAddressId(std::string_view id);
bool IsInetId(std::string_view id);

enum class TAppendStatus {
  Appended,        // the group file has the entries after its own; its old content is deleted.def
  BadAddress,      // an ID that IsAddressId refuses: nothing written
  SwapFailed,      // _idsrc.tmp could not be created or written: the group file is untouched
  GroupOpenFailed, // the group file could not be read: untouched
  RenameFailed,    // the files could not be swapped: the group file is as it was
};

// Appends `entries` (lines as they stand) after the last line of `groupFile`: the group's lines and
// the entries go to <logPath>/_idsrc.tmp, every write is checked, then deleted.def is replaced by the
// group file and _idsrc.tmp takes the group file's name. Nothing changes unless everything worked.
TAppendStatus AppendEntries(std::string_view logPath, std::string_view groupFile, std::span<const std::string> entries);

// One sender to register: a name (any length) and an ID.
struct TAddress {
  std::string name;
  std::string id;
};

// The log browser's registration of senders into a group: each address becomes an entry
// (MakeEntry) appended as AppendEntries does. When any ID is refused by IsAddressId nothing is
// written (BadAddress).
TAppendStatus RegisterAddresses(std::string_view logPath, std::string_view groupFile,
                                std::span<const TAddress> addresses);

}  // namespace mailgroup
