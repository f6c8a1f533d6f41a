// End-to-end patrols against the service stand-in on an ephemeral loopback port: a generated
// content folder, the stand-in started on it, and a member's home with a MOK folder and a log store.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dll/engine/patrol_core.h"
#include "dll/engine/patrol_loop.h"
#include "service/content_folder.h"
#include "service/content_generator.h"
#include "support/service_fixture.h"
#include "support/settings_env.h"
#include "support/sjis_file.h"

namespace e2e {

// Lines joined with CR LF, as text-mode files hold them.
inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

class TPatrolTest : public ::testing::Test {
 protected:
  // Two forums FG001, FG002 of two rooms with `messages` messages, a board of two, a library of two
  // files and two mails per member (members MOK00001/mokpass1, MOK00002/mokpass2).
  void SetUpService(int messages = 4, std::vector<std::string> extra = {}) {
    service::TGeneratorOptions options;
    options.forums = 2;
    options.rooms = 2;
    options.messages = messages;
    options.boardMessages = 2;
    options.files = 2;
    options.mails = 2;
    options.authors = 2;
    service::GenerateContent(Content(), options);
    service_ = std::make_unique<testsupport::TServiceProcess>(MOKTUR_SERVICE_PROGRAM, Content().string(), extra);
    ASSERT_NE(service_->Port(), 0);
    std::filesystem::create_directories(Log());
    std::filesystem::create_directories(Mok());
  }

  // A fresh content folder and a stand-in started with these arguments.
  void RestartService(int messages, std::vector<std::string> extra) {
    service_.reset();
    std::filesystem::remove_all(Content());
    SetUpService(messages, std::move(extra));
  }
  // An empty store and MOK folder.
  void ResetHome() {
    std::filesystem::remove_all(Log());
    std::filesystem::remove_all(Mok());
    std::filesystem::create_directories(Log());
    std::filesystem::create_directories(Mok());
  }
  // Every file under `root` with its bytes, by relative path.
  static std::map<std::string, std::string> Snapshot(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
      if (e.is_regular_file()) files[std::filesystem::relative(e.path(), root).string()] = testsupport::ReadBytes(e.path());
    return files;
  }

  std::filesystem::path Content() const { return env_.Root() / "content"; }
  std::filesystem::path Log() const { return env_.Cwd() / "log"; }
  std::filesystem::path Mok() const { return env_.Cwd() / "mok"; }
  service::TContent Service() const { return service::TContent(Content()); }
  engine::TServiceAddress Address() const { return {"127.0.0.1", service_->Port()}; }

  void WritePatrolFile(const std::vector<std::string>& lines) { testsupport::WriteBytes(Mok() / "ttlmok", CrLf(lines)); }
  // A patrol file of the generator's shape: the log path, no end command, the options, the sections.
  void WriteCourse(const std::vector<std::string>& sections, std::vector<std::string> options = {"*EXPERT", "*MREAD"}) {
    std::vector<std::string> lines = {Log().string(), "", "*HPLIST", "*END", "*PATIOLIST", "*END"};
    lines.insert(lines.end(), options.begin(), options.end());
    lines.push_back("*ID1");
    lines.insert(lines.end(), sections.begin(), sections.end());
    WritePatrolFile(lines);
  }
  void WriteMok(const std::string& name, const std::vector<std::string>& lines) {
    testsupport::WriteBytes(Mok() / name, CrLf(lines));
  }

  engine::TPatrolConfig Config(std::string password = "mokpass1") const {
    engine::TPatrolConfig c;
    c.patrolFile = (Mok() / "ttlmok.").string();
    c.mokDirectory = Mok().string();
    c.logPath = Log().string();
    c.transcriptPath = (env_.Cwd() / "scroll.txt").string();
    c.sessionRecordPath = (env_.Cwd() / "phone.txt").string();
    c.members[0] = {"MOK00001", std::move(password)};
    c.members[1] = {"MOK00002", "mokpass2"};
    c.address = Address().Text();
    c.answerTimeoutMs = 10000;
    return c;
  }
  engine::TPatrolEnd Patrol(engine::TPatrolConfig config) {
    engine::TPatrolCore core(std::move(config));
    const engine::TPatrolEnd end = engine::RunPatrol(core, Address());
    checkMok_ = core.Records().CheckMokLines();
    detail_ = core.Detail();
    return end;
  }
  engine::TPatrolEnd Patrol() { return Patrol(Config()); }

  std::string Read(const std::filesystem::path& file) const { return testsupport::ReadBytes(file); }
  std::string Store(const std::string& relative) const { return Read(Log() / relative); }

  testsupport::TSettingsEnv env_;
  std::unique_ptr<testsupport::TServiceProcess> service_;
  std::vector<std::string> checkMok_;
  std::string detail_;
};

}  // namespace e2e
