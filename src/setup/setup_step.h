// The setup step result: the settings field through which the set-up pages report to the first-run
// set-up. Every page presets it in its constructor and sets it when it is confirmed.
#pragma once

#include <cstdint>

namespace setup {

enum : std::int16_t {
  kStepNext = 1,   // confirmed; on the method page: the custom set-up
  kStepBack = 2,   // cancelled or back; on the method page: the quick set-up
  kStepQuick = 2,
  kStepAbort = 3,  // the method page was cancelled: the set-up is abandoned
};

}  // namespace setup
