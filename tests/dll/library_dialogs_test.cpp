// The library dialogs' own work: every service block keeps its shape through the splitter's
// grammar, log compression removes files only after zip has tested its archive, and the mail log
// is split by the groups' address books.
#include <gtest/gtest.h>

#include <filesystem>

#include "dll/archive_dialog.h"
#include "dll/log_tool_dialogs.h"
#include "dll/service_blocks.h"
#include "mok/mok_language.h"
#include "platform/owl/controls.h"
#include "resources/library_dialog_templates.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "support/driver/driver.h"
#include "support/env_var.h"
#include "support/sjis_file.h"

namespace {

using namespace res::libdlg;
namespace fs = std::filesystem;

// Two groups of tests are held together by small helpers. The service block tests need no window:
// a block is built as text, cut into lines by Lines and parsed by mok::ParseMok, and its kind and
// destination are compared. The dialog tests run on TLibraryDialogTest, which lays out a log
// folder in a temporary directory. They queue the modal handler on the driver before Execute,
// because the handler runs inside that call, and then judge the outcome by the files on disk.
std::vector<std::string> Lines(const std::string& block) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Only text ended by a newline counts as a line: "a\nb\n" gives "a" and "b", with no empty line
  // after them. A block without its final newline would lose its last line here.
  for (std::size_t end; (end = block.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(block.substr(start, end - start));
  return lines;
}

TEST(TServiceBlocks, EachKeepsItsShapeThroughTheSplitter) {
  struct TCase {
    std::string block;
    mok::TBlockKind kind;
    std::string destination;
  } cases[] = {
      {serviceblock::ForumQuit("FABC"), mok::TBlockKind::Quit, "FABC"},
      {serviceblock::HandleChange("FABC", "ハンドル"), mok::TBlockKind::ChangeHandle, "FABC"},
      {serviceblock::ForumAnnouncements("FABC"), mok::TBlockKind::Forum, "FABC"},
      {serviceblock::SpecialBoards({3, 5}), mok::TBlockKind::TopicUnit, ""},
      {serviceblock::FileFinder({"GAME", "LZH"}), mok::TBlockKind::FileUnit, ""},
      {std::string(serviceblock::kAbsenceNotice), mok::TBlockKind::AbsenceNotice, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.block);
    const mok::TParseResult r = mok::ParseMok(Lines(c.block), "");
    ASSERT_EQ(r.status, mok::TParseStatus::Ok);
    // A second parsed block would mean that the grammar cut the request in two, and its parts
    // could then be routed apart.
    ASSERT_EQ(r.blocks.size(), 1u);
    EXPECT_EQ(r.blocks[0].kind, c.kind);
    EXPECT_EQ(r.blocks[0].destination, c.destination);
  }
  // Service requests stay in mok. line by line: none is routed to a destination file.
  for (const std::string& block :
       {serviceblock::ShareRemittance(12), serviceblock::Telnet("host", 23), serviceblock::NewForum("FABC", "h"),
        serviceblock::ProfileRegistration({"趣味", "#1 よろしく"}), serviceblock::CheckShare({0, 77, 0}, "", "0116"),
        std::string(serviceblock::kWeeklyNews), std::string(serviceblock::kGiftReceipt)}) {
    SCOPED_TRACE(block);
    const mok::TParseResult r = mok::ParseMok(Lines(block), "");
    ASSERT_EQ(r.status, mok::TParseStatus::Ok);
    // The number of blocks is left open here; only a destination would take the request out of
    // mok.
    for (const mok::TBlock& b : r.blocks) EXPECT_EQ(b.destination, "");
  }
  EXPECT_FALSE(serviceblock::IsSafeTextLine("*GO FABC"));
  EXPECT_FALSE(serviceblock::IsSafeTextLine("/POST"));
  EXPECT_TRUE(serviceblock::IsSafeTextLine("こんにちは"));
  // A leading hyphen is refused because a program that gets the name as an argument could read it
  // as an option.
  EXPECT_FALSE(serviceblock::IsValidHostName("-oProxy"));
}

TEST(TServiceBlocks, PaymentCheckWithoutNumbersWritesNothingAndKeepsTheDate) {
  testsupport::TTempDir dir;
  TInitial s;
  s.mokpath = dir.path().string();
  s.sharedate = "0101";
  std::tm today{};
  // tm_mon counts from 0, so 2 is March, and with day 4 the date is written as 0304.
  today.tm_mon = 2;
  today.tm_mday = 4;
  EXPECT_EQ(AppendCheckShare(s, today), TMokWriteStatus::NothingSelected);
  // The stored date is sent with the next request, so moving it when nothing was written would
  // drop 0101 from that request.
  EXPECT_EQ(s.sharedate, "0101");
  EXPECT_FALSE(fs::exists(dir.path() / "mok"));
  s.share3 = 9;
  EXPECT_EQ(AppendCheckShare(s, today), TMokWriteStatus::Written);
  // The old sharedate goes out before today's date, and only a written request moves it on to
  // 0304. The share numbers left unset give no line, so 9 stands alone.
  EXPECT_EQ(testsupport::ReadBytes(dir.path() / "mok"), "*CHECKSHARE\r\n9\r\n0101\r\n0304\r\n");
  EXPECT_EQ(s.sharedate, "0304");
}

// Fixture with one registered forum, FABC, and three files: FABC.frm beside the forum's folder,
// and the message and title files of room 1 inside it.
struct TLibraryDialogTest : ::testing::Test {
  testsupport::TTempDir dir;
  res::TTemplateRegistry registry;
  // Built on the address of registry and declared after it, so it is destroyed first.
  std::unique_ptr<driver::TDriver> drv;
  TInitial s;
  TLibraryDialogTest() {
    res::AddLibraryDialogTemplates(registry);
    drv = std::make_unique<driver::TDriver>(&registry);
    s.logpath = (dir.path() / "log").string();
    s.mokpath = dir.path().string();
    s.forums[0].code = "FABC";
    s.forums[0].title = "＜ＡＢＣ＞";
    testsupport::WriteBytes(dir.path() / "log/FABC.frm", "menu\r\n");
    testsupport::WriteBytes(dir.path() / "log/FABC/FABC.M01", "body\r\n");
    testsupport::WriteBytes(dir.path() / "log/FABC/FABC.R01", "titles\r\n");
  }
  // Runs the compression dialog once on the first list row, with logs.zip in the test folder as
  // the archive. The same steps serve the failing and the successful run.
  void Compress() {
    drv->ExpectModal(owl::TTemplateRef("DIALOG_15"), [&](owl::TDialog& d) {
      drv->SelectRow(d, kList, 0);
      owl::TEdit(&d, kField).SetText((dir.path() / "logs.zip").string());
      // A click on a ticked box would clear it, so it is clicked only when it is off.
      if (driver::TDriver::Check(d, kField2) == 0) drv->Click(d, kField2);
      drv->Click(d, owl::IDOK);
      // After a failure the dialog may still be open; cancelling it lets Execute return.
      if (d.IsWindow()) drv->Click(d, owl::IDCANCEL);
    });
    TArchiveDialog dialog(nullptr, "DIALOG_15", s);
    dialog.Execute();
  }
};

TEST_F(TLibraryDialogTest, CompressionRemovesTheFilesOnlyOnceZipTestedItsArchive) {
  // The real zip program is run, so the test is skipped where none is found.
  if (!FindProgram("zip")) GTEST_SKIP() << "zip is not installed";
  {
    // Without zip on PATH nothing is packed and nothing removed.
    testsupport::TEnv path("PATH", (dir.path() / "nothing").string());
    // PATH now names a folder that was never made, so zip cannot be found. The inner scope ends
    // the override before the second run, which needs the real PATH.
    drv->ExpectBox("zip");
    Compress();
    EXPECT_TRUE(fs::exists(dir.path() / "log/FABC/FABC.M01"));
    EXPECT_FALSE(fs::exists(dir.path() / "logs.zip"));
  }
  drv->ExpectBox("");  // the notice that it is done
  Compress();
  ASSERT_TRUE(fs::exists(dir.path() / "logs.zip"));
  EXPECT_GT(fs::file_size(dir.path() / "logs.zip"), 0u);
  EXPECT_FALSE(fs::exists(dir.path() / "log/FABC/FABC.M01"));
  EXPECT_FALSE(fs::exists(dir.path() / "log/FABC/FABC.R01"));
  EXPECT_TRUE(fs::exists(dir.path() / "log/FABC.frm"));  // the forum stays registered
  // unzip -t reads the whole archive without extracting it, and exit status 0 means it found no
  // error. Where unzip is missing, only this extra check is left out.
  if (std::optional<std::string> unzip = FindProgram("unzip")) {
    EXPECT_EQ(RunAndWait({*unzip, "-t", (dir.path() / "logs.zip").string()}, dir.path().string()), 0);
  }
}

TEST_F(TLibraryDialogTest, MailIsSplitByTheGroupsAddressBooks) {
  // The last line is the group's one address-book entry, ABC01234. Of the two mails below only the
  // first has that sender; XYZ99999 is in no group.
  testsupport::WriteBytes(dir.path() / "log/mailid1.def", "sig\r\n!@#\r\nh\r\n\r\nFALSE\r\nFALSE\r\nFALSE\r\nたろう               ABC01234\r\n");
  s.mailGroups[0].path = (dir.path() / "log/mailid1.def").string();
  const std::string fromGroup = " 1  handle            ABC01234          96/03/01 12:00\r\nSubject:  a\r\n\r\n";
  const std::string fromOther = " 2  handle            XYZ99999          96/03/02 12:00\r\nSubject:  b\r\n\r\n";
  testsupport::WriteBytes(dir.path() / "log/mail", fromGroup + fromOther);
  drv->ExpectModal(owl::TTemplateRef(7073), [&](owl::TDialog& d) {
    drv->Click(d, kList);  // the others too
    // Queued before the click on OK, because the box comes up during that click.
    drv->ExpectBox("");
    drv->Click(d, owl::IDOK);
  });
  // The dialog is made with number 73 but opens as template 7073, so the handler above is queued
  // under 7073.
  TCutMailDialog dialog(nullptr, 73, s);
  dialog.Execute();
  // The first group's mails go to mailid01.log and those of no group to mailid99.log, each copied
  // byte for byte with its header and closing blank line.
  EXPECT_EQ(testsupport::ReadBytes(dir.path() / "log/mailid01.log"), fromGroup);
  EXPECT_EQ(testsupport::ReadBytes(dir.path() / "log/mailid99.log"), fromOther);
  EXPECT_EQ(testsupport::ReadBytes(dir.path() / "log/mail"), fromGroup + fromOther);  // kept unless asked
}

}  // namespace
