// TMainWindow: the program's home dialog, the client of the frame. It owns the settings, the engine's
// communication object, the message texts and the modeless windows opened from it, and shows the
// main list in browse, patrol or setup mode.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dll/communication_settings.h"
#include "dll/message_text.h"
#include "dll/window_list.h"
#include "mok/patrol_file.h"
#include "patrol/patrol_host.h"
#include "mainwindow/window_factory.h"
#include "platform/owl/controls.h"
#include "platform/owl/dialog.h"
#include "settings/initial.h"

// The animation area for a client area `width` pixels wide: left = w*570/640, top 0, a square of
// w*64/640 pixels.
owl::TRect PictureRectFor(int width);
// Minute of the day (hour * 60 + minute) of a local time.
int MinuteOfDay(const std::tm& local);
// The folder part of a path (up to its last separator, without it); "" for a bare name.
std::string FolderOf(std::string_view path);
// Starts the editor (`viewer` false) or the viewer on a file given by its DOS path; a program that
// cannot be started is reported in a message box. True when it started.
bool LaunchProgram(std::string_view program, std::string_view dosPath, bool viewer);

// The patrol and timer members (ManualSelection, Course, StartWait, ...) come from TPatrolMembers.
class TMainWindow : public owl::TDialog, public TPatrolMembers {
 public:
  static constexpr unsigned TimerId = 1;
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
  void ShowBrowseMode();
  void ShowPatrolMode();
  void ShowSetupMode();
  // Acts as mode button 1-5 in the current mode, then Course := button.
  void PressModeButton(int button);
  // Checks the login and line radios and the MOK toggle from the settings.
  void CheckOptionRadios();
  // Closes the frame with end code 2 (CanClose first): the program ends.
  void CloseProgram();

  // ---- list views (list_views*.cpp) ----
  void ShowUpdatedList();
  void ShowUnreadList();
  void ShowPatrolledList();
  void ShowAllForums();
  void ShowLibraryList();
  void ShowNewestList();
  void ShowForumList();
  void ShowCourseList(int course);
  void ShowAccessList();
  void OpenListEntry();
  void OpenSetupEntry();
  void ViewLog(std::string_view fileName, std::string_view title, std::string_view kind);
  // The first message number of a room whose titles are fetched with a limit (0 for none).
  std::uint16_t GetTitleLimitStart(int forum, int room) const;
  // Index of the first access-title entry labelled `label`, else the number of used entries.
  int FindAccessTitleByLabel(std::string_view label) const;

  // ---- picture ----
  void AnimationStep();
  // Back to the idle picture (bitmap 33), drawn at once.
  void ShowIdlePicture();
  void EvPaint();

  // ---- steps that belong to the patrol, timer, terminal and archive code ----
  // Selects the rows of course 1-5 (each code's first access-title entry); returns how many.
  int SelectCourseRows(int course);
  void RestoreCourseCaption(int course);
  // Writes the patrol file for course 1-5 from the selected rows, then clears the selection and
  // ManualSelection (course 5 also restores the caption of Course) and saves; false when it was not
  // written.
  bool WriteCourseMok(int course);
  // Writes the patrol file for the selected rows, then the patrol-list check or the start; clears
  // the selection and ManualSelection, restores the caption of Course and saves, written or not.
  void WriteSelectionMok();
  void SelectCourse(int course);
  void StartPatrol();
  void RunPatrolListCheck();
  void RunFirstSetup();
  void CheckTerminalIni(const std::string& iniPath, bool firstRun);
  void CheckTerminalScripts(const std::string& sourceDirectory);
  void ArchiveLogsByMonth();
  void AppendCheckShare();
  void UpdateMonthMenu();
  void EvTimer(unsigned timerId);
  owl::LRESULT EvUserCommand(owl::WPARAM request, owl::LPARAM argument);
  // The title agent's run for the forum whose titles just arrived (comes with the title agent).
  void RunTitleAgent(const std::string& forumCode);
  // The divided-forum registration the engine asked for (comes with the menu commands).
  void OpenDividedForumDialog();

  // ---- handlers ----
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
  void CmMenu(int command);

  // ---- what it owns ----
  TInitial& Settings() { return *settings_; }
  const TInitial& Settings() const { return *settings_; }
  TCominit& ComSettings() { return *comSettings_; }
  const Message& Messages() const { return *messages_; }
  TWindowRegist& ChildWindows() { return *childWindows_; }
  owl::TListBox& MainList() { return mainList_; }
  const owl::TListBox& MainList() const { return mainList_; }
  const std::string& CommandLine() const { return commandLine_; }
  // The frame window (the parent), or null when the window stands alone.
  owl::TWindow* Frame() const { return Parent(); }

  // ---- state (names as the timer and the patrol code use them) ----
  int PatrolPicture = kIdlePicture;
  owl::TRect ClientArea;
  owl::TRect PictureRect;
  owl::TIcon NewMailIcon = 0;
  int SelectionCount = 0;
  bool FirstRunPending = false;
  int AnimationFrame = 0;
  // Makes the engine of the next built-in patrol; unset, the default engine is used.
  std::function<std::unique_ptr<TPatrolEngine>()> EngineFactory;

  DECLARE_RESPONSE_TABLE(TMainWindow);

 private:
  enum TLoginStyle { kLoginOnly, kNoLogout, kNormal };
  void SetModeLabels(const char* const labels[5]);
  void SetStatus(std::string_view text);
  void SetLoginStyle(TLoginStyle style);
  void SetLineKind(int kind);
  void ApplyPlacement();
  void StorePlacement();
  void DrawPatrolPicture();
  void TerminalStep();
  void StartUpPatrol(int minute);
  void StartTimer();
  void ProbeTcpIp();
  void OfferMonthlyArchive();
  void SwitchLogMonth(int command);
  std::vector<int> SelectedRows() const;
  // The closing steps of both patrol-file writers: selection cleared, ManualSelection cleared, the
  // caption of `Course` restored when `restoreCaption`, settings saved.
  void FinishPatrolFile(bool restoreCaption);
  // Runs the patrol file generator on the selected rows under the hourglass and shows its message.
  TPatrolResult RunPatrolFileGenerator(
      const std::function<TPatrolResult(TPatrolFileGenerator&, std::span<const int>)>& write);
  std::string GroupName(int group) const;
  void AddGroupHeaders();
  // Opens a window of the factory modeless (registered in ChildWindows) or, with `modal`, runs it.
  void OpenWindow(const TWindowRequest& request, bool modal = false);
  int ShowMessage(std::string_view text, int caption, unsigned flags) const;
  bool InSetupMode() const;
  // The log directory the views read: the month being viewed, or logpath.
  const std::string& CurrentLogDirectory() const;

  std::string commandLine_;
  owl::TListBox mainList_;
  std::unique_ptr<TInitial> settings_;
  std::unique_ptr<TCominit> comSettings_;
  std::unique_ptr<Message> messages_;
  std::unique_ptr<TWindowRegist> childWindows_;
  TWindowFactory* factory_;
  std::optional<owl::TFont> font_;
  std::string startDirectory_;
};
