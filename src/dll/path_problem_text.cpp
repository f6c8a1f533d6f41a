// PathProblemText: a path, why it cannot be used, and the drive mapping behind it.
#include "dll/path_problem_text.h"

#include <cstdlib>

#include "dll/message_text.h"

// Builds an explanation line by line: the path, the cause and, where the drive's variable has a
// value, the mapping. An unmapped drive returns early, since its own line names the variable.
std::string PathProblemText(std::string_view dosPath, dosfs::Error cause, const Message& texts) {
  std::string text(dosPath);
  const std::string variable = dosfs::DriveVariable(dosPath);
  switch (cause) {
    case dosfs::Error::None: break;
    case dosfs::Error::NotFound: text += "\n" + texts.GetText(msg::kTextCauseFolderMissing); break;
    case dosfs::Error::Denied:
    case dosfs::Error::Exists: text += "\n" + texts.GetText(msg::kTextCauseDenied); break;
    case dosfs::Error::UnmappedDrive: {
      std::string line = texts.GetText(msg::kTextCauseUnmappedDrive);
      // Replaces the two characters of the placeholder; wording without one is shown unchanged.
      if (const std::size_t at = line.find("%s"); at != std::string::npos) line.replace(at, 2, variable);
      return text + "\n" + line;
    }
    default: text += "\n" + texts.GetText(msg::kTextCauseWriteFailed); break;
  }
  if (!variable.empty()) {
    const char* root = std::getenv(variable.c_str());
    // An unset variable and an empty one both leave the mapping line out.
    if (root != nullptr && *root != '\0') text += "\n" + texts.GetText(msg::kTextDriveMapping) + variable + "=" + root;
  }
  return text;
}
