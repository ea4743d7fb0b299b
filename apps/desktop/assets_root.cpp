/*
 * Resolves the running binary through /proc/self/exe, or failing that makes argv0 absolute, and
 * appends "assets" to its directory without checking that the folder exists.
 */
#include "apps/desktop/assets_root.h"

#include <system_error>

namespace app {

std::filesystem::path FindAssetsRoot(const char* argv0) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) {
    executable = fs::absolute(argv0 != nullptr ? argv0 : "puzzle", error);
  }
  return executable.parent_path() / "assets";
}

}  // namespace app
