// WinExec on Linux: an argument vector and never a shell; editors and pagers in the foreground with
// the terminal handed over, other programs detached in the background.
#include "platform/win/exec.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/dosfs/dosfs.h"
#include "platform/text/cp932.h"

// Starts an outside program with at most one argument word from the caller and reports the outcome
// as an ExecResult. The public calls turn the program name into a Command, and Run finds its
// executable and chooses the way to start it. A foreground program holds the caller until it ends,
// and its file may first pass through a UTF-8 copy. A background program is left to itself once
// its exec has succeeded. The two callbacks are process-wide state, so they must be installed
// before a start that relies on them.
extern char** environ;

namespace win {
namespace {

TerminalHandover& Handover() {
  static TerminalHandover handover;  // installed by the running application
  return handover;
}

TCopyBackNotice& CopyBackNotice() {
  static TCopyBackNotice notice;  // installed by the running application
  return notice;
}

// Edit writes a changed copy back to the file. View does not, and takes a copy even of text that
// is not valid Shift-JIS.
enum class TRole { Edit, View };

// Programs that take over the terminal: they run in the foreground.
constexpr std::array kTerminalPrograms = {"vi", "vim", "nvim", "view", "nano", "pico", "emacs", "mg", "joe",
                                          "jed", "micro", "ne", "editor", "sensible-editor", "less", "more",
                                          "most", "pager", "sensible-pager", "lv"};

// In CP932 the second byte of a character can equal a backslash: the pair 0x95 0x5C is skipped
// whole, so its 0x5C does not cut the name. A colon cuts only at index 1, so "C:vi" gives "vi"; a
// path ending in a separator gives an empty name.
std::string_view BaseName(std::string_view path) {
  std::size_t cut = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (cp932::IsLeadByte(path[i]) && i + 1 < path.size() && path[i + 1] != '/') {  // '/' is no trail byte
      ++i;
      continue;
    }
    if (path[i] == '/' || path[i] == '\\' || (i == 1 && path[i] == ':')) cut = i + 1;
  }
  return path.substr(cut);
}

bool IsNotepad(std::string_view program) {
  std::string_view base = BaseName(program);
  return cp932::EqualsNoCase(base, "notepad.exe") || cp932::EqualsNoCase(base, "notepad");
}

bool HasFolderPart(std::string_view program) { return BaseName(program).size() != program.size(); }

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Returns the first hit in PATH order. For PATH "/a::/b" and the name "vi" it tests "/a/vi", then
// plain "vi" in the current directory, which is what an empty part means, then "/b/vi".
std::optional<std::string> FindOnPath(std::string_view name) {
  const char* pathVar = std::getenv("PATH");
  std::string_view dirs = pathVar ? pathVar : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    std::size_t colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    std::string candidate = dir.empty() ? std::string(name) : std::string(dir) + "/" + std::string(name);
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) return std::nullopt;
    dirs.remove_prefix(colon + 1);
  }
}

// The words of $VISUAL, $EDITOR or $PAGER: the user's own setting, split at blanks ("emacs -nw").
std::vector<std::string> SplitWords(std::string_view s) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    // Trailing blanks leave start equal to i, so they add no empty word. Quotes have no special
    // meaning here.
    if (i > start) words.emplace_back(s.substr(start, i - start));
  }
  return words;
}

// The first variable that holds a word wins; one that is unset, empty or all blanks falls through
// to the next.
std::vector<std::string> FromEnvironment(std::initializer_list<const char*> vars) {
  for (const char* var : vars) {
    const char* value = std::getenv(var);
    if (value == nullptr) continue;
    std::vector<std::string> words = SplitWords(value);
    if (!words.empty()) return words;
  }
  return {};
}

// Either error is set or words has at least the program in words[0]; Run relies on this and checks
// error first.
struct Command {
  std::vector<std::string> words;  // program path and leading words of the user's setting
  bool foreground = false;
  std::string error;
};

Command EditorCommand() {
  Command cmd;
  cmd.foreground = true;
  cmd.words = FromEnvironment({"VISUAL", "EDITOR"});
  if (cmd.words.empty()) {
    // Tried only when neither variable gives a word. A variable naming a program that does not
    // exist is not replaced by one of these: Run reports it as not found.
    for (const char* editor : {"sensible-editor", "editor", "nano", "vim", "vi"}) {
      if (FindOnPath(editor)) {
        cmd.words = {editor};
        break;
      }
    }
  }
  if (cmd.words.empty()) cmd.error = "no text editor found (set VISUAL or EDITOR)";
  return cmd;
}

