// TServicePatrolEngine, the engine window's patrol: the patrol core on a non-blocking TCP
// connection, polled from the window's tick, with the TCominit flags the main window watches.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dll/engine/engine_window.h"
#include "dll/engine/patrol_core.h"
#include "dll/engine/tcp_connection.h"

class TServicePatrolEngine : public TPatrolEngine {
 public:
  TServicePatrolEngine();
  ~TServicePatrolEngine() override;

  TStart Start(TCominit& com) override;
  bool Poll(TCominit& com) override;
  void Abort(TCominit& com) override;
  std::string Progress() const override;
  std::string Report() const override { return report_; }

  static constexpr int kConnectTimeoutMs = 20000;

 private:
  void End(TCominit& com);

  std::unique_ptr<engine::TPatrolCore> core_;
  engine::TTcpConnection line_;
  engine::TServiceAddress address_;
  std::uint64_t connectStartedMs_ = 0;
  bool open_ = false;
  bool titlesShown_ = false;  // TitleArrived set, not yet cleared by the main window
  bool ended_ = false;
  std::string report_;
};
