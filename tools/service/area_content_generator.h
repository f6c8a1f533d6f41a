// Fixed content of the stand-in's areas outside the forums, for the tests and the demo: the board
// area with a classified board, a Home Party, a Patio and a special-board forum with topics five
// levels deep.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "service/content_folder.h"

namespace service {

// What GenerateAreaContent makes (the names the tests and the demo rely on).
struct TAreaContentNames {
  std::string partyOwner = "AUT00001";
  std::string partyPassword = "hppass1";
  std::string patioOwner = "AUT00002";
  std::string patioPassword = "ptpass1";
  std::string topicForum = "FTTOPIC";
  int classifiedBoard = 3;  // boards 1-3; board 3 has sub-boards 1 and 2
};

// Writes the areas into `folder` (a content folder made by GenerateContent); the members join the
// topic forum.
TAreaContentNames GenerateAreaContent(const std::filesystem::path& folder, const std::vector<TAccount>& members);

}  // namespace service
