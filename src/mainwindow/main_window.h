// TMainWindow: the program's home dialog, the client of the frame. It owns the settings, the engine's
// communication object, the message texts and the modeless windows opened from it, and shows the
// main list in browse, patrol or setup mode.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dll/communication_settings.h"
#include "dll/message_text.h"
#include "dll/window_list.h"
#include "mainwindow/window_factory.h"
#include "patrol/patrol_control.h"
#include "patrol/patrol_host.h"
#include "patrol/patrol_timer.h"
#include "platform/owl/controls.h"
#include "platform/owl/dialog.h"
#include "settings/initial.h"

// The animation area for a client area `width` pixels wide: left = w*570/640, top 0, a square of
// w*64/640 pixels.
owl::TRect PictureRectFor(int width);
// Minute of the day (hour * 60 + minute) of a local time.
int MinuteOfDay(const std::tm& local);
// Starts the editor (`viewer` false) or the viewer on a file given by its DOS path; a program that
// cannot be started is reported in a message box. True when it started.
bool LaunchProgram(std::string_view program, std::string_view dosPath, bool viewer);

// The patrol state and its steps belong to the patrol control (Patrol()); the window shows what it
// asks for and gives it what it reads.
class TMainWindow : public owl::TDialog, private TPatrolView, private TPatrolSources {
 public:
  static constexpr unsigned TimerId = kMainTimerId;
  static constexpr int kIdlePicture = 33;
  static constexpr int kAnimationFrames = 32;
  static constexpr owl::TIcon kNewMailIcon = 501;

  // `factory` makes the windows of the libraries above this one; it is not owned and may be null
  // (those windows then do not open).
  TMainWindow(owl::TWindow* parent, owl::TTemplateRef templateRef, std::string_view commandLine,
              TWindowFactory* factory = nullptr);
  ~TMainWindow() override;

  bool EvInitDialog(owl::HWND focus) override;
  void SetupWindow() override;
  void CleanupWindow() override;
  bool CanClose() override;

  // ---- modes ----
  void ShowBrowseMode() override;
  void ShowPatrolMode() override;
  void ShowSetupMode() override;
  // Acts as mode button 1-5 in the current mode, then Course := button.
  void PressModeButton(int button) override;
  // Checks the login and line radios and the MOK toggle from the settings.
  void CheckOptionRadios() override;
  // Closes the frame with end code 2 (CanClose first): the program ends.
  void CloseProgram() override;
  // Gives the twelve month items of the menu the settings' month names.
  void UpdateMonthMenu() override;

  // ---- list views (list_views*.cpp) ----
  void ShowUpdatedList() override;
  void ShowUnreadList() override;
  void ShowPatrolledList() override;
  void ShowAllForums();
  void ShowLibraryList() override;
  void ShowNewestList() override;
  void ShowForumList();
  void ShowCourseList(int course);
  void ShowAccessList() override;
  // The first message number of a room whose titles are fetched with a limit (0 for none).
  std::uint16_t GetTitleLimitStart(int forum, int room) const override;
  // Index of the first access-title entry labelled `label`, else the number of used entries.
  int FindAccessTitleByLabel(std::string_view label) const;

  // ---- setting up (main_window_setting_up.cpp) ----
  // The first-run set-up, run when neither engine is set up; it selects the built-in engine.
  void RunFirstSetup();
  // The settings notebook (button 301), modeless, registered in ChildWindows.
  void OpenSettingsNotebook();
  // The built-in engine's INI file "lembrak.ini" beside the settings file.
  std::string EngineIniPath() const;
  // Whether the built-in engine is set up: its INI file beside the settings file, in the current
  // directory or along PATH.
  bool EngineIsSetUp() const;
  // Writes the engine's INI file when it is missing, so that the next start finds the engine set up;
  // a failure is reported. True when the file is there afterwards.
  bool WriteEngineIni();

  // ---- picture ----
  void AnimationStep() override;
  // Back to the idle picture (bitmap 33), drawn at once.
  void ShowIdlePicture() override;

  // ---- what it owns ----
  TInitial& Settings() override { return *settings_; }
  const TInitial& Settings() const { return *settings_; }
  TCominit& ComSettings() override { return *comSettings_; }
  const Message& Messages() const override { return *messages_; }
  TWindowRegist& ChildWindows() override { return *childWindows_; }
  TPatrolControl& Patrol() { return patrol_; }
  const TPatrolControl& Patrol() const { return patrol_; }
  owl::TListBox& MainList() { return mainList_; }
  const owl::TListBox& MainList() const { return mainList_; }
  const std::string& CommandLine() const { return commandLine_; }
  // The frame window (the parent), or null when the window stands alone.
  owl::TWindow* Frame() const { return Parent(); }

  // ---- state ----
  int PatrolPicture = kIdlePicture;
  owl::TRect ClientArea;
  owl::TRect PictureRect;
  owl::TIcon NewMailIcon = 0;
  int SelectionCount = 0;
  bool FirstRunPending = false;
  int AnimationFrame = 0;

  DECLARE_RESPONSE_TABLE(TMainWindow);

 private:
  enum TLoginStyle { kLoginOnly, kNoLogout, kNormal };

