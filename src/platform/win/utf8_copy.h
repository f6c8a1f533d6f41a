// The UTF-8 copy of a Shift-JIS file that a program running in the UTF-8 terminal gets: an editor
// edits the copy, which is converted back when it ends; a pager shows it.
#pragma once

#include <string>

namespace win {

// What became of the file an editor was given as a UTF-8 copy.
enum class TCopyBack {
  None,       // no copy was made (not a file, not Shift-JIS text, or no editor in the terminal)
  Unchanged,  // the copy was not changed: the file was not touched
  Written,    // the edited text, converted to Shift-JIS, replaced the file
  Refused,    // the edited text holds characters Shift-JIS cannot hold: the file was kept
  Failed,     // the converted text could not be written: the file was kept
};

class TUtf8Copy {
 public:
  // Copies the file at `hostPath`, converted to UTF-8, into a private temporary folder under the
  // same name. No copy is made for a path that is no regular file, nor, unless `forViewing`, for a
  // file that is no valid Shift-JIS text (an editor then gets the file itself, so that converting
  // back cannot change bytes nobody edited; a viewer's copy shows such bytes as U+FFFD). Error()
  // says why a copy that should be made could not be.
  TUtf8Copy(const std::string& hostPath, bool forViewing);
  // Removes the temporary folder.
  ~TUtf8Copy();
  TUtf8Copy(const TUtf8Copy&) = delete;
  TUtf8Copy& operator=(const TUtf8Copy&) = delete;

  bool IsMade() const { return !copy_.empty(); }
  const std::string& Path() const { return copy_; }
  const std::string& Error() const { return error_; }

  // After the editor ended: an edited copy is converted back and replaces the file (whole, through
  // a temporary, keeping the file's permissions). When it is Refused or Failed, the edited text is
  // kept in "<file>.utf8" beside the file (in the temporary folder when that cannot be written,
  // which then stays) and `keptCopy` names it, so that no edit is lost.
  TCopyBack WriteBack(std::string& keptCopy);

 private:
  std::string original_;
  std::string folder_;
  std::string copy_;
  std::string written_;  // the UTF-8 bytes the copy got
  std::string error_;
  bool keepFolder_ = false;
};

}  // namespace win
