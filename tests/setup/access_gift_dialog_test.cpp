// The access gift: one four-line block per reservation with the dialog left open, a recipient that
// must be a member ID and a message that must not read as an instruction, and the ID picker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/window_factory.h"
#include "resources/unread_gift_templates.h"
#include "setup/access_gift_dialog.h"
#include "setup/setup_fixture.h"

namespace {

using driver::TDriver;

// The picker the lists library supplies: here one that picks `id` into the caller's buffer.
class TPickingFactory : public TWindowFactory {
 public:
  // The ID goes into the caller's buffer while the dialog is being made, so the recipient is
  // filled even though the test closes the picker with Cancel. A request without a buffer is only
  // recorded.
  std::unique_ptr<owl::TDialog> Make(const TWindowRequest& request, TInitial&, TCominit&) override {
    requests.push_back(request);
    if (request.result) *request.result = id;
    return std::make_unique<owl::TDialog>(request.parent, "PLACEHOLDER");
  }
  std::string id = "PIK00001";
  std::vector<TWindowRequest> requests;
};

struct TGiftDialogTest : testsupport::TSetupPageTest {
  TPickingFactory factory;
  void Run(const std::function<void(owl::TDialog&)>& act) {
    drv.ExpectModal(owl::TTemplateRef(42), act);
    TAccessGiftDialog dialog(&parent, 42, settings, &factory, &com);
    dialog.Execute();
  }
};

TEST_F(TGiftDialogTest, EachReservationAppendsOneBlockAndTheDialogStaysOpen) {
  Run([&](owl::TDialog& d) {
    EXPECT_EQ(d.Caption(), "アクセスギフト");
    EXPECT_EQ(TDriver::Check(d, res::kGift500), 1);
    drv.Type(d, res::kGiftRecipient, "ABC12345");
    drv.Type(d, res::kGiftMessage, "いつもありがとう");
    drv.ExpectBox("ＭＯＫを作成しました");
    drv.Click(d, owl::IDOK);
    EXPECT_TRUE(d.IsWindow());
    drv.Type(d, res::kGiftRecipient, "XYZ98765");
    drv.Click(d, res::kGiftCancel);
    drv.Type(d, res::kGiftMessage, "");
    drv.ExpectBox("ＭＯＫを作成しました");
    drv.Click(d, owl::IDOK);
    drv.Click(d, owl::IDCANCEL);
  });
  // The third line is the chosen gift: 1 for kGift500, selected at the start, and 3 for
  // kGiftCancel. An empty message still takes its line, so a block stays at four lines.
  EXPECT_EQ(MokText(), "*ACCESSGIFT\r\nABC12345\r\n1\r\nいつもありがとう\r\n"
                       "*ACCESSGIFT\r\nXYZ98765\r\n3\r\n\r\n");
}

TEST_F(TGiftDialogTest, ARecipientOrMessageThatCouldReadAsAnInstructionIsRefused) {
  // A member ID is eight letters or digits, so ABC1234 fails on length alone. The message stands
  // on a line of its own in the MOK file, where a leading *, # or / could be taken for an
  // instruction, so each of the three is tried.
  struct TCase {
    const char* recipient;
    const char* message;
    const char* error;
  } cases[] = {
      {"", "やあ", "会員ＩＤは英字と数字の8文字"},
      {"*QUIT", "やあ", "会員ＩＤは英字と数字の8文字"},
      {"ABC1234", "やあ", "会員ＩＤは英字と数字の8文字"},
      {"ABC12345", "*QUIT", "書けません"},
      {"ABC12345", "#1", "書けません"},
      {"ABC12345", "/POST", "書けません"},
  };
  Run([&](owl::TDialog& d) {
    // The cases share one dialog, so a refusal has to leave it open for the next.
    for (const TCase& c : cases) {
      drv.Type(d, res::kGiftRecipient, c.recipient);
      drv.Type(d, res::kGiftMessage, c.message);
      drv.ExpectBox(c.error);
      drv.Click(d, owl::IDOK);
    }
    drv.Click(d, owl::IDCANCEL);
  });
  EXPECT_EQ(MokText(), "");
}

TEST_F(TGiftDialogTest, TheIdListFillsTheRecipientForTheSizeClassesItHas) {
  Run([&](owl::TDialog& d) {
    drv.ExpectModal(std::nullopt, [&](owl::TDialog& picker) { drv.Click(picker, owl::IDCANCEL); });
    drv.Click(d, res::kGiftIdList);
    EXPECT_EQ(TDriver::Text(d, res::kGiftRecipient), "PIK00001");
    // The size is looked up at each click, so changing it while the dialog is open takes effect.
    settings.dialogSize = 16;  // no picker of that size: the recipient is emptied
    drv.Click(d, res::kGiftIdList);
    EXPECT_EQ(TDriver::Text(d, res::kGiftRecipient), "");
    drv.Click(d, owl::IDCANCEL);
  });
  // Still one request after two clicks: at size 16 the factory isn't asked at all.
  ASSERT_EQ(factory.requests.size(), 1u);
  EXPECT_EQ(factory.requests[0].kind, TWindowKind::IdGroupPicker);
  EXPECT_EQ(factory.requests[0].templateRef, owl::TTemplateRef("DIALOG_7"));
}

}  // namespace
