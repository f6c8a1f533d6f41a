// What the patrol control needs of the main window that owns it, in two parts: what it shows
// through the window and what it reads from it.
#pragma once

#include <cstdint>
#include <memory>

#include "dll/engine/engine_window.h"
#include "platform/win/clock.h"

class TInitial;
class TCominit;
class Message;
class TWindowRegist;

// What the patrol control shows: the modes and list views, the option radios, the month menu, the
// patrol picture and the new-mail icon, the windows the engine asks for, and the program's end.
class TPatrolView {
 public:
  virtual ~TPatrolView() = default;

  virtual void ShowBrowseMode() = 0;
  virtual void ShowPatrolMode() = 0;
  virtual void ShowSetupMode() = 0;
  virtual void ShowUpdatedList() = 0;
  virtual void ShowPatrolledList() = 0;
  virtual void ShowNewestList() = 0;
  virtual void ShowUnreadList() = 0;
  virtual void ShowLibraryList() = 0;
  virtual void ShowAccessList() = 0;
  // Acts as mode button 1-5 in the current mode (and sets Course).
  virtual void PressModeButton(int button) = 0;
  // Re-checks the login and line radios and the MOK toggle from the settings.
  virtual void CheckOptionRadios() = 0;
  virtual void UpdateMonthMenu() = 0;

  virtual void AnimationStep() = 0;
  // Back to the idle picture, drawn at once.
  virtual void ShowIdlePicture() = 0;
  // Shows the new-mail icon (true) or the settings' icon (false) on the minimized frame.
  virtual void ShowMailIcon(bool newMail) = 0;

  // The registration of a divided forum, which the engine asked for.
  virtual void OpenDividedForumDialog() = 0;
  // Closes the main window with end code 2 (the program ends, CanClose first).
  virtual void CloseProgram() = 0;
  // Ends the session as ExitWindows does for this program.
  virtual void ExitSession() = 0;
};

// What the patrol control reads: the objects the main window owns, the clock and the engine.
class TPatrolSources {
 public:
  virtual ~TPatrolSources() = default;

  virtual TInitial& Settings() = 0;
  virtual TCominit& ComSettings() = 0;
  virtual const Message& Messages() const = 0;
  virtual TWindowRegist& ChildWindows() = 0;
  virtual const win::TClock& Clock() const = 0;
  // The engine for the next patrol of the built-in engine; null takes the default engine.
  virtual std::unique_ptr<TPatrolEngine> MakeEngine() = 0;
  // The number from which a room's titles are fetched so that at most `limit` come (0 for none),
  // for forum slot `forum` and room 1-21.
  virtual std::uint16_t GetTitleLimitStart(int forum, int room) const = 0;
};
