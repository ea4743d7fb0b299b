/*
 * Parses the arguments and runs the game, whose result becomes the process exit code. A parse
 * error prints its reason and the usage to stderr; a help request prints the usage to stdout and
 * counts as success.
 */
#include <iostream>
#include <string>
#include <vector>

#include "apps/desktop/assets_root.h"
#include "apps/desktop/command_line.h"
#include "apps/desktop/game_app.h"
#include "engine/platform/process_memory.h"

int main(int argc, char** argv) {
  engine::TuneProcessAllocator();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::CommandLineResult parsed = app::ParseCommandLine(args);
  if (!parsed.options) {
    std::cerr << "puzzle: " << parsed.error << "\n\n" << app::Usage("puzzle");
    return app::kExitUsage;
  }
  if (parsed.options->help) {
    std::cout << app::Usage("puzzle");
    return app::kExitOk;
  }
  return app::RunGame(*parsed.options, app::FindAssetsRoot(argc > 0 ? argv[0] : nullptr));
}
