// The program's resource registry: each subsystem adds its templates, menus and help texts here.
#include "resources/browser_library_templates.h"
#include "resources/check_mok_template.h"
#include "resources/first_setup_templates.h"
#include "resources/forum_registration_templates.h"
#include "resources/forum_order_templates.h"
#include "resources/communication_templates.h"
#include "resources/help_texts.h"
#include "resources/id_sel_template.h"
#include "resources/install_template.h"
#include "resources/library_dialog_templates.h"
#include "resources/keyword_editor_template.h"
#include "resources/library_list_template.h"
#include "resources/library_templates.h"
#include "resources/log_archive_templates.h"
#include "resources/mail_group_templates.h"
#include "resources/main_window_template.h"
#include "resources/title_list_template.h"
#include "resources/option_page_templates.h"
#include "resources/patrol_list_template.h"
#include "resources/room_period_template.h"
#include "resources/settings_notebook_templates.h"
#include "resources/room_list_template.h"
#include "resources/search_dialog_templates.h"
#include "resources/log_list_template.h"
#include "resources/reader_template.h"
#include "resources/supplement_templates.h"
#include "resources/id_entry_template.h"
#include "resources/link_follower_template.h"
#include "resources/board_notices_template.h"
#include "resources/template_registry.h"
#include "resources/title_list_template.h"
#include "resources/timer_settings_template.h"
#include "resources/unread_gift_templates.h"

namespace res {

// Fills one registry on the first call and returns that same object on later calls. Each Add
// function contributes its own dialogs, menus or help texts, and the registry sorts out clashes as
// they arrive. Callers get a const reference, so they can look things up but not add to it.
const TTemplateRegistry& ProgramResources() {
  // The reference is a function-local static, so the lambda that fills the registry runs once; C++
  // also makes other threads wait if they call during that first run.
  static const TTemplateRegistry& registry = []() -> const TTemplateRegistry& {
    // The registry cannot be copied, so the lambda returns a reference to it. It must be static
    // too, or that reference would dangle once the lambda ends.
    static TTemplateRegistry r;
    // The order matters only where two entries clash: a dialog name or number stays with the
    // template that took it first, while a later menu or help text replaces an earlier one under
    // the same key.
    AddLibraryTemplates(r);
    AddHelpTexts(r);
    AddMainWindowTemplates(r);
    AddMainMenu(r);
    AddCheckMokTemplates(r);
    AddInstallTemplates(r);
    AddLibraryDialogTemplates(r);
    AddLogArchiveTemplates(r);
    AddKeywordEditorTemplates(r);
    AddSettingsNotebookTemplates(r);
    AddOptionPageTemplates(r);
    AddFirstSetupTemplates(r);
    AddRoomListTemplate(r);
    AddTitleListTemplate(r);
    AddLibraryListTemplate(r);
    AddSearchDialogTemplates(r);
    AddIdSelTemplates(r);
    AddLogListTemplates(r);
    AddReaderTemplates(r);
    AddBrowserLibraryTemplates(r);
    AddMailGroupTemplates(r);
    AddForumRegistrationTemplates(r);
    AddPatrolListTemplates(r);
    AddRoomPeriodTemplates(r);
    AddForumOrderTemplates(r);
    AddTimerSettingsTemplates(r);
    AddUnreadGiftTemplates(r);
    AddCommunicationTemplates(r);
    AddSupplementTemplates(r);
    AddIdEntryTemplates(r);
    AddLinkFollowerTemplates(r);
    AddBoardNoticesTemplates(r);
    return r;
  }();
  return registry;
}

}  // namespace res
