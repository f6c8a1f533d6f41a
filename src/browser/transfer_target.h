// Where a log goes when its messages move to another log tree: the same place below the chosen
// tree as below the current one, so a topic room keeps its SUB folders.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TTransferTarget {
  std::vector<std::string> folders;  // the folders from the tree's root down to the log, to be made
  std::string bodyPath;              // the log in the chosen tree
};

// `bodyPath` inside `logDir` (compared without regard to ASCII case, either separator), moved below
// `root`: logDir/FABC/SUB03/FABC.M07 -> root/FABC/SUB03/FABC.M07 with folders {FABC, SUB03}.
// nullopt when the body does not lie inside logDir or a folder name is "." or "..".
std::optional<TTransferTarget> TransferTargetOf(std::string_view logDir, std::string_view bodyPath, std::string_view root);

// Makes the tree's root with every missing folder above it, then the target's folders below it.
// False when one cannot be made; `failed` then names it.
bool MakeTransferFolders(std::string_view root, const TTransferTarget& target, std::string& failed);
