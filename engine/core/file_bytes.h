#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Reads a whole binary file in one read. Nullopt, with `reason` set, when the file cannot be
// read, is larger than `maxBytes`, or comes back shorter than its size.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                  std::uintmax_t maxBytes, std::string& reason);

}  // namespace engine
