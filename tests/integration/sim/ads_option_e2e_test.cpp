// --ads: parsed strictly, and a short headless run of the real executable per mode.
#include <gtest/gtest.h>

#include "apps/desktop/command_line.h"
#include "tests/e2e/app/e2e_helpers.h"

namespace app_test {
namespace {

// Checks the option first in the parser, called directly, then in whole headless processes judged
// by exit code, output and a JSON state dump. The parameterised test passes each mode's text to
// the command line and expects the same text back in the dump, except for "off", which must leave
// no simulation entry.
TEST(AdsOption, ParsesEveryModeAndRefusesOthers) {
  const std::vector<std::pair<std::string, sim::AdsMode>> modes = {
      {"fill", sim::AdsMode::Fill},
      {"nofill", sim::AdsMode::NoFill},
      {"fail-init", sim::AdsMode::FailInit},
      {"slow", sim::AdsMode::Slow},
      {"close-early", sim::AdsMode::CloseEarly},
      {"offline", sim::AdsMode::Offline},
      {"off", sim::AdsMode::Off}};
  for (const auto& [name, mode] : modes) {
    const std::vector<std::string> args = {"--ads", name};
    const app::CommandLineResult parsed = app::ParseCommandLine(args);
    // Stops here on a refusal, since the next line dereferences the options.
    ASSERT_TRUE(parsed.options) << name << ": " << parsed.error;
    EXPECT_EQ(parsed.options->ads, mode) << name;
  }
  EXPECT_EQ(app::ParseCommandLine(std::vector<std::string>{}).options->ads, sim::AdsMode::Fill);
  // Matching is case-sensitive: "fill" parses, "Fill" does not.
  for (const char* bad : {"Fill", "", "none"}) {
    const app::CommandLineResult parsed =
        app::ParseCommandLine(std::vector<std::string>{"--ads", bad});
    EXPECT_FALSE(parsed.options) << bad;
    EXPECT_NE(parsed.error.find("fill|nofill"), std::string::npos) << parsed.error;
  }
  EXPECT_NE(app::Usage("puzzle").find("--ads MODE"), std::string::npos);
}

TEST(AdsOption, BadModeIsAUsageError) {
  const RunResult run = RunHeadless({"--ads", "sometimes", "--frames", "1"});
  // The exit code means something only if the process ended by itself and not by a signal.
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.Contains("--ads wants one of"));
}

class AdsRun : public ::testing::TestWithParam<std::string> {};

TEST_P(AdsRun, ShortHeadlessRunExitsCleanly) {
  const std::string mode = GetParam();
  // One directory per mode keeps the runs from overwriting each other's dump.
  const auto dir = OutputDir("AdsRun_" + std::to_string(std::hash<std::string>{}(mode)));
  const auto dump = dir / "dump.json";
  const RunResult run = RunHeadless(
      {"--ads", mode, "--frames", "20", "--size", "320x180", "--dump", "20:" + dump.string()});
  ASSERT_TRUE(run.exited) << "crashed with signal " << run.signal << "\n" << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json statics = ReadJson(dump)["statics"];
  if (mode == "off") {
    EXPECT_FALSE(statics.contains("AndroidSim"));
    EXPECT_TRUE(run.Contains("no Java bridge"));
  } else {
    // Fatal, because statics is const and indexing a const JSON object with an absent key is
    // undefined.
    ASSERT_TRUE(statics.contains("AndroidSim")) << statics.dump();
    EXPECT_EQ(statics["AndroidSim"]["mode"], mode);
    // Twenty frames give about 0.333 s. The tolerance is smaller than one frame of 0.0167 s, so a
    // clock one frame off fails.
    EXPECT_NEAR(statics["AndroidSim"]["clock"].get<double>(), 20 * 0.0166667, 0.01)
        << "the frame clock";
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, AdsRun,
                         ::testing::Values("fill", "nofill", "fail-init", "slow", "close-early",
                                           "offline", "off"),
                         [](const auto& info) {
                           // GoogleTest does not accept hyphens in parameter names, so "fail-init"
                           // becomes "failinit".
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace app_test
