// The settings notebook: what its buttons open and in which variant, the font and colour choice,
// the relay of private requests; and the user page with its passwords and disclosure lines.
#include <functional>
#include <optional>

#include "dll/request_codes.h"
#include "mainwindow/window_factory.h"
#include "platform/owl/font_dialog.h"
#include "setup/settings_notebook.h"
#include "setup/setup_fixture.h"
#include "setup/user_page.h"

namespace {

using driver::TDriver;
using testsupport::ReadBytes;
using testsupport::TSetupPageTest;

// Records what the notebook asks of the factory and gives an empty dialog that closes at once.
class TRecordingFactory : public TWindowFactory {
 public:
  // Keeps a copy of the request, so a test can read it after the window is gone, and hands the new
  // dialog to the caller. The dialog has a template of its own, so the variant asked for can be
  // seen in the recorded request but not in the dialog that runs.
  std::unique_ptr<owl::TDialog> Make(const TWindowRequest& request, TInitial&, TCominit&) override {
    requests.push_back(request);
    return std::make_unique<owl::TDialog>(request.parent, "PLACEHOLDER");
  }
  std::vector<TWindowRequest> requests;
};

// The notebook is given pointers to the list and the factory. It is declared last so that it is
// destroyed first, while both still exist.
struct TNotebookTest : TSetupPageTest {
  TRecordingFactory factory;
  owl::TListBox mainList{&parent, 101};
  std::unique_ptr<TSetupDialog> notebook;

