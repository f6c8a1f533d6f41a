// Makes a content folder for the stand-in of any size, with Japanese (CP932) subjects, bodies and
// names, the same for the same seed: for tests, the demo and the benchmarks.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "service/content_folder.h"

namespace service {

struct TGeneratorOptions {
  int forums = 3;
  int rooms = 5;       // conference rooms per forum, 1-20 (the board, room 21, comes besides)
  int messages = 20;   // per room
  int boardMessages = 5;
  int libraries = 1;
  int files = 3;       // per library
  int mails = 3;       // per member
  int authors = 6;     // other members who wrote the content
  unsigned long seed = 1;
  // The members who patrol: they log in, have joined every forum and get the mail.
  std::vector<TAccount> members = {{"MOK00001", "mokpass1", "もくたろう", true},
                                   {"MOK00002", "mokpass2", "もくじろう", true}};
};

// The forum codes made: FG001, FG002, ...
std::vector<std::string> GenerateContent(const std::filesystem::path& folder, const TGeneratorOptions& options);

}  // namespace service
