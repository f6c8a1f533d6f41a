// The stand-in's record files: messages of a room or board, files of a library, mails of a mail box,
// one block each, as plain CP932 text a person can read and edit:
//
//   number: 12
//   from: ABC01234
//   handle: ハンドル
//   date: 96/05/07 12:34
//   subject: 件名
//   comment: 3
//                      <- an empty line ends the fields
//   body line
//   ..a body line that begins with a dot gets one more
//   .                  <- a line of one dot ends the block
//
// Other fields: "name:" (a library file's name), "to:" (mail recipients, blank-separated), "cancelled:
// yes" (a message its sender took back), "read: yes" (a mail read once). Unknown fields are kept.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace service {

struct TRecord {
  int number = 0;
  std::string from;     // sender's member ID
  std::string handle;   // sender's handle at the time
  std::string date;     // "YY/MM/DD HH:MM"
  std::string subject;  // a library file's title
  int comment = 0;      // number of the message this one comments on, 0 for none
  std::string name;     // a library file's name
  std::string to;       // mail: recipients
  bool cancelled = false;
  bool read = false;
  std::map<std::string, std::string> other;  // fields this version does not know, kept as they are
  std::vector<std::string> body;
};

// The records of a file in file order; a missing file has none. Lines may end in LF or CR LF.
std::vector<TRecord> ReadRecords(const std::filesystem::path& file);
// Appends one record (the folder must exist). False when it could not be written completely.
bool AppendRecord(const std::filesystem::path& file, const TRecord& record);
// Replaces the file with these records through a temporary file beside it.
bool WriteRecords(const std::filesystem::path& file, const std::vector<TRecord>& records);
// The block text of one record (CR LF line ends).
std::string RecordText(const TRecord& record);

// Whole-file helpers for the stand-in's small files.
std::string ReadFileBytes(const std::filesystem::path& file);
bool WriteFileBytes(const std::filesystem::path& file, const std::string& bytes);  // through a temp file
bool AppendFileBytes(const std::filesystem::path& file, const std::string& bytes);
// The lines of a text file without their line ends.
std::vector<std::string> ReadLines(const std::filesystem::path& file);

// A settings-like file: "[section]" headers and "key=value" lines; '#' and ';' lines are comments.
using TIniFile = std::map<std::string, std::map<std::string, std::string>>;
TIniFile ReadIni(const std::filesystem::path& file);
std::string IniText(const TIniFile& ini);

}  // namespace service
