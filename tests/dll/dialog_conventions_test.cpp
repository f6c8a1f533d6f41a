// The dialog conventions on the program's own dialogs: variant choice, font, colour, window lists,
// help, and the library's small dialogs.
#include <gtest/gtest.h>

#include <memory>

#include "dll/id_list_dialog.h"
#include "dll/id_show_dialog.h"
#include "dll/message_text.h"
#include "dll/mok_dialog.h"
#include "dll/msg_dialog.h"
#include "dll/window_list.h"
#include "platform/owl/controls.h"
#include "resources/library_templates.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "support/driver/driver.h"
#include "support/sjis_file.h"

namespace {

// Pins down how the program's dialogs behave against a registry of made-up templates and a
// headless driver. Layout builds bare templates whose control IDs are all that matters, and the
// fixture registers them as families before it creates the driver. The tests then follow a
// dialog's life: the choice of a variant from the settings, font and colour on creation, the place
// in a window list, help, and clean-up when the owner goes. The closing test leaves the made-up
// templates and checks the program's own registry.
owl::TDialogTemplate Layout(std::vector<int> ids) {
  owl::TDialogTemplate t;
  t.caption = "list";
  t.width = 100;
  t.height = 60;
  for (int id : ids) t.controls.push_back({id, owl::TControlKind::Static, "", {0, 0, 10, 8}, 0});
  return t;
}

struct TConventions : ::testing::Test {
  res::TTemplateRegistry registry;
  // Held by pointer so that it can be built once the registry is filled. It is declared after the
  // registry and so destroyed before it, which matters because it was given the registry's
  // address.
  std::unique_ptr<driver::TDriver> drv;
  TInitial settings;
  TConventions() {
    // The first number makes the name and the second is the template number; variants add the same
    // hundreds to both. Family 28 with 84 therefore gives DIALOG_128 as 184 and DIALOG_328 as 384.
    registry.AddFamily(28, 84, Layout({1, 2, 150}));
    registry.AddFamily(2, 6, Layout({1, 2}));
    registry.AddFamily(17, 51, Layout({1, 2}));
    registry.AddFamily(4, 12, Layout({1, 2}));
    registry.AddFamily(5, 15, Layout({-1, 0, 1, 200, 299, 300}));
    res::AddLibraryTemplates(registry);
    drv = std::make_unique<driver::TDriver>(&registry);
  }
};

TEST_F(TConventions, TheOpenerChoosesTheVariantFromSizeClassAndDesktopWidth) {
  struct Case {
    int width;
    int size;
    owl::TTemplateRef family;
    std::optional<owl::TTemplateRef> expected;
  } cases[] = {
      {800, 10, "DIALOG_28", "DIALOG_128"},  // 800 is not a small screen
      {799, 10, "DIALOG_28", "DIALOG_328"},  // 799 is: the 9-point variant
      {799, 10, "DIALOG_4", "DIALOG_104"},   // no 300+N in this family
      {799, 10, "DIALOG_2", "DIALOG_302"},   // one of the seven small-screen families
      {799, 10, "DIALOG_17", "DIALOG_117"},  // not one of them
      {799, 10, 84, 384},                    // by number the same way
      {799, 12, "DIALOG_28", "DIALOG_28"},
      {799, 14, "DIALOG_28", "DIALOG_228"},
      {799, 13, "DIALOG_28", std::nullopt},
  };
  for (const Case& c : cases) {
    // The choice looks at this flag and the size class, not at a width, so the limit of 799 is
    // applied here.
    settings.setnote = c.width <= 799;  // as the main window sets it at start
    settings.dialogSize = static_cast<std::int16_t>(c.size);
    // Size 12 keeps the base template, 14 adds 200 and 10 adds 100, or 300 on a small screen if
    // the family has such a variant. Thus 84 at 799 and size 10 gives 384, while DIALOG_4 falls
    // back to DIALOG_104. Size 13 belongs to no class and gives no reference.
    std::optional<owl::TTemplateRef> ref = DialogVariant(settings, c.family);
    EXPECT_EQ(ref, c.expected) << c.width << " " << c.size;
    if (ref) {
      auto t = registry.FindDialog(*ref);
      ASSERT_TRUE(t) << ref->Text();
      // A variant must carry as many controls as its base, since the same dialog class runs on
      // either.
      EXPECT_EQ(t->controls.size(), registry.FindDialog(c.family)->controls.size());
    }
  }
  // A template is reached by number or by name, and the lower-case lookup below shows that the
  // case of a name does not count.
  EXPECT_EQ(registry.FindDialog(384)->name, "DIALOG_328");
  EXPECT_EQ(registry.FindDialog(384)->pointSize, 9);
  EXPECT_EQ(registry.FindDialog("dialog_228")->pointSize, 14);
  EXPECT_FALSE(registry.FindDialog("DIALOG_304"));
  EXPECT_FALSE(registry.FindDialog("DIALOG_317"));
  EXPECT_FALSE(registry.FindDialog(999));
  // Families stay below 100 because the hundreds mark the variants. The condition spells out the
  // seven families, so a change to the set has to be made here too.
  for (int family = 1; family < 100; ++family) {
    EXPECT_EQ(res::HasSmallScreenVariant(family),
              family == 2 || family == 11 || family == 25 || family == 28 || family == 39 || family == 56 ||
                  family == 63)
        << family;
  }
}

TEST_F(TConventions, ATemplateNumberOrNameIsNeverTakenOverByAnotherTemplate) {
  EXPECT_TRUE(registry.Conflicts().empty());
  owl::TDialogTemplate other = Layout({7});
  other.name = "GIFT";
  other.number = 184;  // DIALOG_128's number
  // The later template loses only the disputed number: 184 still finds DIALOG_128, while GIFT
  // remains reachable by its name.
  registry.AddSingle(other);
  registry.AddFamily(9, 0, Layout({8}));  // a family without numbers takes none
  ASSERT_EQ(registry.Conflicts().size(), 1u);
  EXPECT_EQ(registry.FindDialog(184)->name, "DIALOG_128");
  EXPECT_TRUE(registry.FindDialog("GIFT"));
  // With a base number of 0 the hundreds are not added, otherwise DIALOG_109 would answer to 100.
  // It keeps number 0 and is found by name alone.
  EXPECT_FALSE(registry.FindDialog(100));
  EXPECT_EQ(registry.FindDialog("DIALOG_109")->number, 0);
}

TEST_F(TConventions, InitAppliesOneFontToIds1To299AndSetupTheBackground) {
  settings.dialogFont.faceName = "ＭＳ 明朝";
  settings.dialogFont.height = -13;
  settings.bg_color = 0x00112233;
  TMokDialog normal(nullptr, "DIALOG_5", &settings);
  ASSERT_TRUE(normal.Create());
  owl::TFont expected{"ＭＳ 明朝", -13, 400, false};
  ASSERT_TRUE(normal.DialogFont());
  EXPECT_EQ(*normal.DialogFont(), expected);
  // The IDs test both edges of the range: 1 and 299 get the font, while 0 and 300 just outside
  // keep none.
  for (int id : {1, 200, 299}) EXPECT_EQ(normal.Control(id)->font, expected) << id;
  for (int id : {-1, 0, 300}) EXPECT_FALSE(normal.Control(id)->font) << id;
  EXPECT_EQ(normal.BkgndColor(), 0x00112233u);

  // The last argument lowers the start of the range, so the controls with IDs -1 and 0 get the
  // font as well.
  TMokDialog fromMinusOne(nullptr, "DIALOG_5", &settings, -1);
  ASSERT_TRUE(fromMinusOne.Create());
  for (int id : {-1, 0, 1}) EXPECT_EQ(fromMinusOne.Control(id)->font, expected) << id;

  // A template lacking most ids between 1 and 299 opens without a word.
  TMokDialog sparse(nullptr, "DIALOG_4", &settings);
  EXPECT_TRUE(sparse.Create());
  sparse.Destroy();
  EXPECT_FALSE(sparse.DialogFont());  // the font goes with the window
}

TEST_F(TConventions, ListWindowsOpenedAndClosedTenTimesAreAllClosedAndListed) {
  TWindowRegist children;
  settings.dialogSize = 12;
  for (int i = 0; i < 10; ++i) {
    owl::TWindow* w = children.Open(std::make_unique<TMokDialog>(nullptr, *DialogVariant(settings, "DIALOG_28"), &settings));
    ASSERT_TRUE(w && w->IsWindow());
    // The count grows although each earlier window is already closed: a closed window keeps its
    // entry as long as the list has room. Code that walks the list must therefore check IsWindow.
    EXPECT_EQ(children.Count(), i + 1);
    drv->Close(*w);
  }
  for (int i = 0; i < children.Count(); ++i) EXPECT_FALSE(children[i]->IsWindow());
  EXPECT_TRUE(drv->Windows().empty());
}

TEST_F(TConventions, AFullWindowListReusesEntriesWhoseWindowIsGone) {
  TWindowRegist children;
  for (int i = 0; i < TWindowRegist::kMaxWindows; ++i) {
    ASSERT_TRUE(children.Open(std::make_unique<TMokDialog>(nullptr, "DIALOG_4", &settings)));
  }
  // The limit is written out as a number, so changing kMaxWindows makes this line fail instead of
  // passing silently.
  EXPECT_EQ(children.Count(), 50);
  // All 50 open: the 51st is refused with the library's message.
  drv->ExpectBox(Message().GetError(msg::kErrorWindowListFull));
  // The refused dialog is handed over all the same; the caller gets a null pointer and the list
  // stays as it was.
  EXPECT_EQ(children.Open(std::make_unique<TMokDialog>(nullptr, "DIALOG_4", &settings)), nullptr);
  EXPECT_EQ(children.Count(), 50);
  // Two closed: the next opening drops both gone entries and appends.
  owl::TWindow* keep = children[5];
  drv->Close(*children[3]);
  drv->Close(*children[40]);
  owl::TWindow* added = children.Open(std::make_unique<TMokDialog>(nullptr, "DIALOG_4", &settings));
  ASSERT_TRUE(added);
  // 50 entries less the 2 gone ones plus the new one make 49.
  EXPECT_EQ(children.Count(), 49);
  EXPECT_EQ(children.Last(), added);
  // Of the two dropped entries only index 3 lay before this one, so it moves from 5 to 4. An index
  // kept across Open can go stale, while the window pointer still holds.
  EXPECT_EQ(children[4], keep);  // order kept
  EXPECT_EQ(drv->Windows().size(), 49u);
}

// A window whose clean-up uses what its own class owns.
class TCleaning : public TMokDialog {
 public:
  TCleaning(TInitial* s, int* cleaned) : TMokDialog(nullptr, "DIALOG_4", s), cleaned_(cleaned) {}
  // The override is reached only while the object is still a TCleaning. Once its destructor has
  // run, C++ would call the base version and the counter would stay at 0, so the window has to be
  // destroyed before the object is deleted.
  void CleanupWindow() override {
    ++*cleaned_;
    TMokDialog::CleanupWindow();
  }

