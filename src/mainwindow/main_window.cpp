// TMainWindow: construction, set-up, closing, the three modes, the buttons, radios and toggles.
#include "mainwindow/main_window.h"

#include <algorithm>
#include <array>
#include <ctime>

#include "dll/archive_report.h"
#include "dll/id_set_switch.h"
#include "dll/mok_message.h"
#include "dll/path_problem_text.h"
#include "helpers/file_ops.h"
#include "mainwindow/command_switches.h"
#include "mok/mok_splitter.h"
#include "patrol/course_selection.h"
#include "patrol/terminal_ini_check.h"
#include "patrol/wait_cursor.h"
#include "platform/dosfs/dosfs.h"
#include "platform/owl/application.h"
#include "platform/text/cp932.h"
#include "platform/win/message_box.h"
#include "resources/main_window_template.h"
#include "settings/forum_table.h"
#include "settings/settings_location.h"
#include "settings/settings_values.h"
#include "store/month_archive.h"

using namespace res;

// Both ID radios share one handler, which reads the button state instead of the sender. Commands
// 301 to 377 all arrive in CmMenu, so a menu item numbered outside that range needs an entry of
// its own.
DEFINE_RESPONSE_TABLE(TMainWindow, owl::TDialog,
    EV_WM_PAINT(TMainWindow::EvPaint),
    EV_WM_TIMER(TMainWindow::EvTimer),
    EV_MESSAGE(owl::WM_USER, TMainWindow::EvUserCommand),
    EV_COMMAND(owl::IDOK, TMainWindow::CmEnter),
    EV_COMMAND(owl::IDCANCEL, TMainWindow::CmEscape),
    EV_LBN_SELCHANGE(kMainList, TMainWindow::EvListSelChange),
    EV_COMMAND(kModeButton1, TMainWindow::CmModeButton1),
    EV_COMMAND(kModeButton2, TMainWindow::CmModeButton2),
    EV_COMMAND(kModeButton3, TMainWindow::CmModeButton3),
    EV_COMMAND(kModeButton4, TMainWindow::CmModeButton4),
    EV_COMMAND(kModeButton5, TMainWindow::CmModeButton5),
    EV_COMMAND(kBrowseButton, TMainWindow::CmBrowseMode),
    EV_COMMAND(kPatrolButton, TMainWindow::CmPatrolMode),
    EV_COMMAND(kSetupModeButton, TMainWindow::CmSetupMode),
    EV_COMMAND(kMailButton, TMainWindow::CmMailGroups),
    EV_COMMAND(kSupplementButton, TMainWindow::CmSupplements),
    EV_COMMAND(kMokButton, TMainWindow::CmMokFile),
    EV_COMMAND(kTopButton, TMainWindow::CmTop),
    EV_CHILD_NOTIFY_ALL_CODES(kLoginOnlyRadio, TMainWindow::EvLoginOnly),
    EV_CHILD_NOTIFY_ALL_CODES(kNoLogoutRadio, TMainWindow::EvNoLogout),
    EV_CHILD_NOTIFY_ALL_CODES(kNormalRadio, TMainWindow::EvNormalPatrol),
    EV_CHILD_NOTIFY_ALL_CODES(kHighSpeedRadio, TMainWindow::EvHighSpeed),
    EV_CHILD_NOTIFY_ALL_CODES(kMidSpeedRadio, TMainWindow::EvMidSpeed),
    EV_CHILD_NOTIFY_ALL_CODES(kLowSpeedRadio, TMainWindow::EvLowSpeed),
    EV_CHILD_NOTIFY_ALL_CODES(kTcpIpRadio, TMainWindow::EvTcpIp),
    EV_CHILD_NOTIFY_ALL_CODES(kMokToggle, TMainWindow::EvMokToggle),
    EV_CHILD_NOTIFY_ALL_CODES(kPersonalIdRadio, TMainWindow::EvMemberId),
    EV_CHILD_NOTIFY_ALL_CODES(kBusinessIdRadio, TMainWindow::EvMemberId),
    EV_COMMAND_RANGE(301, 377, TMainWindow::CmMenu));

