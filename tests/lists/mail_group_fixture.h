// A member with mail groups for the address book's tests: the settings sandbox, a log store, a MOK
// folder, the program's templates, and helpers that write group files and read what was written.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dll/message_text.h"
#include "lists/mail_dialog.h"
#include "resources/mail_group_templates.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "store/mail_group_file.h"
#include "support/driver/driver.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace mailtest {

// "!@#" and the five lines of a group file with nothing set.
inline const std::string kEmptyHeader = "!@#\r\n\r\n\r\nFALSE\r\nFALSE\r\nFALSE\r\n";

inline std::string Entry(const std::string& name, const std::string& id) { return mailgroup::MakeEntry(name, id); }

class TMailGroupTest : public ::testing::Test {
 protected:
  TMailGroupTest() {
    drv_ = std::make_unique<driver::TDriver>(&res::ProgramResources());
    s_.logpath = store_.Root();
    s_.curLogPath = s_.logpath;
    s_.mokpath = (env_.Cwd() / "mok").string();
    std::filesystem::create_directories(s_.mokpath);
    s_.inipath = (env_.Cwd() / "MOKTUR.INI").string();
    s_.user_id = "MOK00001";
    s_.user_name = "もくたろう";
  }
  ~TMailGroupTest() override {
    dialog_.reset();
    drv_.reset();
  }

  // Group `i` (0-based) named `name` in mailid<i+1>.def; with `content` its file is written.
  void Group(int i, const std::string& name, const std::optional<std::string>& content = std::nullopt) {
    s_.mailGroups[static_cast<std::size_t>(i)] = {GroupFile(i), name};
    if (content) testsupport::WriteBytes(GroupFile(i), *content);
  }
  std::string GroupFile(int i) const { return store_.Path("mailid" + std::to_string(i + 1) + ".def"); }
  std::string GroupBytes(int i) const { return testsupport::ReadBytes(GroupFile(i)); }
  std::vector<std::string> GroupEntries(int i) const {
    const auto g = mailgroup::ReadGroupFile(GroupFile(i));
    return g ? g->entries : std::vector<std::string>{};
  }
  std::string Mok() const { return testsupport::ReadBytes(std::filesystem::path(s_.mokpath) / "mok"); }

  TMailDialog& Open(int group) {
    dialog_ = std::make_unique<TMailDialog>(nullptr, "DIALOG_8", s_, group);
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }
  std::vector<std::string> Rows(owl::TWindow& w) { return driver::TDriver::Rows(w, res::kMailEntries); }
  void Select(owl::TWindow& w, std::initializer_list<int> rows) {
    for (int row : rows) drv_->SelectRow(w, res::kMailEntries, row);
  }

  testsupport::TSettingsEnv env_;
  std::unique_ptr<driver::TDriver> drv_;
  testsupport::TStoreBuilder store_{(env_.Cwd() / "log").string()};
  TInitial s_;
  std::unique_ptr<TMailDialog> dialog_;
  Message texts_;
};

}  // namespace mailtest
