// The templates of the library's communication dialogs: the engine's settings (53), its line
// options (64), the password change (51), and the outside terminal's registration (29), the
// member's ID (30) and the access points (31), in the library's own resource range (7000 + N).
#pragma once

#include "resources/template_registry.h"

namespace res {

namespace comdlg {
enum : int {
  kHost = 101,       // host of the service, or the terminal program (29), or the low-speed access point (31)
  kPort = 102,       // its port (53); mid-speed access point (31)
  kId1 = 103,        // member ID 1; high-speed access point (31)
  kPassword1 = 104,
  kId2 = 105,
  kPassword2 = 106,
  kHandle = 107,     // the handle (30)
  kBack = 108,       // 戻る: back to the page before (the first-run set-up)
  kBaudrate = 110,   // line options (64)
  kFlowXon = 111,
  kFlowHard = 112,
  kPortName = 113,
  kModemInit = 114,
  kPushPhone = 115,
  kOutsideLine = 116,
  kRetrySkip = 117,
  kChoiceId1 = 120,  // password change (51): which member ID
  kChoiceId2 = 121,
  kOldPassword = 122,
  kNewPassword = 123,
  kRepeatPassword = 124,
};
}  // namespace comdlg

// The families by the number the openers give (their resources are 7000 + N).
enum : int {
  kTemplateSetSarfundo = 29,
  kTemplateSetHandle = 30,
  kTemplateSetPhone = 31,
  kTemplateChangePassword = 51,
  kTemplateComSet = 53,
  kTemplateComParam = 64,
};

void AddCommunicationTemplates(TTemplateRegistry& registry);

}  // namespace res
