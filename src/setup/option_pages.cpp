// The check-box pages and their tables of boxes and flags.
#include "setup/option_pages.h"

#include <optional>

#include "patrol/wait_cursor.h"
#include "platform/owl/controls.h"
#include "resources/option_page_templates.h"
#include "settings/initial.h"

using namespace res;

namespace {

// The one inverted box here is kFetchKeepMail: a checked box stores maildel as false, a cleared
// one as true. The other rows store the box as it stands, so a row whose label says the opposite
// of its flag needs the third value.
constexpr TFlagBox kLogFetching[] = {
    {kFetchNewMailOnly, &TInitial::newmail},
    {kFetchKeepMail, &TInitial::maildel, true},
    {kFetchBulkRead, &TInitial::mread},
    {kFetchSplitByDate, &TInitial::logsel},
    {kFetchOverwriteGlobal, &TInitial::overwrite},
    {kFetchSplitGlobal, &TInitial::timestamp},
    {kFetchAutoArchive, &TInitial::autodivide},
    {kFetchDlmOn, &TInitial::dlm_on},
    {kFetchCommentHead, &TInitial::commenthead},
};

// kLineNoLoginCheck is worded as a negative while idcheck is positive, hence its inverted mark:
// checking the box turns idcheck off.
constexpr TFlagBox kLineConnection[] = {
    {kLineSkipFenics, &TInitial::internet},
    {kLineExpert, &TInitial::expert},
    {kLineModemHangUp, &TInitial::modem},
    {kLineNoLoginCheck, &TInitial::idcheck, true},
    {kLineNoComment, &TInitial::nocomment},
    {kLineMaskNull, &TInitial::delnull},
};

constexpr TFlagBox kBuiltInFunctions[] = {
    {kUseBrowser, &TInitial::browser},
    {kUseEngine, &TInitial::terminal},
    {kCheckMokFirst, &TInitial::checkmok},
    {kNoDailyLimit, &TInitial::freerun},
    {kUseMailingLists, &TInitial::maillist},
    {kAlwaysMonitor, &TInitial::monitor},
    {kCloseInsteadOfShutdown, &TInitial::closeend},
    {kKeepBrowseState, &TInitial::browsekeep},
    {kShareSettingsFile, &TInitial::inishare},
};

constexpr TFlagBox kBasicFiles[] = {
    {kFetchJoinedForums, &TInitial::myForumFetch},
    {kFetchAllForums, &TInitial::service},
};

}  // namespace

DEFINE_RESPONSE_TABLE(TFlagPageDialog, TMokDialog,
    EV_COMMAND(owl::IDOK, TFlagPageDialog::CmOk),
    EV_COMMAND(kOptionPageHelp, TMokDialog::CmHelp));

// The page keeps a view of `boxes`, not a copy. The four tables above have static storage, so the
// view stays valid for as long as a page is open.
TFlagPageDialog::TFlagPageDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                                 std::span<const TFlagBox> boxes, long helpContext, bool hourglass)
    : TMokDialog(parent, std::move(templateRef), &settings), settings_(settings), boxes_(boxes), hourglass_(hourglass) {
  SetHelpContext(helpContext);
}

void TFlagPageDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  // The optional lets the wait cursor exist on some pages and not on others. Declared at function
  // level, it lasts until the last box is filled; inside the `if` it would end at once.
  std::optional<TWaitCursor> wait;
  if (hourglass_) wait.emplace();
  // Without a loaded template the caption is left as it was.
  if (const owl::TDialogTemplate* t = LoadedTemplate()) SetCaption(t->caption);
  for (const TFlagBox& b : boxes_) {
    // Comparing with != flips the flag for inverted rows and passes it through for the rest. With
    // maildel true and inverted true the result is false, so the box is shown cleared.
    owl::TCheckBox(this, b.id).SetCheck((settings_.*b.flag != b.inverted) ? 1 : 0);
  }
}

// Flags change here and nowhere earlier, so a page closed in another way than through CmOk leaves
// the settings as they were.
void TFlagPageDialog::CmOk() {
  for (const TFlagBox& b : boxes_) {
    const bool checked = owl::TCheckBox(this, b.id).GetCheck() == owl::TCheckBox::BF_CHECKED;
    // The same comparison undoes the one in SetupWindow, so a box that was not touched gives back
    // the flag it was filled from: cleared (false) with inverted true stores maildel as true
    // again. Both places must keep the same rule.
    settings_.*b.flag = checked != b.inverted;
  }
  CloseWindow(owl::IDOK);
}

TCheck1Dialog::TCheck1Dialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TFlagPageDialog(parent, std::move(templateRef), settings, kLogFetching, 3017, true) {}

TCheck2Dialog::TCheck2Dialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TFlagPageDialog(parent, std::move(templateRef), settings, kLineConnection, 3018, true) {}

TCheck3Dialog::TCheck3Dialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TFlagPageDialog(parent, std::move(templateRef), settings, kBuiltInFunctions, 3019, true) {}

TSetFileDialog::TSetFileDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TFlagPageDialog(parent, std::move(templateRef), settings, kBasicFiles, 3013, false) {}