  // Creates the notebook as a window that stays open while the test clicks its buttons. The
  // returned reference is good until the next Open, which replaces the notebook.
  TSetupDialog& Open() {
    notebook = std::make_unique<TSetupDialog>(&parent, 84, com, &mainList, &factory);
    EXPECT_TRUE(notebook->Create());
    return *notebook;
  }
};

// Size class 14 selects one template for each button, given by number or by name. The first table
// covers pages that the notebook makes itself, the second those it requests from the factory.
TEST_F(TNotebookTest, ButtonsOpenTheirWindowsInTheVariantOfTheSizeClass) {
  settings.dialogSize = 14;
  TSetupDialog& book = Open();
  EXPECT_EQ(settings.setupResult, 2);
  EXPECT_FALSE(TDriver::Enabled(book, 104));  // "Ｉｎｔｅｒｎｅｔ環境(&E)"

  // The notebook's own pages, each modal with the notebook as parent.
  struct Page {
    int button;
    owl::TTemplateRef variant;
  } pages[] = {{101, 285}, {102, "DIALOG_203"}, {116, 286}, {106, 287}, {189, 289},
               {107, 219}, {113, 255}, {114, 266}, {115, 222}};
  for (const Page& p : pages) {
    // The expectation names the exact variant, so a page opened from another size class's template
    // does not match it. Cancelling keeps the pages from changing the settings between clicks.
    drv.ExpectModal(p.variant, [&](owl::TDialog& d) {
      EXPECT_EQ(d.Parent(), &book);
      drv.Click(d, owl::IDCANCEL);
    });
    drv.Click(book, p.button);
  }

  // The windows of other parts come from the factory.
  struct Other {
    int button;
    TWindowKind kind;
    owl::TTemplateRef variant;
  } others[] = {{103, TWindowKind::ComSettings, 7253},       {105, TWindowKind::TimerSettings, 243},
                {11, TWindowKind::BrowserSettings, "DIALOG_226"}, {108, TWindowKind::ForumOptions, 232},
                {109, TWindowKind::ComParams, 7264},         {12, TWindowKind::AutoRegistration, 288}};
  for (const Other& o : others) {
    drv.ExpectModal(std::nullopt, [&](owl::TDialog& d) { drv.Click(d, owl::IDCANCEL); });
    drv.Click(book, o.button);
    // Stops the test before back() is called on an empty vector, which would be undefined.
    ASSERT_FALSE(factory.requests.empty());
    const TWindowRequest& r = factory.requests.back();
    EXPECT_EQ(r.kind, o.kind);
    EXPECT_EQ(r.templateRef, o.variant);
    EXPECT_EQ(r.parent, &book);
    EXPECT_EQ(r.mainList, &mainList);
  }
  // One request for each button of the second table also proves that the pages of the first table
  // did not go through the factory.
  EXPECT_EQ(factory.requests.size(), std::size(others));

  drv.Click(book, 10);
  ASSERT_EQ(drv.Helps().size(), 1u);
  EXPECT_EQ(drv.Helps()[0].context, 3000);
}

TEST_F(TNotebookTest, RegistrationFromALogRefreshesTheMainListEvenWhenNothingOpened) {
  TSetupDialog& book = Open();
  // Set after the notebook was opened, so the size class has to be read when the button is clicked
  // and not when the notebook is created.
  settings.dialogSize = 13;  // no variant: nothing opens
  drv.Click(book, 12);
  EXPECT_TRUE(factory.requests.empty());
  ASSERT_EQ(parent.requests.size(), 1u);
  // The refresh is sent whether or not a window was shown, so it must not depend on the result of
  // opening one.
  EXPECT_EQ(parent.requests[0], (std::pair<owl::WPARAM, owl::LPARAM>{request::UM_REFRESH_LIST, 0}));
}

TEST_F(TNotebookTest, PrivateRequestsOfItsPagesReachTheMainWindowUnchanged) {
  TSetupDialog& book = Open();
  // The recorder answers 7, so the 0 shows that the notebook gives its own answer and does not
  // hand back the main window's.
  EXPECT_EQ(book.SendMessage(owl::WM_USER, request::UM_TIMER_ON, 0), 0);
  EXPECT_EQ(book.SendMessage(owl::WM_USER, request::UM_CAPTION, 42), 0);
  // Comparing the whole list checks the order and the arguments, and also that each request
  // arrives once.
  EXPECT_EQ(parent.requests, (std::vector<std::pair<owl::WPARAM, owl::LPARAM>>{{request::UM_TIMER_ON, 0},
                                                                               {request::UM_CAPTION, 42}}));
}

TEST_F(TNotebookTest, FontChoiceSetsTheSizeClassAndBackgroundThePaletteColour) {
  TSetupDialog& book = Open();
  // Starts from a height that the chosen font does not have, so the later -13 can come only from
  // the choice.
  settings.dialogFont.height = -16;
  drv.AnswerFont(owl::TFont{"ＭＳ 明朝", owl::HeightOfPoints(9), 400, false});
  drv.Click(book, 110);
  EXPECT_EQ(settings.dialogFont.pitchAndFamily, 1);
  EXPECT_EQ(settings.dialogFont.faceName, "ＭＳ 明朝");
  EXPECT_EQ(settings.dialogFont.height, -13);  // 9 points is size class 10, kept as its height
  EXPECT_EQ(settings.dialogSize, 10);

  // No answer stands for a cancelled choice: the font and size class from before must stay, and
  // the same holds for the colour below.
  drv.AnswerFont(std::nullopt);
  drv.Click(book, 110);
  EXPECT_EQ(settings.dialogFont.height, -13);
  EXPECT_EQ(settings.dialogSize, 10);

  drv.AnswerColor(owl::Rgb(0, 0, 255));
  drv.Click(book, 111);
  EXPECT_EQ(settings.bg_color, owl::Rgb(0, 0, 255));
  drv.AnswerColor(std::nullopt);
  drv.Click(book, 111);
  EXPECT_EQ(settings.bg_color, owl::Rgb(0, 0, 255));
  EXPECT_FALSE(std::filesystem::exists(env.Cwd() / "MOKTUR.INI"));  // saved with the next save
}

// The page is given com alone, yet the tests find the name, the IDs and the disclosure flag in
// settings, the object com was constructed on.
struct TUserPageTest : TSetupPageTest {
  // Runs the user page; `fill` drives it and should close it.
  void Run(const std::function<void(owl::TDialog&)>& fill) {
    drv.ExpectModal(owl::TTemplateRef(85), fill);
    TUserDialog(&parent, 85, com).Execute();
  }
};

// The MOK file is added to, not rewritten: switching on adds *DISCLOSE, switching off adds *SECRET
// below it, and an OK with the box as shown adds nothing. A page that wrote on each OK would
// repeat the line in the third run.
TEST_F(TUserPageTest, DisclosureWritesOneLineOnlyWhenTheBoxChanges) {
  const auto ok = [&](owl::TDialog& d) { drv.Click(d, owl::IDOK); };
  const auto toggle = [&](owl::TDialog& d) {
    drv.Click(d, 106);
    drv.Click(d, owl::IDOK);
  };
  Run(ok);
  EXPECT_EQ(MokText(), "");
  Run(toggle);
  EXPECT_EQ(MokText(), "*DISCLOSE\r\n");
  EXPECT_TRUE(settings.disclose);
  Run(ok);
  EXPECT_EQ(MokText(), "*DISCLOSE\r\n");
  Run(toggle);
  EXPECT_EQ(MokText(), "*DISCLOSE\r\n*SECRET\r\n");
  EXPECT_FALSE(settings.disclose);
  EXPECT_EQ(settings.setupResult, 1);
  EXPECT_NE(SettingsText().find("disclose=FALSE"), std::string::npos);
}

// The question protects a stored password. The first has old1 behind it and is asked about; the
// second has nothing stored and is taken at once. Answering No drops the new password but not the
// rest of the page, so the name and both IDs are still stored.
TEST_F(TUserPageTest, ANewPasswordOverAStoredOneIsAskedForAndNoKeepsTheStoredOne) {
  com.Password = "old1";
  Run([&](owl::TDialog& d) {
    // Both password fields must mask what is typed.
    EXPECT_EQ(TDriver::Control(d, 103).style & owl::CS_PASSWORD, owl::CS_PASSWORD);
    EXPECT_EQ(TDriver::Control(d, 105).style & owl::CS_PASSWORD, owl::CS_PASSWORD);
    drv.Type(d, 101, "山田");
    drv.Type(d, 102, "ABC01234");
    drv.Type(d, 103, "new1");
    drv.Type(d, 104, "XYZ98765");
    drv.Type(d, 105, "first2");  // nothing stored for ID 2: taken without a question
    drv.ExpectBox(Message().GetText(msg::kTextReplacePassword), owl::IDNO);
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(com.Password, "old1");
  EXPECT_EQ(com.Password2, "first2");
  EXPECT_EQ(settings.user_name, "山田");
  EXPECT_EQ(settings.user_id, "ABC01234");
  EXPECT_EQ(settings.user_id2, "XYZ98765");
  ASSERT_EQ(drv.Boxes().size(), 1u);
  // The caption tells the member which of the two passwords the question is about.
  EXPECT_EQ(drv.Boxes()[0].caption, Message().GetCaption(msg::kCaptionPassword1));

  // Yes replaces it; the same password again asks nothing.
  Run([&](owl::TDialog& d) {
    drv.Type(d, 103, "new1");
    drv.ExpectBox(Message().GetText(msg::kTextReplacePassword), owl::IDYES);
    drv.Click(d, owl::IDOK);
  });
  EXPECT_EQ(com.Password, "new1");
  Run([&](owl::TDialog& d) { drv.Click(d, owl::IDOK); });
  // The boxes add up over the runs: one answered No, one answered Yes, and none from the last run,
  // where the stored password was left unchanged.
  EXPECT_EQ(drv.Boxes().size(), 2u);
}

// The page is refused twice for different reasons and is then cancelled, which shows how far each
// attempt got before it stopped.
TEST_F(TUserPageTest, AMemberIdThatIsNoIdOrAnUnwritableMokFileKeepsThePageOpen) {
  Run([&](owl::TDialog& d) {
    drv.Type(d, 104, "*END");
    drv.ExpectBox(Message().GetError(msg::kErrorMemberIdForm));
    drv.Click(d, owl::IDOK);
    EXPECT_TRUE(d.IsWindow());
    drv.Type(d, 104, "");  // no business ID is fine
    drv.Type(d, 101, "山田");
    // Without its folder the MOK file cannot be opened. The box has to be toggled as well, since
    // an unchanged box writes no line and would never reach the failing open.
    std::filesystem::remove_all(env.Cwd() / "mok");
    drv.Click(d, 106);
    drv.ExpectBox("MOKファイルをオープン出来ません");
    drv.Click(d, owl::IDOK);
    EXPECT_TRUE(d.IsWindow());
    drv.Click(d, owl::IDCANCEL);
  });
  EXPECT_EQ(settings.user_name, "山田");  // taken before the MOK file was tried, as the page says
  // The flag follows the file: as the line could not be written, disclose keeps its old value, and
  // the settings file is not written either.
  EXPECT_FALSE(settings.disclose);
  EXPECT_EQ(settings.setupResult, 2);
  EXPECT_FALSE(std::filesystem::exists(env.Cwd() / "MOKTUR.INI"));
}

}  // namespace
