#include <iostream>
#include <string>
#include <vector>

#include "apps/desktop/command_line.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::CommandLineResult parsed = app::ParseCommandLine(args);
  if (!parsed.options) {
    std::cerr << "puzzle: " << parsed.error << "\n\n" << app::Usage("puzzle");
    return 2;
  }
  if (parsed.options->help) {
    std::cout << app::Usage("puzzle");
    return 0;
  }
  return 0;
}
