// The outside terminal's page.
#include "setup/terminal_page.h"

#include <string>

#include "dll/message_text.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/option_page_templates.h"
#include "settings/initial.h"
#include "setup/host_entry_name.h"
#include "setup/setting_paths.h"
#include "setup/setup_step.h"

using namespace res;

namespace {

// Edits the outside terminal's program path, its three host names and the switch for the ini
// check. The table below pairs each host's edit control with its settings member, so SetupWindow
// and CmOk walk the same list. CmOk collects the input in locals, stores it once every check has
// passed, then saves the settings and closes the page. The step result stays at back until that
// point.
struct THostEdit {
  int id;
  std::string TInitial::*key;
};

// The order is also the order of checking, so with several bad names the first row's is reported.
// CmOk sizes its array from this table, and a further host needs just a row.
constexpr THostEdit kHosts[] = {
    {kTerminalHighHost, &TInitial::highscript},
    {kTerminalMidHost, &TInitial::midscript},
    {kTerminalLowHost, &TInitial::script},
};

}  // namespace

DEFINE_RESPONSE_TABLE(TSetSFundDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TSetSFundDialog::CmOk),
    EV_COMMAND(kOptionPageHelp, TMokDialog::CmHelp));

TSetSFundDialog::TSetSFundDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TMokDialog(parent, std::move(templateRef), &settings, -1), settings_(settings) {
  SetHelpContext(3005);
  settings_.setupResult = setup::kStepBack;
}

void TSetSFundDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  owl::TEdit(this, kTerminalProgram).SetText(settings_.termpath);
  for (const THostEdit& h : kHosts) owl::TEdit(this, h.id).SetText(settings_.*h.key);
  // The check box is the reverse of the setting: chkhide true shows it unchecked, and CmOk turns
  // it round again.
  owl::TCheckBox(this, kTerminalNoIniCheck).SetCheck(settings_.chkhide ? 0 : 1);
}

void TSetSFundDialog::CmOk() {
  const Message texts;
  // Returns nothing, so `return refuse(...)` leaves CmOk at once, with the page open and the focus
  // on the field at fault.
  const auto refuse = [&](int id, const std::string& text) {
    win::MessageBox(text, texts.GetCaption(msg::kCaptionError), win::MB_OK | win::MB_ICONEXCLAMATION);
    owl::TEdit(this, id).SetFocus();
  };
  const std::string program = owl::TEdit(this, kTerminalProgram).GetText();
  if (setup::IsPathTooLong(program)) return refuse(kTerminalProgram, "Install先" + texts.GetError(msg::kErrorPathTooLong));
  // Names wait here until all are checked: a bad low host leaves the high and mid settings
  // untouched.
  std::string hosts[std::size(kHosts)];
  for (std::size_t i = 0; i < std::size(kHosts); ++i) {
    setup::THostName name = setup::StoredHostName(owl::TEdit(this, kHosts[i].id).GetText());
    if (name.error == setup::THostNameError::Empty) return refuse(kHosts[i].id, texts.GetError(msg::kErrorHostNameEmpty));
    if (name.error == setup::THostNameError::TooLong) return refuse(kHosts[i].id, texts.GetError(msg::kErrorHostNameTooLong));
    hosts[i] = std::move(name.stored);
  }
  settings_.termpath = program;
  for (std::size_t i = 0; i < std::size(kHosts); ++i) settings_.*kHosts[i].key = hosts[i];
  settings_.chkhide = owl::TCheckBox(this, kTerminalNoIniCheck).GetCheck() != owl::TCheckBox::BF_CHECKED;
  // A failed save is reported but does not hold the page: the new values stay in memory and the
  // step still counts as confirmed.
  if (!settings_.Save()) {
    win::MessageBox(settings_.inipath + texts.GetError(msg::kErrorSettingsSave), texts.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
  }
  settings_.setupResult = setup::kStepNext;
  CloseWindow(owl::IDOK);
}
