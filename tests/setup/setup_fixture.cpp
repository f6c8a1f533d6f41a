// The request recorder's response table.
#include "setup/setup_fixture.h"

namespace testsupport {

DEFINE_RESPONSE_TABLE(TRequestRecorder, owl::TWindow, EV_MESSAGE(owl::WM_USER, TRequestRecorder::EvUser));

}  // namespace testsupport
