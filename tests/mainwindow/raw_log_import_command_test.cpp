// The raw log import command: what it asks the file dialog, what a chosen log does, and its errors.
#include "mainwindow/raw_log_import_command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dll/message_text.h"
#include "settings/initial.h"
#include "support/driver/driver.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace {

using testsupport::TTempDir;

TEST(ImportRawLogCommand, OffersLogFilesOfTheStoreAndFilesTheChosenOne) {
  driver::TDriver d;
  TTempDir dir;
  TInitial settings;
  settings.logpath = dir / "log";
  std::filesystem::create_directories(std::filesystem::path(settings.logpath) / "FABC");
  testsupport::TStoreMessage m;
  m.number = 3;
  const std::string header = testsupport::HeaderLine(testsupport::TArea::Mes, m);
  testsupport::WriteBytes(dir / "visit.log", "ＡＢＣ  FABC\r\nFORUM>\r\n- FABC  MES(02) 雑談\r\n" + header +
                                                 "\r\n本文\r\nCCS(P)>\r\n");

  d.AnswerFileDialog(dir / "visit.log");
  ImportRawLogCommand(settings);
  ASSERT_EQ(d.FileRequests().size(), 1u);
  const owl::TOpenSaveRequest& asked = d.FileRequests()[0];
  EXPECT_FALSE(asked.save);
  EXPECT_EQ(asked.filter, "Log Files (*.log)|*.log|All Files (*.*)|*.*|");
  EXPECT_EQ(asked.initialDir, settings.logpath);
  EXPECT_EQ(asked.defaultExt, "log");
  EXPECT_TRUE(asked.mustExist);
  EXPECT_EQ(testsupport::ReadBytes(std::filesystem::path(settings.logpath) / "FABC" / "FABC.M02"),
            header + "\r\n本文\r\n");
  EXPECT_EQ(d.App().Cursor(), owl::TCursor::Arrow);
}

TEST(ImportRawLogCommand, CancellingDoesNothing) {
  driver::TDriver d;
  TTempDir dir;
  TInitial settings;
  settings.logpath = dir / "log";
  d.AnswerFileDialog(std::nullopt);
  ImportRawLogCommand(settings);  // no box expected
  EXPECT_TRUE(d.Boxes().empty());

  // The dialog takes only an existing file (an unreadable log is the store test's case).
  EXPECT_EQ(d.FileRequests().back().mustExist, true);
}

}  // namespace