 private:
  int* cleaned_;
};

TEST_F(TConventions, TheOwnerTakesItsWindowsWithItAndUnknownTemplatesAreReported) {
  int cleaned = 0;
  {
    // The list's destructor destroys each window while its object is whole, so its clean-up runs.
    TWindowRegist children;
    children.Open(std::make_unique<TCleaning>(&settings, &cleaned));
    children.Open(std::make_unique<TMokDialog>(nullptr, "DIALOG_4", &settings));
  }
  EXPECT_EQ(cleaned, 1);
  EXPECT_TRUE(drv->Windows().empty());

  {
    TWindowRegist children;
    // Declared after the list, so the owner object is destroyed first at the end of the block. The
    // list must then cope with an entry whose parent no longer exists.
    TMokDialog owner(nullptr, "DIALOG_4", &settings);
    ASSERT_TRUE(owner.Create());
    children.Open(std::make_unique<TMokDialog>(&owner, "DIALOG_4", &settings));  // parented
    children.Open(std::make_unique<TMokDialog>(nullptr, "DIALOG_4", &settings));  // no parent
    // The owner and its two list windows make three; destroying the owner takes its child along
    // and leaves one.
    EXPECT_EQ(drv->Windows().size(), 3u);
    owner.Destroy(owl::IDCANCEL);
    EXPECT_EQ(drv->Windows().size(), 1u);  // the parented one went with its owner's window
  }
  EXPECT_TRUE(drv->Windows().empty());  // the list's destructor disposed of the other

  // The box names the template that could not be found, and Execute returns -1, which is neither
  // IDOK nor IDCANCEL.
  drv->ExpectBox("DIALOG_77");
  TMokDialog missing(nullptr, "DIALOG_77", &settings);
  EXPECT_EQ(missing.Execute(), -1);
}

// A dialog with the help button.
class THelped : public TMokDialog {
 public:
  THelped(TInitial* s) : TMokDialog(nullptr, "DIALOG_4", s) { SetHelpContext(3007); }
  DECLARE_RESPONSE_TABLE(THelped);
};
// Command 10 goes to the handler inherited from TMokDialog, which opens the context set in the
// constructor. The derived class needs no handler of its own.
DEFINE_RESPONSE_TABLE(THelped, TMokDialog, EV_COMMAND(10, TMokDialog::CmHelp));

TEST_F(TConventions, TheHelpButtonOpensTheContextAndTheDialogStaysOpen) {
  THelped d(&settings);
  drv->ExpectModal(owl::TTemplateRef("DIALOG_4"), [&](owl::TDialog& dlg) {
    drv->Command(dlg, 10);
    // Help must not end the modal dialog, so the script still has to press OK for Execute to
    // return.
    EXPECT_TRUE(dlg.IsWindow());
    drv->Command(dlg, owl::IDOK);
  });
  EXPECT_EQ(d.Execute(), owl::IDOK);
  ASSERT_EQ(drv->Helps().size(), 1u);
  EXPECT_EQ(drv->Helps()[0].context, 3007);
}

TEST_F(TConventions, LibraryDialogsShowAndReturnWhatTheyAreGiven) {
  TMsgDialog busy(nullptr, "DIALOG_14");
  ASSERT_TRUE(busy.Create());
  busy.SetText("FCODE");
  EXPECT_EQ(driver::TDriver::Text(busy, res::kBusyText), "FCODE");

  TIdShowDialog ids(nullptr, "DIALOG_140", &settings);
  // Without a window the line is dropped, not kept for later: after Create only the two lines
  // added since then appear.
  ids.AddLine("ignored while closed");
  ASSERT_TRUE(ids.Create());
  ids.AddLine("one");
  ids.AddLine("two");
  EXPECT_EQ(driver::TDriver::Rows(ids, res::kIdList), (std::vector<std::string>{"one", "two"}));
  ids.Clear();
  EXPECT_EQ(ids.LineCount(), 0);
  ids.Close();
  EXPECT_FALSE(ids.IsWindow());

  testsupport::TTempDir dir;
  std::string file = dir / "mailid1.def";
  testsupport::WriteBytes(file,
                          "signature\r\n!@#\r\nhandle\r\n\r\nFALSE\r\nFALSE\r\nFALSE\r\n"
                          "山田                 ABC01234 memo\r\n"
                          "INET                 INET:a@b.example\r\n");
  settings.mailGroups[0] = TMailGroup{file, "友人"};
  std::string buffer;
  // The dialog gets the address of buffer and writes the chosen ID there. The final 0 selects
  // mailGroups[0], whose name becomes the caption and whose file supplies the rows.
  TIdListDialog list(nullptr, "DIALOG_40", &settings, &buffer, 0);
  ASSERT_TRUE(list.Create());
  EXPECT_EQ(list.Caption(), "友人");
  // Only the two address lines become rows; the lines before them are the book's header.
  ASSERT_EQ(driver::TDriver::Rows(list, res::kIdList).size(), 2u);
  drv->Command(list, owl::IDOK);  // nothing chosen: stays open
  EXPECT_TRUE(list.IsWindow());
  // A double click chooses the row and closes the dialog in one step. Only the ID reaches the
  // buffer, without the name before it or the memo behind it.
  drv->DoubleClickRow(list, res::kIdList, 0);
  EXPECT_EQ(buffer, "ABC01234");
  EXPECT_FALSE(list.IsWindow());
  // The ID is read from behind the padded name, so a line that ends before that column gives an
  // empty string.
  EXPECT_EQ(TIdListDialog::EntryId("short"), "");
  EXPECT_EQ(TIdListDialog::EntryId("INET                 INET:a@b.example"), "INET:a@b.example");
}

}  // namespace

namespace {

TEST(ProgramResources, TheLibraryDialogsAndHelpAreWiredIn) {
  const res::TTemplateRegistry& r = res::ProgramResources();
  // Two library families, each with its base and the 100 and 200 variants. Neither is among the
  // small-screen families, so no 300 variant is looked for.
  for (const char* name : {"DIALOG_14", "DIALOG_114", "DIALOG_214", "DIALOG_40", "DIALOG_140", "DIALOG_240"}) {
    EXPECT_TRUE(r.FindDialog(name)) << name;
  }
  // Every context a help button or menu item opens.
  for (long context : {1000L, 3000L, 3003L, 3005L, 3007L, 3013L, 3014L, 3015L, 3017L, 3018L, 3019L, 5001L, 5002L,
                       6000L, 10001L, 10006L, 10013L, 10018L, 10025L, 10027L, 15007L}) {
    EXPECT_TRUE(r.FindHelp(context)) << context;
  }
  // An unknown context must come back empty, otherwise the loop above would prove nothing.
  EXPECT_FALSE(r.FindHelp(1));
  // An empty list means that no template in the whole program lost its number to another one.
  EXPECT_EQ(r.Conflicts(), std::vector<std::string>{});
}

}  // namespace
