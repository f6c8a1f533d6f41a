// Opens a file of the MOK directory ("mok.", "ttlmok.") in the member's editor.
#include "settings/edit_mok_file.h"

#include "platform/dosfs/dosfs.h"
#include "settings/initial.h"

win::ExecResult EditMokFile(const TInitial& settings, std::string_view baseName) {
  // The editor is a host program: it gets the host path (the "." of the DOS name dropped).
  return win::WinExecFile(settings.editpath, dosfs::Join(settings.mokpath, std::string(baseName) + "."));
}
