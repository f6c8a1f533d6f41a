// The browser settings: the template pairs of the answer blocks.
#include "dll/bro_setup_dialog.h"

#include "dll/message_text.h"
#include "platform/owl/controls.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"
#include "resources/browser_library_templates.h"
#include "settings/initial.h"

// Edits the header and footer templates through working copies, so that closing without OK leaves
// the settings as they were. The two edit fields show one pair at a time, and shown_ tells which
// pair their text belongs to. On a change of selection the fields are therefore stored under the
// old index before the new pair is loaded; CmOk stores them once more and then hands both arrays
// to the settings.
DEFINE_RESPONSE_TABLE(TBroSetupDialog, TMokDialog,
    EV_LBN_SELCHANGE(res::kSetupKinds, TBroSetupDialog::KindChanged),
    EV_COMMAND(owl::IDOK, TBroSetupDialog::CmOk));

// The list box position is used directly as the template index, so the order of these labels must
// stay that of the stored templates: 0 is the conference room reply, 9 the mail reply.
const std::array<const char*, kTemplateCount>& TBroSetupDialog::KindLabels() {
  static const std::array<const char*, kTemplateCount> labels = {
      "会議室：返答",       "会議室：発言",       "会議室：メール",
      "パティオ：返答",     "パティオ：発言",     "パティオ：メール",
      "ホームパーティ：返答", "ホームパーティ：発言", "ホームパーティ：メール",
      "メール：返信",       "メール：新規",
  };
  return labels;
}

TBroSetupDialog::TBroSetupDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TMokDialog(parent, std::move(templateRef), &settings), settings_(settings),
      headers_(settings.headerTemplate), footers_(settings.footerTemplate) {}

void TBroSetupDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  owl::TListBox kinds(this, res::kSetupKinds);
  for (const char* label : KindLabels()) kinds.AddString(label);
  owl::TEdit(this, res::kSetupHeader).LimitText(kTemplateMax);
  owl::TEdit(this, res::kSetupFooter).LimitText(kTemplateMax);
  kinds.SetSelIndex(0);
  // Called directly because KindChanged ignores a kind equal to shown_, which starts at 0.
  Show(0);
}

void TBroSetupDialog::KeepShown() {
  // A template holds at most 511 bytes; a longer paste is cut at a character boundary.
  headers_[static_cast<std::size_t>(shown_)] = std::string(cp932::SafeCut(owl::TEdit(this, res::kSetupHeader).GetText(), kTemplateMax));
  footers_[static_cast<std::size_t>(shown_)] = std::string(cp932::SafeCut(owl::TEdit(this, res::kSetupFooter).GetText(), kTemplateMax));
}

void TBroSetupDialog::Show(int kind) {
  shown_ = kind;
  owl::TEdit(this, res::kSetupHeader).SetText(headers_[static_cast<std::size_t>(kind)]);
  owl::TEdit(this, res::kSetupFooter).SetText(footers_[static_cast<std::size_t>(kind)]);
}

void TBroSetupDialog::KindChanged() {
  const int kind = owl::TListBox(this, res::kSetupKinds).GetSelIndex();
  // A negative index means that nothing is selected.
  if (kind < 0 || kind >= static_cast<int>(kTemplateCount) || kind == shown_) return;
  KeepShown();
  Show(kind);
}

void TBroSetupDialog::CmOk() {
  // Without this, edits to the pair still on display would be lost, as no selection change has
  // stored them.
  KeepShown();
  settings_.headerTemplate = headers_;
  settings_.footerTemplate = footers_;
  if (!settings_.Save()) {
    Message texts;
    win::MessageBox(settings_.inipath + texts.GetError(msg::kErrorSettingsSave), texts.GetCaption(msg::kCaptionError),
                    win::MB_OK | win::MB_ICONSTOP);
  }
  CloseWindow(owl::IDOK);
}
