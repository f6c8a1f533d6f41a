// The program's resource registry: each subsystem adds its templates, menus and help texts here.
#include "resources/check_mok_template.h"
#include "resources/communication_templates.h"
#include "resources/help_texts.h"
#include "resources/install_template.h"
#include "resources/library_dialog_templates.h"
#include "resources/library_templates.h"
#include "resources/log_archive_templates.h"
#include "resources/main_window_template.h"
#include "resources/template_registry.h"

namespace res {

const TTemplateRegistry& ProgramResources() {
  static const TTemplateRegistry& registry = []() -> const TTemplateRegistry& {
    static TTemplateRegistry r;
    AddLibraryTemplates(r);
    AddHelpTexts(r);
    AddMainWindowTemplates(r);
    AddMainMenu(r);
    AddCheckMokTemplates(r);
    AddInstallTemplates(r);
    AddLibraryDialogTemplates(r);
    AddLogArchiveTemplates(r);
    AddCommunicationTemplates(r);
    return r;
  }();
  return registry;
}

}  // namespace res
