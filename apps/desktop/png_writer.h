#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace app {

// Writes RGBA8 pixels given bottom row first (as GL reads them) as a PNG with the top row first.
// Returns an error text, empty on success.
std::string WritePngBottomUp(const std::string& path, int width, int height,
                             std::span<const uint8_t> rgba);

}  // namespace app