namespace {

// The position in the array is the button number minus one and must agree with the browse cases in
// PressModeButton.
constexpr std::array<const char*, 5> kBrowseLabels = {"リスト更新(&1)", "未読(&2)", "最新(&3)", "全部(&4)",
                                                     "ライブラリ(&5)"};
// The first four stand for courses 1 to 4 and the fifth for the whole list, as PressModeButton
// treats them in setup mode.
constexpr std::array<const char*, 5> kSetupLabels = {"設定１(&1)", "設定２(&2)", "設定３(&3)", "設定４(&4)",
                                                    "全リスト(&5)"};
constexpr int kModeButtons[5] = {kModeButton1, kModeButton2, kModeButton3, kModeButton4, kModeButton5};

}  // namespace

// Scales a layout 640 units wide to the real width, rounding down. Width 800 gives left 712 and
// side 80, so the rectangle is 712, 0, 792, 80. The height also comes from the width, which keeps
// the picture square.
owl::TRect PictureRectFor(int width) {
  const long w = width;
  const int left = static_cast<int>(w * 570 / 640);
  const int side = static_cast<int>(w * 64 / 640);
  return owl::TRect{left, 0, left + side, side};
}

// Ranges from 0 to 1439; 13:05 gives 785. Seconds are dropped.
int MinuteOfDay(const std::tm& local) { return local.tm_hour * 60 + local.tm_min; }

TMainWindow::TMainWindow(owl::TWindow* parent, owl::TTemplateRef templateRef, std::string_view commandLine,
                         TWindowFactory* factory)
    : owl::TDialog(parent, std::move(templateRef)),
      commandLine_(settings::Limit(commandLine, kCommandLineMax)),
      mainList_(this, kMainList),
      settings_(std::make_unique<TInitial>(commandLine_)),
      comSettings_(std::make_unique<TCominit>(*settings_)),
      messages_(std::make_unique<Message>()),
      childWindows_(std::make_unique<TWindowRegist>()),
      patrol_(*this, *this, *this),
      factory_(factory) {
  // Noted before anything in this run can write a settings file. CanClose relies on it to tell a
  // file the member already had from one created by an unfinished set-up.
  existedBefore_.settings = dosfs::Exists(settings_->inipath) || FindSettingsFile(settings_->iniName).has_value();
  // The stored ID set is switched to as the ID selector switches, without saving first.
  const TSwitchUserIdHook switchUserId = [this](const std::string& previd) {
    ShowIdSetNotices(SwitchUserId(*comSettings_, previd, false), *messages_);
  };
  // Loads the settings, so everything that depends on their values, like the messages below, has
  // to follow. The hook runs inside this call and needs the communication settings and messages
  // built above.
  TApplyResult applied = ApplyCommandLine(*settings_, *comSettings_, commandLine_, switchUserId);
  if (!applied.refusedSet.empty()) {
    ShowMessage(messages_->GetError(msg::kErrorIdSetStoredName) + applied.refusedSet, msg::kCaptionProgram,
                win::MB_OK | win::MB_ICONEXCLAMATION);
  }
  if (applied.forumTableFull) {
    win::MessageBox(upkeep::kTableFullText, upkeep::kTableFullCaption, win::MB_OK | win::MB_ICONSTOP);
  }
  // Installed after loading, so from here on the outcome of a save reaches ReportSave.
  settings_->onSaved = [this](dosfs::Error cause) { ReportSave(cause); };
}

// The window goes first, while the objects its handlers use still exist. The communication
// settings were built on the settings object and are therefore released before it.
TMainWindow::~TMainWindow() {
  Destroy(owl::IDCANCEL);
  childWindows_.reset();
  messages_.reset();
  comSettings_.reset();
  settings_.reset();
}

