// The log browser's windows on a fixture store without a screen: the settings, a store of
// Shift-JIS logs, the headless driver, and readers found on the desktop.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "browser/log_list_dialog.h"
#include "browser/reader_dialog.h"
#include "platform/text/cp932.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "support/driver/driver.h"
#include "support/local_time.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace browser_test {

// A window that records the requests it is sent or posted (the reader's parent).
class TRequests : public owl::TWindow {
 public:
  TRequests() : owl::TWindow(nullptr, "opener") {}
  owl::LRESULT EvUser(owl::WPARAM code, owl::LPARAM value) {
    seen.emplace_back(static_cast<int>(code), static_cast<long>(value));
    return 0;
  }
  int Count(int code) const {
    int n = 0;
    for (const auto& [c, v] : seen) n += c == code;
    return n;
  }
  std::vector<std::pair<int, long>> seen;
  DECLARE_RESPONSE_TABLE(TRequests);
};
inline DEFINE_RESPONSE_TABLE(TRequests, owl::TWindow, EV_MESSAGE(owl::WM_USER, TRequests::EvUser));

class TBrowserTest : public ::testing::Test {
 protected:
  TBrowserTest() : store_((dir_.path() / "log").string()) {
    drv_ = std::make_unique<driver::TDriver>(&res::ProgramResources(), testsupport::LocalTime(1996, 5, 7, 9, 5));
    drv_->App().SetDesktopSize({800, 480});  // a maximized reader gets 100×30 cells
    settings_.logpath = store_.Root();
    settings_.mokpath = (dir_.path() / "mok").string();
    settings_.workpath = (dir_.path() / "work").string();
    settings_.copypath = (dir_.path() / "clip.txt").string();
    settings_.editpath = "/bin/true";
    settings_.user_id = "DEMO0001";
    settings_.user_name = "デモ会員";
    std::filesystem::create_directories(dir_.path() / "mok");
    std::filesystem::create_directories(dir_.path() / "work");
    testsupport::WriteBytes(dir_.path() / "mok" / "mok", "");
    settings_.forums[0].code = "FABC";
    settings_.forums[0].title = "ＡＢＣフォーラム";
  }

  // A list opened as the room list opens it; it belongs to the test.
  TBroListDialog& OpenList(std::string area, std::string body, TRoomPath path = {1, 0, 0, 0, 0}, int forum = 0) {
    TLogListArgs args{forum, path, "一覧", std::move(body), std::move(area)};
    lists_.push_back(std::make_unique<TBroListDialog>("DIALOG_28", settings_, std::move(args)));
    EXPECT_TRUE(lists_.back()->Create());
    drv_->RunUntilIdle();
    return *lists_.back();
  }
  TBroListDialog& OpenRoom(int room = 1) {
    return OpenList("MES", store_.Path("FABC/FABC.M" + std::string(room < 10 ? "0" : "") + std::to_string(room)),
                    {static_cast<short>(room), 0, 0, 0, 0});
  }

  // The reader opened last, on the desktop.
  TBrowseDialog* Reader() {
    TBrowseDialog* found = nullptr;
    for (owl::TWindow* w : drv_->Windows()) {
      if (auto* r = dynamic_cast<TBrowseDialog*>(w)) found = r;
    }
    return found;
  }
  int Readers() {
    int n = 0;
    for (owl::TWindow* w : drv_->Windows()) n += dynamic_cast<TBrowseDialog*>(w) != nullptr;
    return n;
  }

  static std::vector<std::string> Rows(const owl::TWindow& w, int id) { return driver::TDriver::Rows(w, id); }
  std::string Mok() { return testsupport::ReadBytes(dir_.path() / "mok" / "mok"); }
  static std::string U8(std::string_view sjis) { return cp932::ToUtf8(sjis); }

  testsupport::TTempDir dir_;
  testsupport::TStoreBuilder store_;
  TInitial settings_;
  std::unique_ptr<driver::TDriver> drv_;
  std::vector<std::unique_ptr<TBroListDialog>> lists_;
};

}  // namespace browser_test
