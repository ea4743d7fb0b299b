#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apps/desktop/field_override.h"
#include "sim/ads_mode.h"

namespace app {

// A file to write after a given frame (screenshots and inspector dumps).
struct FrameOutput {
  int64_t frame = 0;  // 1 = the first frame stepped
  std::string path;
};

// Everything the executable can be told on its command line.
struct CommandLine {
  bool headless = false;
  int width = 1280;
  int height = 720;
  std::optional<float> dpi;       // unset: from the display (headless: 160); 0 = unknown
  std::optional<int64_t> frames;  // unset: run until quit or the window is closed
  std::optional<double> dt;       // unset: real time
  std::optional<uint32_t> seed;   // unset: the random generator is left unseeded
  std::string inputPath;          // empty: no scripted input
  bool control = false;           // driven by commands on standard input (fixed dt, seeded)
  std::vector<FrameOutput> screenshots;
  std::vector<FrameOutput> dumps;
  std::vector<FieldOverride> overrides;
  std::string scene;  // empty: the main scene
  std::string logPath;
  sim::AdsMode ads = sim::AdsMode::Fill;  // the simulated Android side; Off: none
  bool help = false;
};

struct CommandLineResult {
  std::optional<CommandLine> options;  // unset when the arguments are malformed
  std::string error;                   // what was wrong, for the user
};

// Pure: reads the arguments after the program name. Accepts "--opt value" and "--opt=value".
CommandLineResult ParseCommandLine(std::span<const std::string> args);

// The usage text printed for --help and after every command-line error.
std::string Usage(std::string_view program);

}  // namespace app
