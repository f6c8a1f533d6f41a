// The quick set-up page.
#include "setup/quick_setup_page.h"

#include "dll/communication_settings.h"
#include "dll/message_text.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "resources/first_setup_templates.h"
#include "settings/initial.h"
#include "settings/member_id.h"
#include "setup/access_point_table.h"
#include "setup/modem_command.h"
#include "setup/setup_step.h"

using namespace res;

namespace {

constexpr std::size_t kNameMax = 63;
constexpr std::size_t kPasswordMax = 63;
constexpr std::size_t kAreaCodeMax = 12;

// The built-in engine's windows laid out for a screen of 800 by 600.
constexpr TRect16 kNotebookWindows[] = {{0, 257, 546, 480}, {2, 28, 632, 209}, {0, 0, 698, 381}, {0, 0, 343, 200}};

bool Checked(owl::TWindow* page, int id) { return owl::TRadioButton(page, id).GetCheck() == owl::TCheckBox::BF_CHECKED; }

// Returns nothing, which lets CmOk show the request and leave in one statement, `return Ask(...)`.
void Ask(const char* text) { win::MessageBox(text, "お願い", win::MB_OK | win::MB_ICONEXCLAMATION); }

}  // namespace

DEFINE_RESPONSE_TABLE(TQuickSetupDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TQuickSetupDialog::CmOk),
    EV_CHILD_NOTIFY_ALL_CODES(kQuickOutsideYes, TQuickSetupDialog::EvOutsideLineYes),
    EV_CHILD_NOTIFY_ALL_CODES(kQuickOutsideNo, TQuickSetupDialog::EvOutsideLineNo));

TQuickSetupDialog::TQuickSetupDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com,
                                     std::string accessPoints)
    : TMokDialog(parent, std::move(templateRef), com.ini), com_(com), accessPoints_(std::move(accessPoints)) {
  // The result starts as a step back, and the end of CmOk is the one place on this page that
  // changes it. Closing the page in another way therefore counts as going back.
  com_.ini->setupResult = setup::kStepBack;
}

void TQuickSetupDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  owl::TEdit(this, kQuickName).LimitText(kNameMax);
  owl::TEdit(this, kQuickId).LimitText(kMemberIdMax);
  owl::TEdit(this, kQuickPassword).LimitText(kPasswordMax);
  owl::TEdit(this, kQuickAreaCode).LimitText(kAreaCodeMax);
  // One button of each group is checked at the start: tone dialling, COM1, desktop and no outside
  // line.
  for (int id : {kQuickTone, kQuickCom1, kQuickDesktop, kQuickOutsideNo}) owl::TRadioButton(this, id).Check();
  owl::TEdit(this, kQuickModemCommand, setup::kModemCommandMax).SetText(com_.ModemInit);
}

void TQuickSetupDialog::EvOutsideLineYes(unsigned) {
  // An empty result means the command could not take the addition. ModemInit and the edit then
  // keep their text, and the member is told.
  std::optional<std::string> command = setup::WithBlindDial(com_.ModemInit);
  if (!command) {
    const Message texts;
    win::MessageBox(texts.GetError(msg::kErrorModemCommandFull), texts.GetCaption(msg::kCaptionCaution),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  com_.ModemInit = *command;
  owl::TEdit(this, kQuickModemCommand).SetText(com_.ModemInit);
}

void TQuickSetupDialog::EvOutsideLineNo(unsigned) {
  com_.ModemInit = setup::WithoutBlindDial(com_.ModemInit);
  owl::TEdit(this, kQuickModemCommand).SetText(com_.ModemInit);
}

// Returns 1 if the area code was found, else 0. A phone book that cannot be opened also gives 0,
// after a message of its own, so the caller needs just one test.
int TQuickSetupDialog::FindAccessPoint(const std::string& areaCode) {
  const setup::TAccessPoint point = setup::FindAccessPoint(accessPoints_, areaCode);
  if (!point.opened) {
    win::MessageBox("電話帳が見つかりませんでした", "警告", win::MB_OK | win::MB_ICONSTOP);
    return 0;
  }
  // A number goes into both the first and the second field of its speed, so both dial the same
  // access point. A speed without a number keeps what its fields held before.
  const auto store = [](const std::optional<std::string>& number, std::string& first, std::string& second) {
    if (!number) return;
    first = *number;
    second = *number;
  };
  store(point.low, com_.LowDialNo, com_.LowDialNo2);
  store(point.high, com_.HighDialNo, com_.HighDialNo2);
  store(point.mid, com_.MidDialNo, com_.MidDialNo2);
  return point.found ? 1 : 0;
}

// Checks the fields from top to bottom and stops at the first that fails, leaving the page open
// for another try. Fields accepted before that are already in the settings in memory, but nothing
// is saved until all checks have passed.
void TQuickSetupDialog::CmOk() {
  TInitial& s = *com_.ini;
  s.user_name = owl::TEdit(this, kQuickName).GetText();
  if (s.user_name.empty()) return Ask("名前を入力してから［次へ］ボタンを押して下さい");
  // Held in a local until IsValidMemberId accepts it, so an ill-formed number never replaces
  // user_id.
  const std::string id = owl::TEdit(this, kQuickId).GetText();
  if (id.empty()) return Ask("ＩＤ番号を入力してから［次へ］ボタンを押して下さい");
  if (!IsValidMemberId(id)) {
    const Message texts;
    win::MessageBox(texts.GetError(msg::kErrorMemberIdForm), "お願い", win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  s.user_id = id;
  com_.Password = owl::TEdit(this, kQuickPassword).GetText();
  if (com_.Password.empty()) return Ask("パスワードを入力してから［次へ］ボタンを押して下さい");
  if (FindAccessPoint(owl::TEdit(this, kQuickAreaCode).GetText()) == 0) {
    win::MessageBox("アクセスポイントが見つかりません", "再入力して下さい", win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  // Each choice tests one button and takes the other answer by default: COM1 unless COM2 is
  // checked, tone unless pulse is checked.
  com_.PortName = Checked(this, kQuickCom2) ? "COM2" : "COM1";
  com_.PushPhone = !Checked(this, kQuickPulse);
  com_.OutsideLine = Checked(this, kQuickOutsideYes);
  // Only the notebook choice changes the font and window layout; with the desktop choice they stay
  // as they are.
  if (Checked(this, kQuickNotebook)) {
    s.dialogSize = 10;
    s.dialogFont.faceName = "Terminal";
    // The loop runs over the size of WindowRect, so kNotebookWindows must have at least as many
    // rows, or it would read past the table's end.
    for (std::size_t k = 0; k < com_.WindowRect.size(); ++k) com_.WindowRect[k] = kNotebookWindows[k];
  }
  // Taken from the edit at the end, so a command the member changed by hand wins over the text the
  // outside-line buttons put there.
  com_.ModemInit = owl::TEdit(this, kQuickModemCommand).GetText();

  const Message texts;
  // The communication settings and the general settings are saved separately. If one fails, its
  // path is shown, the other is still tried, and the set-up goes on to the next step.
  if (!com_.Save()) {
    win::MessageBox(com_.TurPath() + texts.GetError(msg::kErrorSettingsSave), texts.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
  }
  if (!s.Save()) {
    win::MessageBox(s.inipath + texts.GetError(msg::kErrorSettingsSave), texts.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
  }
  s.setupResult = setup::kStepNext;
  CloseWindow(owl::IDOK);
}
