// The patrol-list check: the areas of the patrol file, OK asks for the start, Cancel does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "dll/check_mok_dialog.h"
#include "dll/communication_settings.h"
#include "resources/check_mok_template.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "support/driver/driver.h"
#include "support/sjis_file.h"

namespace {

// Turns patrol-file text into the rows a user sees, then drives the dialog that shows them. The
// first test works on plain strings; the second needs the fixture, which writes a small ttlmok
// file into a temporary folder and points mokpath at it. TRecorder plays the main window and keeps
// the WM_USER messages it gets, so the effect of OK and Cancel can be compared.
TEST(TPatrolFileRows, AreasInFileOrder) {
  const char* file =
      "C:\\LOG\r\n\r\n*HPLIST\r\nhp01\r\nOWN\r\nPW\r\n*END\r\n*PATIOLIST\r\n*END\r\n*ID1\r\n*MYFORUM\r\n"
      "*SDL\r\n*TITLE\r\nFABC\r\n*MESTITLE\r\n01\r\n*END\r\n*GO HP\r\nhp01\r\nOWN\r\nPW\r\n"
      "*GO PATIO\r\n*DOWNALL\r\npat1\r\nOWN\r\nPW\r\n*GO TOPIC\r\n*FTOP\r\n*MES 1\r\n*END\r\n*BILL\r\n*CLIP3\r\n"
      "*TITLE";  // cut short: an empty code, no read past the end
  // A *TITLE gives the line after it, here FABC, while *GO HP and *GO PATIO give a prefix and the
  // name below them. The hp01 under *HPLIST gives no row, so HP hp01 appears once.
  EXPECT_EQ(PatrolFileRows(file), (std::vector<std::string>{"*MYFORUM", "*SDL", "FABC", "HP hp01", "PATIO pat1",
                                                           "FTOP", "*BILL", "*CLIP3", ""}));
  EXPECT_TRUE(PatrolFileRows("").empty());
}

class TRecorder : public owl::TWindow {
 public:
  TRecorder() : owl::TWindow(nullptr, "main") {}
  owl::LRESULT EvUser(owl::WPARAM w, owl::LPARAM l) {
    requests.push_back({w, l});
    return 0;
  }
  std::vector<std::pair<owl::WPARAM, owl::LPARAM>> requests;
  DECLARE_RESPONSE_TABLE(TRecorder);
};
DEFINE_RESPONSE_TABLE(TRecorder, owl::TWindow, EV_MESSAGE(owl::WM_USER, TRecorder::EvUser));

struct TCheckMokTest : ::testing::Test {
  testsupport::TTempDir dir;
  res::TTemplateRegistry registry;
  std::unique_ptr<driver::TDriver> drv;
  TInitial settings;
  TCominit com{settings};
  TCheckMokTest() {
    res::AddCheckMokTemplates(registry);
    drv = std::make_unique<driver::TDriver>(&registry);
    settings.mokpath = dir.path().string();
    testsupport::WriteBytes(dir.path() / "ttlmok", "*TITLE\r\nFABC\r\n*END\r\n*BILL\r\n");
  }
};

TEST_F(TCheckMokTest, OkAsksTheMainWindowForTheStartCancelDoesNot) {
  TRecorder main;
  ASSERT_TRUE(main.Create());
  for (int button : {owl::IDCANCEL, owl::IDOK}) {
    drv->ExpectModal(owl::TTemplateRef("DIALOG_133"), [&](owl::TDialog& d) {
      EXPECT_EQ(driver::TDriver::Rows(d, TCheckMokDialog::kPatrolList), (std::vector<std::string>{"FABC", "*BILL"}));
      drv->Click(d, button);
    });
    TCheckMokDialog dialog(&main, "DIALOG_133", com);
    EXPECT_EQ(dialog.Execute(), button);
    // Lets anything still queued for the main window arrive before the requests are counted. Both
    // rounds share one recorder, so a message from each button would leave two entries.
    drv->RunUntilIdle();
  }
  ASSERT_EQ(main.requests.size(), 1u);
  EXPECT_EQ(main.requests[0], (std::pair<owl::WPARAM, owl::LPARAM>{12, 0}));
}

}  // namespace
