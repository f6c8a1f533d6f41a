// A small generated content folder for the stand-in's tests, and a logged-in client.
#pragma once

#include <filesystem>
#include <string>

#include "service/content_generator.h"
#include "support/service_fixture.h"
#include "support/sjis_file.h"

namespace servicetest {

// Two forums (FG001, FG002) of two rooms with three messages, a board of two, one library of two
// files, two mails per member; members MOK00001/mokpass1 and MOK00002/mokpass2; authors AUT00001..2
// (AUT00001 is the sysop).
inline std::string MakeContent(const testsupport::TTempDir& dir, int messages = 3) {
  service::TGeneratorOptions options;
  options.forums = 2;
  options.rooms = 2;
  options.messages = messages;
  options.boardMessages = 2;
  options.files = 2;
  options.mails = 2;
  options.authors = 2;
  const std::string folder = dir / "content";
  service::GenerateContent(folder, options);
  return folder;
}

// Connects and logs in; false when the top prompt did not come.
inline bool LogIn(testsupport::TServiceClient& client, int port, const std::string& id = "MOK00001",
                  const std::string& password = "mokpass1") {
  if (!client.Connect(port)) return false;
  client.ReadUntil("ID:");
  client.Command(id, "Password:");
  return client.Command(password, "TOP>").ends_with("TOP>");
}

}  // namespace servicetest
