// The end of the session from outside the program. SIGHUP and SIGTERM (a closed terminal, a logout,
// kill) and SIGINT (Ctrl+C where the terminal sends it as a signal) only set a flag here; the
// application's loop takes it at its next safe point and closes the main window, so that its
// closing saves the settings as at the end of a Windows session.
#pragma once

namespace owl {

enum class TEndRequest {
  None,
  Close,    // SIGINT: as the main window's close box
  Session,  // SIGHUP, SIGTERM: the session ends; nobody may be there to answer a box
};

// Installs the handlers for its lifetime (the terminal front-end while it runs; the signal test) and
// puts the previous ones back afterwards.
class TSessionSignals {
 public:
  TSessionSignals();
  ~TSessionSignals();
  TSessionSignals(const TSessionSignals&) = delete;
  TSessionSignals& operator=(const TSessionSignals&) = delete;

  // The strongest request that arrived since the last call, and clears it.
  static TEndRequest Take();
};

}  // namespace owl