bool TMainWindow::EvInitDialog(owl::HWND focus) {
  const TLogFont& lf = settings_->dialogFont;
  font_ = owl::TFont{lf.faceName, lf.height, lf.weight, lf.italic != 0};
  // Applies to control IDs 1 to 299, ahead of the base class's own initialization. `font_` stays a
  // member so that the font lives as long as the controls use it; CleanupWindow releases it.
  SetControlsFont(*font_, 1, 299);
  return owl::TDialog::EvInitDialog(focus);
}

void TMainWindow::CleanupWindow() {
  font_.reset();
  owl::TDialog::CleanupWindow();
}

void TMainWindow::SetupWindow() {
  owl::TDialog::SetupWindow();
  SetBkgndColor(settings_->bg_color);
  TInitial& s = *settings_;
  // A split killed in an earlier run is completed or undone before anything reads the MOK folder.
  if (std::optional<TMokMessage> m = RecoveryMessage(mok::RecoverMokFolder(s.mokpath))) ShowMokMessage(*m, *messages_);
  owl::TApplication* app = App();

  comSettings_->MainWindow = Handle();
  s.mainWindowHandle = Handle();
  // Desktops up to 799 pixels wide count as small. MainListVariant reads this flag, so it has to
  // be set before any window is opened from here.
  s.setnote = app && app->DesktopSize().x <= 799;

  ApplyPlacement();

  s.classIcon = static_cast<std::uintptr_t>(s.icon_no);
  if (app) app->SetClassIcon(static_cast<owl::TIcon>(s.icon_no));
  if (Frame()) Frame()->SetCaption("MOKTUR");
  NewMailIcon = kNewMailIcon;

  PatrolPicture = kIdlePicture;
  // Measured after ApplyPlacement, because the stored placement can change the window's size and
  // the picture's place depends on the width.
  ClientArea = ClientRect();
  PictureRect = PictureRectFor(ClientArea.Width());
  DrawPatrolPicture();
  AnimationFrame = 0;

  // Remembered before TerminalStep, which hands it to the terminal check.
  startDirectory_ = dosfs::CurrentDirectory();
  PatrolState().ManualSelection = false;
  PatrolState().Course = 0;

  // Runs before the folders are made, since the first-run set-up may start in it and the next test
  // asks whether that is still pending.
  TerminalStep();

  // An abandoned set-up leaves no folders behind either; a missing log folder is said, never filled.
  if (!FirstRunPending && CheckLogFolder()) {
    MakeSubdirectory("download", s.logpath);
    MakeSubdirectory("hosoku", s.logpath);
  }

  if (s.mainmode == 1) {
    ShowPatrolMode();
  } else if (s.mainmode == 2) {
    // OpenSetupEntry needs course 5 to recognize the new-forum row of the full list.
    PatrolState().Course = 5;
    ShowSetupMode();
  } else {
    ShowBrowseMode();
  }

  CheckOptionRadios();
  // An `idsel` of 0 is the personal ID; any other value checks the business radio.
  owl::TRadioButton(this, kBusinessIdRadio).SetCheck(s.idsel != 0 ? 1 : 0);
  owl::TRadioButton(this, kPersonalIdRadio).SetCheck(s.idsel != 0 ? 0 : 1);

  // The marks are reset before the start-up patrol is considered, so that it starts from a fresh
  // state.
  ResetTimedMarks(PatrolState(), Clock());
  patrol_.StartUpPatrol(MinuteOfDay(Clock().LocalNow()));

  UpdateMonthMenu();
  if (Frame() && Frame()->Menu()) {
    owl::TMenu* menu = Frame()->MutableMenu();
    menu->CheckItem(kCmLatestLog, true);
    if (!s.terminal) menu->GrayItem(kCmTitleAgent, true);
  }

  patrol_.StartTimer();
  ProbeTcpIp();
  // Comes last because it may wait on a question box; by then lists, radios, menu and timer are in
  // place.
  OfferMonthlyArchive();
}

