// ＭＯＫ(&P): the member's editor edits a UTF-8 copy of the MOK file; what Shift-JIS cannot hold is
// refused with a box naming the MOK file and where the edit was kept, and the MOK file stays.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "mainwindow/main_window_fixture.h"
#include "support/env_var.h"

namespace {

using testsupport::TMainWindowTest;
using testsupport::WriteBytes;

TEST_F(TMainWindowTest, TheMokFileIsEditedAsUtf8AndTextShiftJisCannotHoldIsRefused) {
  WriteSettings({});
  const std::filesystem::path mok = env_.Cwd() / "mok" / "mok";
  WriteBytes(mok, "*GO FABC\r\n*MES 3\r\n*#12\r\n本文\r\n");
  const std::string editor = (env_.Root() / "editor").string();
  // The editor appends "追加" in UTF-8; later it appends an emoji.
  WriteBytes(editor, "#!/bin/sh\nprintf '\xE8\xBF\xBD\xE5\x8A\xA0\\n' >> \"$1\"\n");
  chmod(editor.c_str(), 0755);
  testsupport::TEnv visual("VISUAL", editor);
  Start();
  Click(108);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(testsupport::ReadBytes(mok), "*GO FABC\r\n*MES 3\r\n*#12\r\n本文\r\n追加\n");

  WriteBytes(editor, "#!/bin/sh\nprintf '\xF0\x9F\x98\x80\\n' >> \"$1\"\n");
  answers_ = {win::IDOK};
  Click(108);
  ASSERT_EQ(boxes_.size(), 1u);
  const std::string file = (env_.Cwd() / "mok" / "mok").string();
  EXPECT_EQ(boxes_[0].text, Message().GetError(msg::kErrorEditNotSaved) + "\n" + file + "\n" +
                                Message().GetText(msg::kTextEditKeptAt) + file + ".utf8");
  EXPECT_EQ(testsupport::ReadBytes(mok), "*GO FABC\r\n*MES 3\r\n*#12\r\n本文\r\n追加\n");
}

}  // namespace
