// The install dialog's steps, in the order the member sees them in the progress window.
#include "install/install_dialog.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "helpers/file_ops.h"
#include "install/file_placement.h"
#include "install/install_files.h"
#include "install/install_texts.h"
#include "install/target_path.h"
#include "platform/dosfs/dosfs.h"
#include "platform/owl/controls.h"
#include "platform/text/cp932.h"
#include "platform/win/exec.h"
#include "platform/win/message_box.h"
#include "resources/install_template.h"

namespace {

// Given both to the edit control and to SafeCut, so the preset path obeys the same limit as the
// field.
constexpr std::size_t kTargetLimit = 511;

void ShowStep(owl::TDialog& progress, std::string_view text) { owl::TStatic(&progress, res::kInstallStep).SetText(text); }

void CopyFailed(std::string_view source) { win::MessageBox(install_text::kCopyFailed, source, win::MB_ICONERROR); }

bool IsChecked(owl::TWindow* dialog, int id) { return owl::TCheckBox(dialog, id).GetCheck() == owl::TCheckBox::BF_CHECKED; }

// Compares the directories themselves, not their spelling, so a relative path or a link to the
// current directory also counts. A path that cannot be resolved or compared gives false.
bool IsCurrentDirectory(std::string_view path) {
  dosfs::Resolved r = dosfs::Resolve(path);
  std::error_code ec;
  return r.error == dosfs::Error::None && std::filesystem::equivalent(r.host, std::filesystem::current_path(ec), ec);
}

}  // namespace

DEFINE_RESPONSE_TABLE(installTDLGClient, owl::TDialog,
    EV_COMMAND(owl::IDOK, installTDLGClient::CmOk));

installTDLGClient::installTDLGClient(owl::TWindow* parent) : owl::TDialog(parent, owl::TTemplateRef(res::kInstallDialog)) {}

void installTDLGClient::SetupWindow() {
  owl::TDialog::SetupWindow();
  if (Parent()) Parent()->SetCaption(install_text::kFrameCaption);
  owl::TEdit target(this, res::kInstallTarget, kTargetLimit);
  target.SetText(cp932::SafeCut(DefaultTarget(), kTargetLimit));
  owl::TCheckBox(this, res::kInstallOverwrite).Check();
  owl::TCheckBox(this, res::kInstallNoTcpIp).Uncheck();
}

// Turns the result of ChangeToDirectory into a message and a yes or no. On success the current
// directory is the one from before, which the later steps need because they name the
// distribution's files relative to it.
bool installTDLGClient::EnterDirectory(std::string_view path) {
  switch (ChangeToDirectory(path)) {
    case TDirectoryError::None:
      return true;
    case TDirectoryError::CannotCreate:
      win::MessageBox(install_text::kCannotCreate, install_text::kWarning, win::MB_ICONERROR);
      return false;
    case TDirectoryError::CannotReturn:
      win::MessageBox(install_text::kCannotReturn, install_text::kWarning, win::MB_ICONERROR);
      return false;
  }
  return false;
}

void installTDLGClient::CmOk() {
  std::string target = TypedTarget(owl::TEdit(this, res::kInstallTarget).GetText());
  // This comes before the comparison below because that needs an existing directory; a missing
  // last level is created here.
  if (!EnterDirectory(target)) return;
  if (IsCurrentDirectory(target)) {
    win::MessageBox(install_text::kTargetIsSource, install_text::kWarning, win::MB_ICONERROR);
    return;
  }
  // Set only once the target has passed both checks; SetAsideOldVersion and CopyFiles build their
  // paths from it.
  target_ = target;
  const bool noTcpIp = IsChecked(this, res::kInstallNoTcpIp);
  const bool overwrite = IsChecked(this, res::kInstallOverwrite);
  {
    // The inner scope destroys the progress window before the closing message appears, and also on
    // the early return.
    owl::TDialog progress(this, owl::TTemplateRef(res::kInstallProgress));
    progress.Create();
    if (noTcpIp) StartChangers(progress);
    // False means the backup directory could not be entered: nothing has been copied yet, and the
    // install dialog stays open for another try.
    if (!SetAsideOldVersion(overwrite, progress)) return;
    CopyFiles(progress);
  }
  win::MessageBox(install_text::kRunInstalled, install_text::kFinished, win::MB_ICONWARNING);
  CleanDistribution(noTcpIp);
  CloseWindow(owl::IDOK);
}

void installTDLGClient::StartChangers(owl::TDialog& progress) {
  for (std::string_view name : install_files::kChangers) {
    if (!dosfs::Exists(name)) continue;  // shipped outside this system, not always there
    char step[64];
    std::snprintf(step, sizeof step, install_text::kChanging, std::string(name).c_str());
    ShowStep(progress, step);
    // The "." prefix names the copy in the current directory. The message box holds the loop until
    // the member answers it, and only then is the next program started.
    if (win::WinExec(dosfs::Join(".", name), "", win::SW_HIDE).started)
      win::MessageBox(install_text::kChanged, name, win::MB_OK);
  }
}

bool installTDLGClient::SetAsideOldVersion(bool overwrite, owl::TDialog& progress) {
  if (overwrite) {
    // Files with a new copy are replaced as that copy takes their place; the rest go now.
    ShowStep(progress, install_text::kRemovingOld);
    for (std::string_view name : install_files::kOldVersion) {
      // A name that is also in kCopied is left alone, so if its new copy fails the old file is
      // still in place.
      if (std::ranges::find(install_files::kCopied, name) == install_files::kCopied.end())
        dosfs::Remove(dosfs::Join(target_, name));
    }
    return true;
  }
  const std::string backup = dosfs::Join(target_, "backup");
  // The target already exists by now, so only the "backup" level can need creating.
  if (!EnterDirectory(backup)) return false;
  ShowStep(progress, install_text::kMakingBackup);
  for (std::string_view name : install_files::kBackedUp) {
    const std::string old = dosfs::Join(target_, name);
    // The old file is removed only after its backup was checked and renamed into place. A failure
    // is reported, leaves that file in the target and lets the loop go on.
    if (PlaceFile(old, dosfs::Join(backup, name)))
      dosfs::Remove(old);
    else
      CopyFailed(old);
  }
  return true;
}

void installTDLGClient::CopyFiles(owl::TDialog& progress) {
  for (std::string_view name : install_files::kCopied) {
    ShowStep(progress, name);
    // The bare name is the source in the current directory. It is deleted only after PlaceFile
    // succeeded, so a failed file stays in the distribution.
    if (PlaceFile(name, dosfs::Join(target_, name)))
      dosfs::Remove(name);
    else
      CopyFailed(name);
  }
}

// Runs last because StartChangers needs these programs present. The leftovers go only when the
// changers were asked for, the changers themselves in either case.
void installTDLGClient::CleanDistribution(bool noTcpIp) {
  if (noTcpIp) {
    for (std::string_view name : install_files::kChangerLeftovers) dosfs::Remove(name);
  }
  for (std::string_view name : install_files::kChangers) dosfs::Remove(name);
}
