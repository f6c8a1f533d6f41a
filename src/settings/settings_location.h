// Where an existing settings file is found: the current directory, then along PATH (only files the
// user owns and nobody else may write), then the Windows directory, where a missing one is created.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The path of the existing settings file `name`, or nullopt when there is none. The Windows
// directory is searched last because on Linux it is not on PATH, and the file created there by an
// earlier start must be found again rather than created anew.
std::optional<std::string> FindSettingsFile(std::string_view name);
