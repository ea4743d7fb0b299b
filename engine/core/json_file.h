#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Reads a whole text file; nullopt with a log line naming `what` when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, const std::string& what);

// Parses JSON text; a malformed file gives one log line with the file, line, column and
// reason, and nullopt.
std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& what);

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file,
                                           const std::string& what);

}  // namespace engine