  // ---- handlers ----
  void EvPaint();
  void EvTimer(unsigned timerId) { patrol_.EvTimer(timerId); }
  owl::LRESULT EvUserCommand(owl::WPARAM request, owl::LPARAM argument) {
    return patrol_.EvUserCommand(request, argument);
  }
  void CmEnter() {}
  void CmEscape() {}
  void EvListSelChange();
  void CmModeButton1() { PressModeButton(1); }
  void CmModeButton2() { PressModeButton(2); }
  void CmModeButton3() { PressModeButton(3); }
  void CmModeButton4() { PressModeButton(4); }
  void CmModeButton5() { PressModeButton(5); }
  void CmBrowseMode();
  void CmPatrolMode();
  void CmSetupMode();
  void CmMailGroups();
  void CmSupplements();
  void CmMokFile();
  void CmTop();
  void EvLoginOnly(unsigned) { SetLoginStyle(kLoginOnly); }
  void EvNoLogout(unsigned) { SetLoginStyle(kNoLogout); }
  void EvNormalPatrol(unsigned) { SetLoginStyle(kNormal); }
  void EvTcpIp(unsigned) { SetLineKind(3); }
  void EvHighSpeed(unsigned) { SetLineKind(2); }
  void EvMidSpeed(unsigned) { SetLineKind(1); }
  void EvLowSpeed(unsigned) { SetLineKind(0); }
  void EvMokToggle(unsigned);
  void EvMemberId(unsigned);
  // The main menu's commands and the SETUP and ID SEL buttons (menu_commands.cpp).
  void CmMenu(int command);
  // Opens a window of the factory from template family `family` by the size class (nothing for
  // another size class), modal with parent this window unless `modal` is false.
  void OpenFactoryWindow(TWindowKind kind, const owl::TTemplateRef& family, bool modal = true, int index = 0);
  void ReserveMacro();
  void OpenRecordFile(int command);
  void OpenPatrolFileCopy();

  // ---- what the patrol control shows and reads (main_window_patrol.cpp) ----
  void ShowMailIcon(bool newMail) override;
  void OpenDividedForumDialog() override;
  void ExitSession() override;
  const win::TClock& Clock() const override;
  std::unique_ptr<TPatrolEngine> MakeEngine() override { return nullptr; }

  // ---- openers (list_views_open.cpp) ----
  void OpenListEntry();
  void OpenSetupEntry();
  void ViewLog(std::string_view fileName, std::string_view title, std::string_view kind);
  void OpenNewTitleList();
  // Opens the window or log of forum slot `forum`, whose row shows `rowText`.
  void OpenForumEntry(int forum, const std::string& rowText);
  // The reader in its view `view` ("EDIT" or "FLASH") on `file` in the viewed month.
  void OpenReader(std::string_view title, std::string_view file, std::string_view view);
  // A Home Party's log: the log browser's list, or the outside viewer.
  void OpenHomeParty(int forum);

  TPatrolMembers& PatrolState() { return patrol_.Members(); }
  const TPatrolMembers& PatrolState() const { return patrol_.Members(); }
  void SetModeLabels(std::span<const char* const, 5> labels);
  void SetStatus(std::string_view text);
  void SetLoginStyle(TLoginStyle style);
  void SetLineKind(int kind);
  void ApplyPlacement();
  void StorePlacement();
  void DrawPatrolPicture();
  void TerminalStep();
  void ProbeTcpIp();
  void OfferMonthlyArchive();
  // The start-up form of the monthly archive (source logpath), its outcome told to the member.
  void ArchiveLogsByMonth();
  void SwitchLogMonth(int command);
  // Tells the member that `text` of the text table names a step this version does not have.
  void ShowNotAvailable(msg::Text text, msg::Caption caption) const;
  // False, and the member is told which folder and why, when `logpath` is no folder: nothing may
  // then be built from it.
  bool CheckLogFolder() const;
  // A save of the session that failed is said when it happens, once for each cause in a row.
  void ReportSave(dosfs::Error cause);
  std::string GroupName(int group) const;
  void AddGroupHeaders();
  // Opens a window of the factory modeless (registered in ChildWindows) or, with `modal`, runs it.
  void OpenWindow(const TWindowRequest& request, bool modal = false);
  int ShowMessage(std::string_view text, msg::Caption caption, unsigned flags) const;
  bool InSetupMode() const;
  // The log directory the views read: the month being viewed, or logpath.
  const std::string& CurrentLogDirectory() const;

  std::string commandLine_;
  owl::TListBox mainList_;
  std::unique_ptr<TInitial> settings_;
  std::unique_ptr<TCominit> comSettings_;
  std::unique_ptr<Message> messages_;
  std::unique_ptr<TWindowRegist> childWindows_;
  TPatrolControl patrol_;
  TWindowFactory* factory_;
  std::optional<owl::TFont> font_;
  std::string startDirectory_;
  // The files an abandoned first-run set-up may delete: only those that did not exist before.
  struct TFirstRunFiles {
    bool settings = true;        // the settings file, before it was loaded (loading creates it)
    bool settingsBackup = true;  // the rest when the set-up began
    bool engineIni = true;
    bool engineSettings = true;  // the engine's ".TUR" file
  } existedBefore_;
  win::TClock fallbackClock_;  // while the window belongs to no application
  std::optional<dosfs::Error> reportedSave_;  // the cause of the failed saves said last
  bool closing_ = false;  // the closing says its own failed save
};
