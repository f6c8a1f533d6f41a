// The list windows' fixture: a sandbox home with a log store, the settings object rebuilt from it,
// the headless driver on the program's resources, and a window factory that makes this library's
// windows and records every other window asked of it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dll/communication_settings.h"
#include "lists/lists_windows.h"
#include "mainwindow/window_factory.h"
#include "platform/owl/dialog.h"
#include "resources/template_registry.h"
#include "settings/initial.h"
#include "store/forum_table_upkeep.h"
#include "support/driver/driver.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"
#include "support/store_builder.h"

namespace testsupport {

class TListsTest : public ::testing::Test {
 protected:
  TListsTest() : store_((env_.Root() / "log").string()) {
    settings_.logpath = store_.Root();
    settings_.mokpath = (env_.Root() / "mok").string();
    settings_.inipath = (env_.Root() / "MOKTUR.INI").string();
    settings_.editpath = "/bin/true";  // the editor the post reservations open
    settings_.viewpath = "/bin/true";
    std::filesystem::create_directories(env_.Root() / "mok");
    AddListWindows(makers_);
    makers_.SetFallback([this](const TWindowRequest& request, TInitial&, TCominit&) -> std::unique_ptr<owl::TDialog> {
      requests_.push_back(request);
      auto dialog = std::make_unique<owl::TDialog>(request.parent, "PLACEHOLDER");
      dialog->SetCaption(request.title);
      return dialog;
    });
  }

  // The forum table from the store as built so far; the slot of `code`.
  int Rebuild(std::string_view code) {
    upkeep::GetForum(settings_);
    const int slot = settings_.ScanForum(code);
    EXPECT_LT(slot, settings_.MaxForum()) << "no forum " << code;
    return slot;
  }

  // A window of the factory, created modeless as its opener does.
  template <typename T>
  T& Open(const TWindowRequest& request) {
    windows_.push_back(makers_.Make(request, settings_, com_));
    T* window = dynamic_cast<T*>(windows_.back().get());
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(window->Create());
    drv_.RunUntilIdle();
    return *window;
  }

  std::string Mok() const { return ReadBytes(env_.Root() / "mok" / "mok"); }
  std::string StoreFile(std::string_view relative) const { return ReadBytes(dosfs::Resolve(store_.Path(relative)).host); }

  TSettingsEnv env_;
  TStoreBuilder store_;
  TInitial settings_;
  TCominit com_{settings_};
  driver::TDriver drv_{&res::ProgramResources()};
  TWindowMakers makers_;
  std::vector<TWindowRequest> requests_;
  std::vector<std::unique_ptr<owl::TDialog>> windows_;
};

// CR LF line ends, as text-mode files hold them.
inline std::string Crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace testsupport
