// The library dialogs' shared steps: their templates, questions, notices and reservations.
#include "dll/library_dialog.h"

#include "dll/mok_message.h"
#include "platform/owl/controls.h"
#include "resources/library_dialog_templates.h"
#include "platform/win/message_box.h"
#include "settings/initial.h"

// Only numbers from 1 up to just below kLibraryBase are shifted. A number already in the library's
// range comes back unchanged, so mapping twice is harmless: 57 becomes 7057 and stays 7057.
owl::TTemplateRef LibraryTemplate(const owl::TTemplateRef& ref) {
  if (ref.IsNumber() && ref.Number() > 0 && ref.Number() < res::kLibraryBase) return ref.Number() + res::kLibraryBase;
  return ref;
}

// Settings go to the base by address; taking them by reference here means S() has an object to
// dereference.
TLibraryDialog::TLibraryDialog(owl::TWindow* parent, const owl::TTemplateRef& templateRef, TInitial& settings,
                               long helpContext)
    : TMokDialog(parent, LibraryTemplate(templateRef), &settings) {
  SetHelpContext(helpContext);
}

// Only IDYES counts as consent; No, or a box that could not be shown, gives false.
bool TLibraryDialog::Ask(std::string_view text, msg::Caption caption) const {
  return win::MessageBox(text, texts_.GetCaption(caption), win::MB_YESNO | win::MB_ICONQUESTION) == win::IDYES;
}

void TLibraryDialog::Notice(std::string_view text, msg::Caption caption) const {
  win::MessageBox(text, texts_.GetCaption(caption), win::MB_OK | win::MB_ICONEXCLAMATION);
}

void TLibraryDialog::Error(std::string_view text, msg::Caption caption) const {
  win::MessageBox(text, texts_.GetCaption(caption), win::MB_OK | win::MB_ICONSTOP);
}

// The result follows the write status and not the message box, which is skipped when
// MokWriteMessage has no text for that status.
bool TLibraryDialog::Reserve(std::string_view block) const {
  const TMokWriteStatus status = TMokWriter(S().mokpath).Append(block);
  if (std::optional<TMokMessage> m = MokWriteMessage(status)) ShowMokMessage(*m, texts_);
  return status == TMokWriteStatus::Written;
}

std::string TLibraryDialog::Text(int id) { return owl::TControl(this, id).GetText(); }

void TLibraryDialog::SetText(int id, std::string_view text) { owl::TControl(this, id).SetText(text); }
