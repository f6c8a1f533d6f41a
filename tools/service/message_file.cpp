// Reading and writing the stand-in's record files, small text files and INI files.
#include "service/message_file.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace service {
namespace {

// Turns the service's text files into lines, records and INI maps and back. Reading is layered:
// ReadRecords and ReadIni work on ReadLines, which splits what ReadFileBytes returns, and a file
// that cannot be opened simply comes out empty. RecordText is the counterpart of ReadRecords, so a
// change to the block form has to be made in both. Whole files are replaced through a temporary
// file, while single records are appended in place.
std::string Trim(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t");
  return std::string(text.substr(start, end - start + 1));
}

// Text that does not start with a number gives 0, which for "comment" means none.
int Number(const std::string& text) { return std::atoi(text.c_str()); }

// A repeated key overwrites the earlier value. The two flags are set only by exactly "yes".
void SetField(TRecord& r, const std::string& key, const std::string& value) {
  if (key == "number") r.number = Number(value);
  else if (key == "from") r.from = value;
  else if (key == "handle") r.handle = value;
  else if (key == "date") r.date = value;
  else if (key == "subject") r.subject = value;
  else if (key == "comment") r.comment = Number(value);
  else if (key == "name") r.name = value;
  else if (key == "to") r.to = value;
  else if (key == "cancelled") r.cancelled = value == "yes";
  else if (key == "read") r.read = value == "yes";
  else r.other[key] = value;
}

}  // namespace

std::string ReadFileBytes(const std::filesystem::path& file) {
  std::string bytes;
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (f == nullptr) return bytes;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

bool WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::path temp = file;
  // The process ID keeps two processes from sharing a temporary file, and staying in the same
  // folder lets rename work within one file system.
  temp += ".tmp" + std::to_string(::getpid());
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed even after a failed write; it can also report
  // errors that buffering had held back.
  ok = (std::fclose(f) == 0) && ok;
  std::error_code ec;
  // The rename swaps the file in one step, so a reader finds either the old content or the new.
  if (ok) std::filesystem::rename(temp, file, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

bool AppendFileBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::FILE* f = std::fopen(file.c_str(), "ab");
  if (f == nullptr) return false;
  const long before = std::ftell(f);
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Flushing brings out a buffered write error while the file is still open and can be cut back.
  ok = (std::fflush(f) == 0) && ok;
  // A record is appended whole or not at all.
  if (!ok && before >= 0 && ::ftruncate(::fileno(f), before) != 0) ok = false;
  return (std::fclose(f) == 0) && ok;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  const std::string bytes = ReadFileBytes(file);
  std::size_t start = 0;
  // "a\r\nb\r\n" gives "a" and "b": a final line end adds no empty line, but empty lines in
  // between are kept.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::vector<TRecord> ReadRecords(const std::filesystem::path& file) {
  std::vector<TRecord> records;
  TRecord current;
  enum { Between, Fields, Body } mode = Between;
  for (const std::string& line : ReadLines(file)) {
    if (mode == Between) {
      if (Trim(line).empty()) continue;
      current = TRecord();
      // No continue here: this line is already the record's first field and goes on to the test
      // below.
      mode = Fields;
    }
    if (mode == Fields) {
      if (line.empty()) {
        mode = Body;
        continue;
      }
      if (line == ".") {  // a record without body
        records.push_back(std::move(current));
        mode = Between;
        continue;
      }
      std::size_t colon = line.find(':');
      // Split at the first colon only, so "date: 96/05/07 12:34" keeps the colon in its time.
      if (colon != std::string::npos) SetField(current, Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
      continue;
    }
    if (line == ".") {
      records.push_back(std::move(current));
      mode = Between;
      continue;
    }
    // Takes off the dot that RecordText added: "..x" becomes ".x".
    current.body.push_back(line.starts_with("..") ? line.substr(1) : line);
  }
  if (mode != Between) records.push_back(std::move(current));  // a last block without its dot
  return records;
}

std::string RecordText(const TRecord& r) {
  std::string text;
  // Empty values are left out, which reads back the same because a new TRecord has them empty.
  auto field = [&text](const char* key, const std::string& value) {
    if (!value.empty()) text += std::string(key) + ": " + value + "\r\n";
  };
  field("number", std::to_string(r.number));
  field("from", r.from);
  field("handle", r.handle);
  field("date", r.date);
  field("subject", r.subject);
  if (r.comment != 0) field("comment", std::to_string(r.comment));
  field("name", r.name);
  field("to", r.to);
  if (r.cancelled) field("cancelled", "yes");
  if (r.read) field("read", "yes");
  for (const auto& [key, value] : r.other) field(key.c_str(), value);
  text += "\r\n";
  // A body line "." is written as "..", so it cannot be taken for the end of the block.
  for (const std::string& line : r.body) text += (line.starts_with(".") ? "." + line : line) + "\r\n";
  text += ".\r\n";
  return text;
}

bool AppendRecord(const std::filesystem::path& file, const TRecord& record) {
  return AppendFileBytes(file, RecordText(record));
}

bool WriteRecords(const std::filesystem::path& file, const std::vector<TRecord>& records) {
  std::string bytes;
  for (const TRecord& r : records) bytes += RecordText(r);
  return WriteFileBytes(file, bytes);
}

TIniFile ReadIni(const std::filesystem::path& file) {
  TIniFile ini;
  std::string section;
  for (const std::string& raw : ReadLines(file)) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      // Creates the section even when no keys follow, so its presence can be tested.
      ini[section];
      continue;
    }
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Only the first '=' splits, so a value may contain more of them. Keys before any header land
    // in the section with the empty name.
    ini[section][Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
  }
  return ini;
}

std::string IniText(const TIniFile& ini) {
  std::string text;
  // Sections and keys come out in map order, and comment lines are gone, as ReadIni does not keep
  // them.
  for (const auto& [section, keys] : ini) {
    text += "[" + section + "]\r\n";
    for (const auto& [key, value] : keys) text += key + "=" + value + "\r\n";
    text += "\r\n";
  }
  return text;
}

}  // namespace service
