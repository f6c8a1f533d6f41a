// Opens a file of the MOK directory ("mok.", "ttlmok.") in the member's editor.
#include "helpers/text_routines.h"
#include "platform/dosfs/dosfs.h"
#include "platform/win/exec.h"
#include "settings/initial.h"

void EditMokFile(const TInitial& settings, std::string_view baseName) {
  // The editor is a host program: it gets the host path (the "." of the DOS name dropped).
  win::WinExecFile(settings.editpath, dosfs::Join(settings.mokpath, std::string(baseName) + "."));
}
