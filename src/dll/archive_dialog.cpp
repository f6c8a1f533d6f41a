// Log compression with zip: the files listed one by one, removed only after zip tested the archive.
#include "dll/archive_dialog.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "dll/forum_request_dialogs.h"
#include "platform/dosfs/dosfs.h"
#include "platform/owl/controls.h"
#include "resources/library_dialog_templates.h"
#include "settings/initial.h"
#include "store/log_store.h"

// Packs the log files of the chosen forums into one archive with the outside program zip and, if
// asked, deletes the originals. CmOk checks the input, locates zip with FindProgram, stores the
// choices in the settings, lists the files relative to the log directory and has RunAndWait run
// zip there. Deletion comes last and depends on exit status 0, so that order must be kept.
extern char** environ;

using namespace res::libdlg;

std::optional<std::string> FindProgram(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  while (true) {
    const std::size_t colon = dirs.find(':');
    // Without a colon the count is npos, which takes the whole rest as the last directory.
    const std::string dir(dirs.substr(0, colon));
    // POSIX reads an empty PATH entry as the current directory; here it is skipped.
    if (!dir.empty()) {
      const std::string candidate = dir + "/" + std::string(name);
      struct stat st;
      // Directories can carry execute permission too, so the regular file test is needed besides
      // access.
      if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    if (colon == std::string_view::npos) return std::nullopt;
    dirs.remove_prefix(colon + 1);
  }
}

int RunAndWait(const std::vector<std::string>& argv, const std::string& directory) {
  std::vector<char*> args;
  // posix_spawn wants non-const pointers. They point into argv's strings, which must stay
  // unchanged until the spawn returns.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Changes the directory in the child only; the program's own current directory stays as it is.
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  // With /dev/null as input, a question from the child meets end of file instead of waiting for an
  // answer. Its output is dropped as well, so the exit status is the only report.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR means waiting again.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A child ended by a signal has no exit status and gives -1; one that exits with 12 gives 12.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

DEFINE_RESPONSE_TABLE(TArchiveDialog, TLibraryDialog,
    EV_COMMAND(owl::IDOK, TArchiveDialog::CmOk),
    EV_COMMAND(TLibraryDialog::kHelpButton, TMokDialog::CmHelp));

TArchiveDialog::TArchiveDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings)
    : TLibraryDialog(parent, templateRef, settings, res::kLibraryBase + 15) {}

void TArchiveDialog::SetupWindow() {
  TLibraryDialog::SetupWindow();
  FillForumList(*this, kList, S());
  // The viewed log path goes before the general one. CmOk makes the same choice, so the suggested
  // archive lies in the directory being packed.
  const std::string base = S().curLogPath.empty() ? S().logpath : S().curLogPath;
  SetText(kField, S().lzh_fil.empty() ? dosfs::Join(base, "logs.zip") : S().lzh_fil);
  owl::TCheckBox(this, kField2).SetCheck(S().lzh_del ? 1 : 0);
}

void TArchiveDialog::CmOk() {
  TInitial& s = S();
  owl::TListBox list(this, kList);
  const std::vector<int> rows = list.GetSelIndexes();
  const std::string archiveName = Text(kField);
  if (rows.empty() || archiveName.empty()) {
    Notice(Texts().GetText(msg::kTextNothingChosen), msg::kCaptionProgram);
    return;
  }
  const std::optional<std::string> zip = FindProgram("zip");
  if (!zip) {
    Error(Texts().GetError(msg::kErrorArchiverMissing), msg::kCaptionError);
    return;
  }
  // Stored only once there is a selection, a name and a zip program, but before the run, so the
  // choices are kept even if packing fails.
  s.lzh_fil = archiveName;
  s.lzh_del = owl::TCheckBox(this, kField2).GetCheck() == owl::TCheckBox::BF_CHECKED;
  const std::string base = s.curLogPath.empty() ? s.logpath : s.curLogPath;
  const std::filesystem::path root = std::filesystem::absolute(dosfs::Resolve(base).host);
  // Every file of the chosen forums' folders, relative to the log directory; the menu files stay.
  std::vector<std::string> files;
  for (int row : rows) {
    // The item data, not the row number, is the index into the forum table.
    const std::string code = s.forums[static_cast<std::size_t>(list.GetItemData(row))].code;
    const std::filesystem::path folder = dosfs::Resolve(logstore::ForumFolder(base, code)).host;
    std::error_code ec;
    // With the error_code overloads a missing folder throws nothing: ec is set, the loop does not
    // start and that forum adds no files.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      // The relative form, such as FABC/SUB03/FABC.M07, is both the name inside the archive and
      // what is joined to root again for removal.
      if (it->is_regular_file()) files.push_back(std::filesystem::relative(it->path(), root).string());
    }
  }
  if (files.empty()) {
    Notice(Texts().GetText(msg::kTextNothingFound), msg::kCaptionProgram);
    return;
  }
  // An absolute archive path: zip runs in the log directory. The file names begin with a forum code,
  // never with '-'.
  std::error_code absent;
  const std::string archivePath = std::filesystem::absolute(dosfs::Resolve(archiveName).host, absent).string();
  // -T makes zip test the archive, so a failed test also shows as a non-zero exit status; -q keeps
  // it quiet.
  std::vector<std::string> argv = {*zip, "-q", "-T", archivePath};
  argv.insert(argv.end(), files.begin(), files.end());
  // Covers -1 from a failed start as well. The log files are left in place and the dialog stays
  // open for another try.
  if (RunAndWait(argv, root.string()) != 0) {
    Error(Texts().GetError(msg::kErrorArchiverFailed), msg::kCaptionError);
    return;
  }
  if (s.lzh_del) {
    std::error_code ec;
    // Goes through the same list that zip was given, so a file that appeared in the folders since
    // then is not deleted.
    for (const std::string& f : files) std::filesystem::remove(root / f, ec);
  }
  Notice(Texts().GetText(msg::kTextArchived), msg::kCaptionProgram);
  CloseWindow(owl::IDOK);
}
