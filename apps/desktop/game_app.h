#pragma once

#include <filesystem>

#include "apps/desktop/command_line.h"

namespace app {

// Exit codes of the executable.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // the game could not start or an output was not written
constexpr int kExitUsage = 2;    // bad command line, input script, --set or log file

// Runs the game with parsed options until --frames is reached, the world asks to quit or the
// window is closed. Returns the process exit code.
int RunGame(const CommandLine& options, const std::filesystem::path& assetsRoot);

}  // namespace app