void TMainWindow::ApplyPlacement() {
  owl::TWindow* target = Frame() ? Frame() : this;
  owl::TWindowPlacement p;
  // The present placement is read first so that fields the settings do not hold, such as the show
  // state, keep their values.
  target->GetWindowPlacement(p);
  const TInitial& s = *settings_;
  p.normalPosition = owl::TRect{s.window_left, s.window_top, s.window_right, s.window_bottom};
  p.minPosition = owl::TPoint{s.icon_x, s.icon_y};
  // Windows ignores the minimized position unless this flag is set.
  p.flags |= owl::WPF_SETMINPOSITION;
  target->SetWindowPlacement(p);
}

// The normal position is the restored rectangle even while the window is minimized or maximized,
// so closing it in such a state still stores a usable size.
void TMainWindow::StorePlacement() {
  const owl::TWindow* target = Frame() ? Frame() : this;
  owl::TWindowPlacement p;
  target->GetWindowPlacement(p);
  TInitial& s = *settings_;
  s.window_left = static_cast<std::int16_t>(p.normalPosition.left);
  s.window_top = static_cast<std::int16_t>(p.normalPosition.top);
  s.window_right = static_cast<std::int16_t>(p.normalPosition.right);
  s.window_bottom = static_cast<std::int16_t>(p.normalPosition.bottom);
  s.icon_x = static_cast<std::int16_t>(p.minPosition.x);
  s.icon_y = static_cast<std::int16_t>(p.minPosition.y);
}

// The terminal files: which engine is set up, the outside terminal's INI file and its scripts; the
// first-run set-up when neither is.
void TMainWindow::TerminalStep() {
  TTerminalCheckHooks hooks;
  hooks.parent = this;
  hooks.runFirstSetup = [this] { RunFirstSetup(); };
  // MemberPatrol is evaluated when the hook runs, not here, so it sees settings that the check has
  // changed by then.
  hooks.startPatrol = [this] { patrol_.StartPatrol(MemberPatrol(*settings_)); };
  hooks.engineIsSetUp = [this] { return EngineIsSetUp(); };
  TTerminalIniCheck(*settings_, *comSettings_, *messages_, std::move(hooks)).Run(startDirectory_);
}

void TMainWindow::ProbeTcpIp() {
  // TCP/IP is part of every Linux system: the version 1.1 the program asks for is always there.
  TInitial& s = *settings_;
  s.winsockReady = false;
  // Each byte of 0x0101 holds a 1, for major and minor version.
  s.winsockData = TWinsockData{0x0101, 0x0101, "Linux TCP/IP", "Running"};
  if (s.winsockData.version == 0x0101) s.winsockReady = true;
  if (!s.winsockReady) owl::TRadioButton(this, kTcpIpRadio).EnableWindow(false);
}

void TMainWindow::OfferMonthlyArchive() {
  TInitial& s = *settings_;
  owl::TApplication* app = App();
  if (!s.dividerun || !s.autodivide || !app) return;
  const std::tm today = app->Clock().LocalNow();
  // Year and month form one number, so November 2024 is 202411 and comparisons hold across a new
  // year: 202501 is greater than 202412.
  const std::uint32_t month = static_cast<std::uint32_t>((today.tm_year + 1900) * 100 + today.tm_mon + 1);
  // Asks once the month is newer than the last one archived and the day has reached
  // `divide_period`; with 5, nothing happens from the 1st to the 4th.
  if (month <= s.prev_divide || today.tm_mday < s.divide_period) return;
  if (ShowMessage(messages_->GetText(msg::kTextArchiveOffer), msg::kCaptionLogArchive, win::MB_YESNO | win::MB_ICONQUESTION) == win::IDYES) {
    ArchiveLogsByMonth();
    s.prev_divide = month;
  } else {
    // A no clears the flag tested at the top, so later starts do not ask again while it stays
    // cleared.
    s.dividerun = false;
  }
}

