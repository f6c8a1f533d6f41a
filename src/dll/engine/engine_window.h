// TComDialog, the built-in engine's modeless communication window: it runs one whole patrol from the
// patrol file and the destination files and reports through the TCominit flags that the main
// window's timer watches. The patrol work itself sits behind TPatrolEngine.
#pragma once

#include <memory>
#include <string>

#include "dll/mok_dialog.h"

class TCominit;

// The patrol work of the engine. The window calls Start once, then Poll on every tick until Poll
// answers false. Between the calls the engine sets TCominit::Online, TitleArrived with TitleForum,
// SaveEnable and SaveRequest, and the RAS and divided-forum flags of the settings object; the window
// itself keeps TCominit::Busy.
class TPatrolEngine {
 public:
  struct TStart {
    bool started = false;
    std::string reason;  // CP932 text for the member when it did not start
  };
  virtual ~TPatrolEngine() = default;
  virtual TStart Start(TCominit& com) = 0;
  // One step of the patrol; false once the patrol has ended (well or not).
  virtual bool Poll(TCominit& com) = 0;
  // The member stopped the patrol; the engine leaves the line.
  virtual void Abort(TCominit& com) = 0;
  // Where the patrol is (area, room, messages so far, bytes), for the status line.
  virtual std::string Progress() const { return {}; }
  // Once Poll has answered false: why the patrol ended early, for the member (CP932); "" when it
  // ended well or was stopped.
  virtual std::string Report() const { return {}; }
};

class TComDialog : public TMokDialog {
 public:
  static constexpr unsigned kTimerId = 54;
  static constexpr unsigned kTickMs = 100;
  enum : int { kStatusLine = 101 };

  // Modeless, normally without parent. `engine` null takes the engine that patrols the service over
  // TCP (TServicePatrolEngine). `com` must outlive the dialog (the main window owns both).
  TComDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com,
             std::unique_ptr<TPatrolEngine> engine = nullptr);
  // Destroys the window first, so that the patrol is stopped while the engine still exists.
  ~TComDialog() override;

  // Starts the tick; the engine starts on the first tick, after the opener has set TCominit::Busy.
  void SetupWindow() override;
  void CleanupWindow() override;

  void EvTimer(unsigned timerId);
  // Cancel (command 2) stops the patrol.
  void CmCancel();

  bool Running() const { return started_ && !ended_; }

  DECLARE_RESPONSE_TABLE(TComDialog);

 private:
  void EndPatrol();

  TCominit& com_;
  std::unique_ptr<TPatrolEngine> engine_;
  bool started_ = false;
  bool ended_ = false;
};