Command PagerCommand() {
  Command cmd;
  cmd.foreground = true;
  cmd.words = FromEnvironment({"PAGER"});
  if (cmd.words.empty()) cmd.words = {"less"};
  return cmd;
}

Command ProgramCommand(std::string_view program) {
  Command cmd;
  if (HasFolderPart(program)) {
    dosfs::Resolved r = dosfs::Resolve(program);
    if (r.error != dosfs::Error::None) {
      cmd.error = std::string("cannot resolve the program path: ") + dosfs::ErrorName(r.error);
      return cmd;
    }
    cmd.words = {r.host.string()};
  } else {
    cmd.words = {std::string(program)};
  }
  // words[0] may be a host path by now, so "/usr/bin/less" and "less" both compare as "less". The
  // match is case-sensitive, and a name outside the list runs in the background.
  std::string_view base = BaseName(cmd.words[0]);
  for (const char* name : kTerminalPrograms)
    if (base == name) cmd.foreground = true;
  return cmd;
}

// The program of words[0] as a path that exec can take.
std::optional<std::string> ProgramPath(const std::string& word) {
  if (word.find('/') != std::string::npos) {
    if (IsExecutableFile(word)) return word;
    return std::nullopt;
  }
  return FindOnPath(word);
}

// The pointers lead into the strings of words, so words must outlive argv and stay unchanged while
// it is in use. RunOnCopy therefore adds the file before RunForeground calls this. exec finds the
// end of the list by the closing null.
std::vector<char*> ArgvOf(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return argv;
}

ExecResult RunForeground(const std::string& path, std::vector<std::string>& words) {
  ExecResult result;
  std::vector<char*> argv = ArgvOf(words);
  if (const TerminalHandover& h = Handover()) h(true);
  // While the program has the terminal, Ctrl+C and Ctrl+\ are its own, as for system(): they must
  // not end moktur. The program itself gets them as usual.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction oldInt {}, oldQuit {};
  ::sigaction(SIGINT, &ignore, &oldInt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);
  posix_spawnattr_t attributes;
  ::posix_spawnattr_init(&attributes);
  // An ignored signal stays ignored across exec, so both are reset to their defaults for the
  // program; otherwise Ctrl+C would do nothing in one that sets no handler of its own.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid;
  int err = ::posix_spawn(&pid, path.c_str(), nullptr, &attributes, argv.data(), environ);
  ::posix_spawnattr_destroy(&attributes);
  if (err == 0) {
    int status;
    // A handled signal can interrupt the wait; giving up then would take the terminal back while
    // the program is still using it.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The exit status is not looked at: a program that ran and failed still counts as started, and
    // an editor's copy still goes to WriteBack.
    result.started = true;
  } else {
    result.error = std::string("cannot start ") + path + ": " + std::strerror(err);
  }
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  // Reached after a failed spawn too, so the handover is undone on both paths.
  if (const TerminalHandover& h = Handover()) h(false);
  return result;
}

// A foreground program given a Shift-JIS file works on a UTF-8 copy; an editor's copy goes back.
ExecResult RunOnCopy(const std::string& path, std::vector<std::string>& words, const std::string& file, TRole role) {
  // Has to live until the program has ended and WriteBack has run, because its destructor removes
  // the folder that holds the copy.
  TUtf8Copy copy(file, role == TRole::View);
  if (!copy.Error().empty()) return ExecResult{false, copy.Error()};
  // With neither a copy nor an error, the program works on the file itself.
  words.push_back(copy.IsMade() ? copy.Path() : file);
  ExecResult result = RunForeground(path, words);
  result.file = file;
  if (!result.started || role != TRole::Edit) return result;
  result.copyBack = copy.WriteBack(result.keptCopy);
  if (result.copyBack == TCopyBack::Refused || result.copyBack == TCopyBack::Failed) {
    if (const TCopyBackNotice& notice = CopyBackNotice()) {
      notice(result);
    } else {
      std::fprintf(stderr, "moktur: %s was kept as it was; the edited text is in %s\n", file.c_str(),
                   result.keptCopy.c_str());
    }
  }
  return result;
}

