// The program's resource registry: each subsystem adds its templates, menus and help texts here.
#include "resources/check_mok_template.h"
#include "resources/help_texts.h"
#include "resources/library_list_template.h"
#include "resources/library_templates.h"
#include "resources/main_window_template.h"
#include "resources/room_list_template.h"
#include "resources/search_dialog_templates.h"
#include "resources/template_registry.h"
#include "resources/title_list_template.h"

namespace res {

const TTemplateRegistry& ProgramResources() {
  static const TTemplateRegistry& registry = []() -> const TTemplateRegistry& {
    static TTemplateRegistry r;
    AddLibraryTemplates(r);
    AddHelpTexts(r);
    AddMainWindowTemplates(r);
    AddMainMenu(r);
    AddCheckMokTemplates(r);
    AddRoomListTemplate(r);
    AddTitleListTemplate(r);
    AddLibraryListTemplate(r);
    AddSearchDialogTemplates(r);
    return r;
  }();
  return registry;
}

}  // namespace res
