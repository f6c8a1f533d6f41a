// The stand-in main window's response table.
#include "patrol_start_fixture.h"

namespace testsupport {

DEFINE_RESPONSE_TABLE(TFakeMain, owl::TWindow,
    EV_WM_TIMER(TFakeMain::EvTimer),
    EV_MESSAGE(owl::WM_USER, TFakeMain::EvUser));

}  // namespace testsupport
