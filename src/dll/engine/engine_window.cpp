// The engine's communication window: tick, engine start, polling and the end of the patrol.
#include "dll/engine/engine_window.h"

#include "dll/communication_settings.h"
#include "dll/engine/service_engine.h"
#include "dll/message_text.h"
#include "platform/owl/controls.h"
#include "platform/win/message_box.h"
#include "settings/initial.h"

DEFINE_RESPONSE_TABLE(TComDialog, TMokDialog,
    EV_WM_TIMER(TComDialog::EvTimer),
    EV_COMMAND(owl::IDCANCEL, TComDialog::CmCancel));

TComDialog::TComDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TCominit& com,
                       std::unique_ptr<TPatrolEngine> engine)
    : TMokDialog(parent, std::move(templateRef), com.ini),
      com_(com),
      engine_(engine ? std::move(engine) : std::make_unique<TServicePatrolEngine>()) {}

TComDialog::~TComDialog() { DestroyWithResult(owl::IDCANCEL); }

void TComDialog::SetupWindow() {
  TMokDialog::SetupWindow();
  const Message texts;
  owl::TStatic(this, kStatusLine).SetText(texts.GetText(msg::kTextPatrolStarting));
  if (!SetTimer(kTimerId, kTickMs)) {
    // Without a tick the patrol cannot run: end at once so that the main window sees Busy drop.
    win::MessageBox(texts.GetError(msg::kErrorEngineTimer), texts.GetCaption(msg::kCaptionEngine),
                    win::MB_OK | win::MB_ICONSTOP);
    ended_ = true;
    PostMessage(owl::WM_TIMER, kTimerId, 0);
  }
}

void TComDialog::CleanupWindow() {
  KillTimer(kTimerId);
  // A window closed from outside mid-patrol still ends it cleanly.
  if (started_ && !ended_) {
    engine_->Abort(com_);
    ended_ = true;
  }
  com_.Online = false;
  com_.Busy = false;
  TMokDialog::CleanupWindow();
}

void TComDialog::EvTimer(unsigned timerId) {
  if (timerId != kTimerId || ended_) {
    if (ended_) EndPatrol();
    return;
  }
  if (!started_) {
    started_ = true;
    TPatrolEngine::TStart start = engine_->Start(com_);
    if (!start.started) {
      ended_ = true;
      com_.Online = false;
      com_.Busy = false;  // dropped before the box, so the watch ends even while it is shown
      KillTimer(kTimerId);
      win::MessageBox(start.reason, Message().GetCaption(msg::kCaptionEngine),
                      win::MB_OK | win::MB_ICONEXCLAMATION);
      EndPatrol();
      return;
    }
    owl::TStatic(this, kStatusLine).SetText(Message().GetText(msg::kTextPatrolRunning));
    return;
  }
  const bool going = engine_->Poll(com_);
  const std::string progress = engine_->Progress();
  if (!progress.empty()) owl::TStatic(this, kStatusLine).SetText(progress);
  if (going) return;
  ended_ = true;
  const std::string report = engine_->Report();
  if (!report.empty()) {
    // Busy drops before the box, so that the main window's watch ends while it is shown.
    com_.Online = false;
    com_.Busy = false;
    KillTimer(kTimerId);
    owl::TStatic(this, kStatusLine).SetText(report);
    win::MessageBox(Message().GetText(msg::kTextPatrolEnded) + "\n" + report, Message().GetCaption(msg::kCaptionEngine),
                    win::MB_OK | win::MB_ICONEXCLAMATION);
  }
  EndPatrol();
}

void TComDialog::CmCancel() {
  if (started_ && !ended_) engine_->Abort(com_);
  ended_ = true;
  EndPatrol();
}

void TComDialog::EndPatrol() {
  com_.Online = false;
  com_.Busy = false;
  KillTimer(kTimerId);
  if (IsWindow()) CloseWindow(owl::IDCANCEL);
}
