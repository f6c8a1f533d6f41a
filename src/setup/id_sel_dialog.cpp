// The ID selector: the list of ID sets, add, delete and the switch.
#include "setup/id_sel_dialog.h"

#include "dll/id_set_edit.h"
#include "dll/id_set_switch.h"
#include "dll/request_codes.h"
#include "patrol/wait_cursor.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"
#include "resources/id_sel_template.h"
#include "settings/id_sets.h"
#include "settings/initial.h"

using namespace res;

namespace {

// The list shows the standard row first and the named sets after it, and a row's text is all that
// identifies its set. SelectedSet turns that text back into a name, empty for the standard set,
// which the handlers pass on together with com_ to switch or delete. The list changes, or the
// dialog closes, only when the returned result says done.
constexpr std::size_t kNameRead = 12;  // bytes of the edit and of a row that name a set

}  // namespace

DEFINE_RESPONSE_TABLE(TIdSelDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TIdSelDialog::CmSelect),
    EV_CHILD_NOTIFY_ALL_CODES(kIdSelAdd, TIdSelDialog::EvAdd),
    EV_CHILD_NOTIFY_ALL_CODES(kIdSelDelete, TIdSelDialog::EvDelete));

TIdSelDialog::TIdSelDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com)
    : TMokDialog(parent, std::move(templateRef), com.ini), com_(com), list_(this, kIdSelList) {}

void TIdSelDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  owl::TEdit(this, kIdSelName).LimitText(kNameRead);
  list_.ClearList();
  list_.AddString(kStandardRow);
  for (const std::string& name : idset::ListIdSets(*com_.ini)) list_.AddString(name);
}

bool TIdSelDialog::SwitchUserId(std::string_view name, bool saveFirst) {
  // Without the leading :: the name would find this member instead of the free function that does
  // the switch.
  const TIdSetResult result = ::SwitchUserId(com_, name, saveFirst);
  ShowIdSetNotices(result, texts_);
  return result.done;
}

bool TIdSelDialog::SelectedSet(std::string& name) const {
  const int row = list_.GetSelIndex();
  if (row < 0) return false;
  name = std::string(cp932::SafeCut(list_.GetString(row), kNameRead));
  // The row was cut to kNameRead bytes first, so the standard caption has to fit in that length
  // for this comparison to match.
  if (name == kStandardRow) name.clear();
  return true;
}

void TIdSelDialog::CmSelect() {
  TWaitCursor wait;
  std::string name;
  if (!SelectedSet(name)) {
    win::MessageBox(texts_.GetError(msg::kErrorChooseId), texts_.GetCaption(msg::kCaptionProgram),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  // The reason for a failure has already been shown, so the dialog just stays open for another
  // choice.
  if (!SwitchUserId(name, true)) return;
  wait.Restore();
  // SendMessage returns only after the parent has handled the request, so the options are dealt
  // with before this dialog closes.
  if (Parent()) Parent()->SendMessage(owl::WM_USER, request::UM_RESHOW_OPTIONS, 0);
  CloseWindow(owl::IDOK);
}

void TIdSelDialog::EvAdd(unsigned) {
  TWaitCursor wait;
  const std::string name(cp932::SafeCut(owl::TEdit(this, kIdSelName).GetText(), kNameRead));
  const TIdSetResult result = AddIdSet(com_, name);
  if (result.done) list_.AddString(name);
  // Notices are shown whether or not the set was added.
  for (const TIdSetNotice& n : result.notices) {
    // A name that is no member ID is the library's plain notice.
    const unsigned icon = n.error == msg::kErrorIdSetName ? 0u : unsigned{win::MB_ICONEXCLAMATION};
    win::MessageBox(texts_.GetError(n.error) + n.detail, texts_.GetCaption(msg::kCaptionProgram), win::MB_OK | icon);
  }
}

void TIdSelDialog::EvDelete(unsigned) {
  TWaitCursor wait;
  std::string name;
  // With no row selected, delete does nothing and says nothing, unlike CmSelect.
  if (!SelectedSet(name)) return;
  const TIdSetResult result = DeleteIdSet(com_, name);
  ShowIdSetNotices(result, texts_);
  if (!result.done) return;
  // The row goes only after its set has been deleted, so a refused deletion leaves the list as it
  // was.
  list_.DeleteString(list_.GetSelIndex());
  win::MessageBox(texts_.GetText(msg::kTextIdSetDeleted), texts_.GetCaption(msg::kCaptionProgram),
                  win::MB_OK | win::MB_ICONINFORMATION);
}
