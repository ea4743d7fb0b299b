#pragma once

#include <filesystem>

namespace app {

// The assets folder beside the executable (the build stages it there), so a copied or moved
// build keeps finding its own assets. `argv0` is the fallback when /proc is unavailable.
std::filesystem::path FindAssetsRoot(const char* argv0);

}  // namespace app