void TMainWindow::ArchiveLogsByMonth() {
  TInitial& s = *settings_;
  const std::tm today = Clock().LocalNow();
  archive::TArchiveRequest request;
  request.form = archive::TArchiveForm::StartUp;
  request.source = s.logpath;
  request.today = archive::TYearMonth{today.tm_year + 1900, today.tm_mon + 1};
  // The lambda confines the wait cursor to the archive run; it is gone before the result is
  // reported in a box.
  const archive::TArchiveResult result = [&] {
    TWaitCursor wait;
    return archive::ArchiveLogsByMonth(s, request);
  }();
  // A failure is told: every log is then still where it was.
  ReportArchiveResult(result, *messages_);
  // The run may have added a month, so the menu is rebuilt whatever the result.
  UpdateMonthMenu();
}

bool TMainWindow::CanClose() {
  TInitial& s = *settings_;
  // This branch returns before any save, because saving would write back the very files it
  // removes.
  if (FirstRunPending) {
    // The set-up was left unfinished: the next start runs it again. Only what this run created goes;
    // a settings file that was there before keeps the member's forums and courses.
    if (!existedBefore_.settings) dosfs::Remove(s.inipath);
    if (!existedBefore_.settingsBackup) dosfs::Remove(BackupName(s.inipath));
    if (!existedBefore_.engineIni) dosfs::Remove(EngineIniPath());
    if (!existedBefore_.engineSettings) dosfs::Remove(comSettings_->TurPath());
    return true;
  }
  // Has to precede the save, which writes these values.
  StorePlacement();
  // A settings file that cannot be written would lose every change of the session without a word.
  closing_ = true;
  // `closing_` is already set, so ReportSave stays silent and a failure is told once, here. The
  // window closes either way.
  if (!s.Save()) ShowMessage(s.inipath + messages_->GetError(msg::kErrorSettingsSave), msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
  comSettings_->Save();
  // Also the 200 ms watch of an engine patrol, which runs when the timer is switched off.
  KillTimer(TimerId);
  if (s.winsockReady) s.winsockReady = false;
  return true;
}

// ---- modes ----

void TMainWindow::SetModeLabels(std::span<const char* const, 5> labels) {
  for (int i = 0; i < 5; ++i) owl::TButton(this, kModeButtons[i]).SetText(labels[i]);
}

void TMainWindow::SetStatus(std::string_view text) { owl::TStatic(this, kStatusLine).SetText(text); }

bool TMainWindow::InSetupMode() const { return settings_->mainmode == 2; }

// Library view takes precedence over `listflag`. The library and forum lists write their own
// status; the newest list does not, so it is written here.
void TMainWindow::ShowBrowseMode() {
  SetModeLabels(kBrowseLabels);
  if (settings_->libraryView) {
    ShowLibraryList();
  } else if (!settings_->listflag) {
    ShowForumList();
  } else {
    SetStatus("閲覧モード　最新リスト表示");
    ShowNewestList();
  }
}

// Callers set `mainmode` first: ShowAccessList asks InSetupMode which rows to show. It also
// replaces the status written here.
void TMainWindow::ShowPatrolMode() {
  SetModeLabels(kPatrolModeLabels);
  SetStatus("巡回モード");
  ShowAccessList();
}

void TMainWindow::ShowSetupMode() {
  SetModeLabels(kSetupLabels);
  SetStatus("設定モード");
  ShowAccessList();
}

// Buttons are numbered 1 to 5 and their meaning depends on the mode; any mode other than 1 and 2
// counts as browsing.
void TMainWindow::PressModeButton(int button) {
  switch (settings_->mainmode) {
    case 1:
      if (button <= 4) {
        patrol_.SelectCourse(button);
      } else {
        patrol_.WriteSelectionMok();
      }
      break;
    case 2:
      if (button <= 4) {
        ShowCourseList(button);
      } else {
        ShowAccessList();
      }
      break;
    default:
      switch (button) {
        case 1: ShowUpdatedList(); break;
        case 2: ShowUnreadList(); break;
        case 3: ShowPatrolledList(); break;
        case 4: ShowAllForums(); break;
        default: ShowLibraryList(); break;
      }
      break;
  }
  // Stored after the action, so the handlers above still see the previous value. In setup mode it
  // becomes 1 to 4 for a course or 5 for the full list, which OpenSetupEntry reads.
  PatrolState().Course = button;
}

void TMainWindow::CmBrowseMode() {
  settings_->mainmode = 0;
  ShowBrowseMode();
}

void TMainWindow::CmPatrolMode() {
  settings_->mainmode = 1;
  // Entering patrol mode drops the earlier choice: no course, and no selection made by hand until
  // the list is clicked.
  PatrolState().ManualSelection = false;
  PatrolState().Course = 0;
  ShowPatrolMode();
}

void TMainWindow::CmSetupMode() {
  settings_->mainmode = 2;
  PatrolState().Course = 5;
  ShowSetupMode();
}

void TMainWindow::CmTop() {
  // Cleared first, because the lists shown below read the filter.
  PatrolState().GroupFilter = 0;
  switch (settings_->mainmode) {
    case 1:
      ShowPatrolMode();
      break;
    case 2:
      PatrolState().Course = 5;
      ShowSetupMode();
      break;
    default:
      if (settings_->libraryView) {
        // In library view the button also switches between all libraries and the new ones only.
        settings_->newlib = !settings_->newlib;
        ShowLibraryList();
      } else {
        ShowBrowseMode();
      }
      break;
  }
}

void TMainWindow::EvListSelChange() {
  const int n = mainList_.GetSelCount();
  if (settings_->mainmode == 1) {
    PatrolState().ManualSelection = true;
    const int caret = mainList_.GetCaretIndex();
    // Moves the caret on after a row was selected and back after one was deselected. With 2 rows
    // known, 3 now and the caret on row 4, it goes to row 5; it stops at either end of the list.
    if (n > SelectionCount && caret + 1 < mainList_.GetCount()) {
      mainList_.SetCaretIndex(caret + 1, true);
    } else if (n < SelectionCount && caret > 0) {
      mainList_.SetCaretIndex(caret - 1, true);
    }
    // Kept for the next notification, which learns only from the difference whether a row was
    // added or removed.
    SelectionCount = n;
  } else if (settings_->mainmode == 2) {
    OpenSetupEntry();
  } else if (n >= 1) {
    OpenListEntry();
  }
}

// ---- radios and toggles ----

void TMainWindow::SetLoginStyle(TLoginStyle style) {
  TInitial& s = *settings_;
  // Both flags come from a single style, so they are never both set; the normal style clears both.
  s.login = style == kLoginOnly;
  s.logout = style == kNoLogout;
  owl::TRadioButton(this, kLoginOnlyRadio).SetCheck(style == kLoginOnly);
  owl::TRadioButton(this, kNoLogoutRadio).SetCheck(style == kNoLogout);
  owl::TRadioButton(this, kNormalRadio).SetCheck(style == kNormal);
}

// Kinds are 0 low, 1 middle, 2 high and 3 TCP/IP, the values the command-line switches store.
void TMainWindow::SetLineKind(int kind) {
  settings_->highspeed = static_cast<std::int16_t>(kind);
  owl::TRadioButton(this, kHighSpeedRadio).SetCheck(kind == 2);
  owl::TRadioButton(this, kMidSpeedRadio).SetCheck(kind == 1);
  owl::TRadioButton(this, kLowSpeedRadio).SetCheck(kind == 0);
  owl::TRadioButton(this, kTcpIpRadio).SetCheck(kind == 3);
}

// Works from settings to buttons and changes no setting. If both flags are set `logout` wins, and
// a `highspeed` outside 1 to 3 shows as low speed.
void TMainWindow::CheckOptionRadios() {
  const TInitial& s = *settings_;
  const int login = s.logout ? kNoLogoutRadio : (s.login ? kLoginOnlyRadio : kNormalRadio);
  for (int id : {kLoginOnlyRadio, kNoLogoutRadio, kNormalRadio}) owl::TRadioButton(this, id).SetCheck(id == login);
  const int line = s.highspeed == 1 ? kMidSpeedRadio
                   : s.highspeed == 2 ? kHighSpeedRadio
                   : s.highspeed == 3 ? kTcpIpRadio
                                      : kLowSpeedRadio;
  for (int id : {kTcpIpRadio, kHighSpeedRadio, kMidSpeedRadio, kLowSpeedRadio}) {
    owl::TRadioButton(this, id).SetCheck(id == line);
  }
  // The mark is the reverse of the setting: checked means that `skipmok` is off.
  owl::TRadioButton(this, kMokToggle).SetCheck(s.skipmok ? 0 : 1);
}

void TMainWindow::EvMokToggle(unsigned) {
  owl::TRadioButton toggle(this, kMokToggle);
  // A radio button does not clear itself on a second click, so the old mark is read and reversed
  // by hand together with the setting.
  if (toggle.GetCheck() == owl::TCheckBox::BF_CHECKED) {
    settings_->skipmok = true;
    toggle.Uncheck();
  } else {
    settings_->skipmok = false;
    toggle.Check();
  }
}

void TMainWindow::EvMemberId(unsigned) {
  // Reading the personal radio alone is enough, as the two buttons exclude each other.
  settings_->idsel = owl::TRadioButton(this, kPersonalIdRadio).GetCheck() == owl::TCheckBox::BF_CHECKED ? 0 : 1;
}

// ---- picture ----

void TMainWindow::DrawPatrolPicture() { DrawPicture(PatrolPicture, PictureRect); }

void TMainWindow::EvPaint() {
  Paint();
  // Drawn after the ordinary painting, which would otherwise cover it.
  DrawPatrolPicture();
}

void TMainWindow::ShowIdlePicture() {
  PatrolPicture = kIdlePicture;
  DrawPatrolPicture();
}

void TMainWindow::AnimationStep() {
  // Frames run from 1 to kAnimationFrames. The counter returns to 0 only after the last frame is
  // drawn, so the next step shows frame 1 again.
  AnimationFrame += 1;
  PatrolPicture = AnimationFrame;
  DrawPatrolPicture();
  if (AnimationFrame >= kAnimationFrames) AnimationFrame = 0;
}

// ---- messages ----

int TMainWindow::ShowMessage(std::string_view text, msg::Caption caption, unsigned flags) const {
  // Hands back the button pressed, which yes/no questions compare with IDYES.
  return win::MessageBox(text, messages_->GetCaption(caption), flags);
}


void TMainWindow::ShowNotAvailable(msg::Text text, msg::Caption caption) const {
  ShowMessage(messages_->GetText(text), caption, win::MB_OK | win::MB_ICONINFORMATION);
}

// Tells the member about the problem itself; on false callers only have to leave the folder alone.
bool TMainWindow::CheckLogFolder() const {
  const dosfs::Error problem = dosfs::FolderProblem(settings_->logpath);
  if (problem == dosfs::Error::None) return true;
  ShowMessage(messages_->GetError(msg::kErrorLogFolder) + "\n" + PathProblemText(settings_->logpath, problem, *messages_),
              msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
  return false;
}

void TMainWindow::ReportSave(dosfs::Error cause) {
  if (cause == dosfs::Error::None) {
    // A successful save forgets the last cause, so the same failure is told again if it returns
    // later.
    reportedSave_.reset();
    return;
  }
  // Saves can fail repeatedly for one reason: the first failure shows a box, the next with the
  // same cause does not, a different cause does.
  if (closing_ || reportedSave_ == cause) return;
  // Remembered before the box opens, so a save that fails the same way while it is up adds no
  // second one.
  reportedSave_ = cause;
  ShowMessage(messages_->GetError(msg::kErrorSettingsSaveNow) + "\n" + PathProblemText(settings_->inipath, cause, *messages_),
              msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
}