// Double fork: the program is adopted by init, so no zombie is left behind and nothing waits for it.
// A close-on-exec pipe carries the exec failure back, so a program that cannot start is reported.
ExecResult RunBackground(const std::string& path, std::vector<std::string>& words) {
  ExecResult result;
  std::vector<char*> argv = ArgvOf(words);
  int pipefd[2];
  if (::pipe2(pipefd, O_CLOEXEC) != 0) {
    result.error = std::string("cannot start ") + path + ": " + std::strerror(errno);
    return result;
  }
  int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipefd[0]);
    pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::setsid();  // the terminal's signals belong to moktur, not to the program
      if (devnull >= 0) {
        ::dup2(devnull, 0);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
      }
      ::execv(path.c_str(), argv.data());
      // Reached only when execv failed, as a successful call does not return.
      int err = errno;
      [[maybe_unused]] ssize_t n = ::write(pipefd[1], &err, sizeof err);
      ::_exit(127);
    }
    if (grandchild < 0) {
      int err = errno;
      [[maybe_unused]] ssize_t n = ::write(pipefd[1], &err, sizeof err);
    }
    ::_exit(0);
  }
  ::close(pipefd[1]);
  if (devnull >= 0) ::close(devnull);
  if (child < 0) {
    result.error = std::string("cannot start ") + path + ": " + std::strerror(errno);
    ::close(pipefd[0]);
    return result;
  }
  int status;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t n;
  // Blocks until the exec closes the last write end, which gives 0 bytes, or until an error number
  // arrives. The parent had to close its own write end before this, or the pipe would never report
  // its end.
  while ((n = ::read(pipefd[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  ::close(pipefd[0]);
  if (n == static_cast<ssize_t>(sizeof err)) {
    result.error = std::string("cannot start ") + path + ": " + std::strerror(err);
    return result;
  }
  result.started = true;
  return result;
}

ExecResult Run(Command cmd, std::string_view argument, TRole role) {
  ExecResult result;
  if (!cmd.error.empty()) {
    result.error = cmd.error;
    return result;
  }
  std::optional<std::string> path = ProgramPath(cmd.words[0]);
  if (!path) {
    result.error = "program not found: " + cmd.words[0];
    return result;
  }
  // Only this path may swap the file for a copy; a background program is given the argument
  // unchanged.
  if (cmd.foreground && !argument.empty()) return RunOnCopy(*path, cmd.words, std::string(argument), role);
  if (!argument.empty()) cmd.words.emplace_back(argument);  // one word, never split or interpreted
  return cmd.foreground ? RunForeground(*path, cmd.words) : RunBackground(*path, cmd.words);
}

}  // namespace

void SetTerminalHandover(TerminalHandover handover) { Handover() = std::move(handover); }
void SetCopyBackNotice(TCopyBackNotice notice) { CopyBackNotice() = std::move(notice); }

ExecResult WinExec(std::string_view program, std::string_view argument, int /*show*/) {
  if (program.empty()) return {false, "no program given"};
  return Run(IsNotepad(program) ? EditorCommand() : ProgramCommand(program), argument, TRole::Edit);
}

// An empty name, which WinExec rejects, means the pager here. An editor named here runs as View,
// so changes it makes to a copy are dropped with it.
ExecResult WinExecViewer(std::string_view program, std::string_view argument) {
  if (program.empty() || IsNotepad(program)) return Run(PagerCommand(), argument, TRole::View);
  return Run(ProgramCommand(program), argument, TRole::View);
}

namespace {

// A path that does not resolve ends here, before a program is looked up. The temporary host string
// lives until run returns, so the view passed to it holds for the whole call.
ExecResult WithHostPath(std::string_view dosPath, ExecResult (*run)(std::string_view, std::string_view),
                        std::string_view program) {
  dosfs::Resolved file = dosfs::Resolve(dosPath);
  if (file.error != dosfs::Error::None)
    return {false, std::string("cannot resolve the file path: ") + dosfs::ErrorName(file.error)};
  return run(program, file.host.string());
}

}  // namespace

ExecResult WinExecFile(std::string_view program, std::string_view dosPath, int /*show*/) {
  // The lambda drops WinExec's third parameter: a default value does not make its type fit the
  // two-parameter function pointer.
  return WithHostPath(dosPath, [](std::string_view p, std::string_view a) { return WinExec(p, a); }, program);
}

ExecResult WinExecViewerFile(std::string_view program, std::string_view dosPath) {
  return WithHostPath(dosPath, WinExecViewer, program);
}

}  // namespace win
