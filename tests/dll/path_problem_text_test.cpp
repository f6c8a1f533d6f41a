// The lines that name a file that could not be used: the path, the cause, and the drive mapping.
#include "dll/path_problem_text.h"

#include <gtest/gtest.h>

#include "dll/message_text.h"
#include "support/env_var.h"

namespace {

// Each case compares the whole returned string, so the order of path, cause and mapping and the
// breaks between them count as much as the wording.
TEST(PathProblemText, NamesThePathTheCauseAndTheDriveMapping) {
  // Both variables are fixed before a case runs: C has a folder, so C:\MOKTUR\log gains a mapping
  // line, while D has no value, so the lower-case d:\log must name MOKTUR_DRIVE_D in capitals.
  testsupport::TEnv mapped("MOKTUR_DRIVE_C", std::string("/home/me/dos-c"));
  testsupport::TEnv unmapped("MOKTUR_DRIVE_D", std::nullopt);
  const Message m;
  struct Case {
    const char* why;
    const char* path;
    dosfs::Error cause;
    std::string expected;
  };
  // The /srv paths have no drive letter, so their text ends after the cause.
  const Case cases[] = {
      {"a missing folder", "/srv/mok/ttlmok.", dosfs::Error::NotFound,
       "/srv/mok/ttlmok.\n" + m.GetText(msg::kTextCauseFolderMissing)},
      {"a refused write", "/srv/mok/mok.", dosfs::Error::Denied, "/srv/mok/mok.\n" + m.GetText(msg::kTextCauseDenied)},
      {"a full disk", "/srv/mok/mok.", dosfs::Error::Io, "/srv/mok/mok.\n" + m.GetText(msg::kTextCauseWriteFailed)},
      {"a mapped drive whose folder is missing", "C:\\MOKTUR\\log", dosfs::Error::NotFound,
       "C:\\MOKTUR\\log\n" + m.GetText(msg::kTextCauseFolderMissing) + "\n" + m.GetText(msg::kTextDriveMapping) +
           "MOKTUR_DRIVE_C=/home/me/dos-c"},
      {"an unmapped drive names its variable", "d:\\log", dosfs::Error::UnmappedDrive,
       "d:\\log\n（ドライブの割り当てがありません。環境変数 MOKTUR_DRIVE_D を設定してください）"},
  };
  for (const Case& c : cases) EXPECT_EQ(PathProblemText(c.path, c.cause, m), c.expected) << c.why;
}

}  // namespace
