// The engine's settings dialog, the password change and the access points: what OK stores, what is
// refused, and Back for the first-run set-up.
#include <gtest/gtest.h>

#include <filesystem>

#include "dll/communication_dialogs.h"
#include "dll/message_text.h"
#include "dll/terminal_setup_dialogs.h"
#include "platform/owl/controls.h"
#include "resources/communication_templates.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "support/driver/driver.h"
#include "support/sjis_file.h"

namespace {

using namespace res::comdlg;

// Types into the settings dialogs as a user would and checks what reaches the settings object, the
// engine's settings and the mok file. The fixture registers the templates before it makes the
// driver and gives com a reference to settings, so one dialog can change both. Run queues a script
// and opens the dialog; the script must end it with OK, Cancel or Back. Refused input is followed
// by corrected input in the same dialog where possible, which shows that the dialog stays open.
struct TComDialogsTest : ::testing::Test {
  testsupport::TTempDir dir;
  res::TTemplateRegistry registry;
  std::unique_ptr<driver::TDriver> drv;
  TInitial settings;
  TCominit com{settings};
  Message texts;
  TComDialogsTest() {
    res::AddCommunicationTemplates(registry);
    drv = std::make_unique<driver::TDriver>(&registry);
    settings.mokpath = dir.path().string();
    settings.user_id = "MOK00001";
    com.Password = "oldpass1";
  }
  // Runs dialog `T` of family `family` modally; `fill` types into it and presses its buttons.
  template <class T, class Object>
  void Run(int family, Object& object, std::function<void(owl::TDialog&)> fill) {
    // The script has to be queued before Execute, which is modal and returns only when the dialog
    // has ended. The empty template reference leaves the choice of variant open.
    drv->ExpectModal(std::nullopt, std::move(fill));
    T dialog(nullptr, family, object);
    dialog.Execute();
  }
};

TEST_F(TComDialogsTest, TheEngineSettingsStoreTheHostPortAndLoginsOrGoBack) {
  Run<TComSetDialog>(res::kTemplateComSet, com, [&](owl::TDialog& d) {
    drv->Type(d, kHost, "127.0.0.1");
    drv->Type(d, kPort, "0");
    // A box is announced before the click, because it comes up while the click is still being
    // handled; an unannounced one fails the test.
    drv->ExpectBox(texts.GetError(msg::kErrorPortNumber));
    drv->Click(d, owl::IDOK);  // refused, the dialog stays
    drv->Type(d, kPort, "2323");
    drv->Type(d, kPassword2, "two pass");
    drv->ExpectBox(texts.GetError(msg::kErrorPasswordText));
    drv->Click(d, owl::IDOK);
    drv->Type(d, kId2, "MOK00002");
    drv->Type(d, kPassword2, "newpass2");
    drv->Click(d, owl::IDOK);
  });
  EXPECT_EQ(settings.host_name, "127.0.0.1");
  EXPECT_EQ(com.TcpPort, 2323);
  EXPECT_EQ(settings.user_id2, "MOK00002");
  EXPECT_EQ(com.Password2, "newpass2");
  // Only the second login was typed, so the first password must come through OK unchanged.
  EXPECT_EQ(com.Password, "oldpass1");
  EXPECT_EQ(settings.setupResult, 1);

  Run<TComSetDialog>(res::kTemplateComSet, com, [&](owl::TDialog& d) {
    drv->Type(d, kHost, "elsewhere");
    drv->Click(d, kBack);
  });
  // Back throws away the typed host, and setupResult tells the two exits apart: 1 after OK, 2
  // after Back.
  EXPECT_EQ(settings.host_name, "127.0.0.1");
  EXPECT_EQ(settings.setupResult, 2);
}

TEST_F(TComDialogsTest, APasswordChangeIsReservedWithTheOldPasswordKept) {
  struct TCase {
    const char* name;
    std::string current, fresh, repeat;
    int error;  // 0: reserved
  } cases[] = {
      {"wrong current password", "nope", "newpass1", "newpass1", msg::kErrorPasswordText},
      {"repetition differs", "oldpass1", "newpass1", "newpass9", msg::kErrorPasswordMismatch},
      {"a line of the MOK file", "oldpass1", "*GO FABC", "*GO FABC", msg::kErrorPasswordText},
      {"reserved", "oldpass1", "newpass1", "newpass1", 0},
  };
  // The rounds share com and the folder, so the order matters: the three refused changes come
  // first and the valid one last.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Run<TChgPassDialog>(res::kTemplateChangePassword, com, [&](owl::TDialog& d) {
      drv->Type(d, kOldPassword, c.current);
      drv->Type(d, kNewPassword, c.fresh);
      drv->Type(d, kRepeatPassword, c.repeat);
      drv->ExpectBox(c.error ? texts.GetError(c.error) : texts.GetText(msg::kTextPasswordReserved));
      drv->Click(d, owl::IDOK);
      // A refusal leaves the dialog open, so the script must cancel it or Execute would not
      // return. The reserved case, with error 0, has already closed on OK.
      if (c.error) drv->Click(d, owl::IDCANCEL);
    });
  }
  // The comparison is exact: the user ID on the command line, then the old password, then the new
  // one, each line ended by CR LF. A leftover from a refused round would show here.
  EXPECT_EQ(testsupport::ReadBytes(dir.path() / "mok"), "*CHGP MOK00001\r\noldpass1\r\nnewpass1\r\n");
  // The reservation holds both passwords as plain text, so nobody but the owner may read it.
  EXPECT_EQ(std::filesystem::status(dir.path() / "mok").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(com.Password, "oldpass1");  // until the service has taken the new one
}

TEST_F(TComDialogsTest, TheAccessPointsAreStoredForTheTerminalsHosts) {
  Run<TSetPhoneDialog>(res::kTemplateSetPhone, com, [&](owl::TDialog& d) {
    drv->Type(d, kHost, "127.0.0.1:2323");
    // The blank makes the second field fail with the host name error, although the first field is
    // good. After the correction both fields are stored, a host with a port in one and a plain
    // number in the other.
    drv->Type(d, kId1, "with blank");
    drv->ExpectBox(texts.GetError(msg::kErrorHostName));
    drv->Click(d, owl::IDOK);
    drv->Type(d, kId1, "0312345678");
    drv->Click(d, owl::IDOK);
  });
  EXPECT_EQ(com.LowDialNo, "127.0.0.1:2323");
  EXPECT_EQ(com.HighDialNo, "0312345678");
}

}  // namespace
