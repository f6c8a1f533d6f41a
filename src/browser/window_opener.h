// How the log browser's windows open the windows of other libraries: through the program's window
// factory, with the communication object the factory's makers take.
#pragma once

#include <memory>

#include "mainwindow/window_factory.h"

struct TWindowOpener {
  TWindowFactory* factory = nullptr;  // not owned; null opens nothing
  TCominit* com = nullptr;            // not owned

  // A new dialog for the request, or null when there is no factory or it cannot make one.
  std::unique_ptr<owl::TDialog> Make(const TWindowRequest& request, TInitial& settings) const {
    return factory && com ? factory->Make(request, settings, *com) : nullptr;
  }
};
