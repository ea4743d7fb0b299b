/*
 * Runs the command line parser on lists of arguments and checks the result, which holds the
 * options or an error text. Tests of accepted input first assert that the options are there,
 * printing the parser's error if not, and then read them; the table of refused input wants no
 * options and a known fragment in the error. The last test holds the usage text against a list of
 * option names.
 */
#include "apps/desktop/command_line.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Takes the arguments without a program name: the first entry is already read as an option, so
// {"scene.json"} is refused as an unknown one.
CommandLineResult Parse(std::vector<std::string> args) {
  return ParseCommandLine(args);
}

TEST(CommandLine, DefaultsWithoutArguments) {
  const auto result = Parse({});
  ASSERT_TRUE(result.options) << result.error;
  const CommandLine& o = *result.options;
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.width, 1280);
  EXPECT_EQ(o.height, 720);
  EXPECT_FALSE(o.dpi);
  EXPECT_FALSE(o.frames);
  EXPECT_FALSE(o.dt);
  EXPECT_FALSE(o.seed);
  EXPECT_TRUE(o.scene.empty());
}

// Values come both as the next argument and after an equals sign, and --screenshot comes once in
// each form to show that repeats add up in the order given. "10:a.png" splits into frame 10 and
// path a.png. A screenshot at frame 30 is accepted with --frames 30, because it is not after the
// last frame.
TEST(CommandLine, ReadsEveryOptionInBothForms) {
  const auto result = Parse({"--headless", "--size",
                             "640x360",    "--dpi=0",
                             "--frames",   "30",
                             "--dt=0.02",  "--seed",
                             "42",         "--input",
                             "in.txt",     "--screenshot",
                             "10:a.png",   "--screenshot=30:b.png",
                             "--dump",     "30:d.json",
                             "--set",      "Canvas/Title.Text.text=Hi",
                             "--scene",    "demo",
                             "--log",      "run.log"});
  ASSERT_TRUE(result.options) << result.error;
  const CommandLine& o = *result.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.width, 640);
  EXPECT_EQ(o.height, 360);
  EXPECT_EQ(o.dpi, 0.0f);
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.dt, 0.02);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.inputPath, "in.txt");
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[0].frame, 10);
  EXPECT_EQ(o.screenshots[0].path, "a.png");
  EXPECT_EQ(o.screenshots[1].frame, 30);
  ASSERT_EQ(o.dumps.size(), 1u);
  EXPECT_EQ(o.dumps[0].path, "d.json");
  ASSERT_EQ(o.overrides.size(), 1u);
  EXPECT_EQ(o.overrides[0].objectPath, "Canvas/Title");
  EXPECT_EQ(o.scene, "demo");
  EXPECT_EQ(o.logPath, "run.log");
}

TEST(CommandLine, RefusesMalformedArguments) {
  // The error part is a fragment, so the wording around it may change without touching the table.
  // A number must be used up whole ("5x" fails), and "nan" has a row because common number parsers
  // accept it. With --frames 10 and a screenshot at 11, each option is well formed and the
  // combination is refused.
  const struct {
    std::vector<std::string> args;
    std::string errorPart;
  } cases[] = {
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      {{"scene.json"}, "unknown option 'scene.json'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames wants"},
      {{"--frames", "0"}, "--frames wants"},
      {{"--frames", "5x"}, "--frames wants"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--size", "1280"}, "--size wants"},
      {{"--size", "0x720"}, "--size wants"},
      {{"--size", "1280x-1"}, "--size wants"},
      {{"--dpi", "-3"}, "--dpi wants"},
      {{"--dt", "0"}, "--dt wants"},
      {{"--dt", "nan"}, "--dt wants"},
      {{"--seed", "-1"}, "--seed wants"},
      {{"--screenshot", "out.png"}, "--screenshot wants FRAME:PATH"},
      {{"--screenshot", "0:out.png"}, "--screenshot wants FRAME:PATH"},
      {{"--dump", "5:"}, "--dump wants FRAME:PATH"},
      {{"--set", "Title=3"}, "--set 'Title=3'"},
      {{"--frames", "10", "--screenshot", "11:late.png"}, "after the last frame"},
      {{"--control", "--input", "in.txt"}, "--control takes its input from standard input"},
      {{"--control=1"}, "--control takes no value"},
  };
  for (const auto& c : cases) {
    const auto result = Parse(c.args);
    EXPECT_FALSE(result.options) << c.args[0];
    EXPECT_NE(result.error.find(c.errorPart), std::string::npos)
        << "error '" << result.error << "' lacks '" << c.errorPart << "'";
  }
}

// A controlled run repeats like a replay: fixed frame time and seed unless given.
TEST(CommandLine, ControlFixesTheFrameTimeAndSeed) {
  const auto defaults = Parse({"--control"});
  ASSERT_TRUE(defaults.options) << defaults.error;
  EXPECT_TRUE(defaults.options->control);
  EXPECT_EQ(defaults.options->dt, 1.0 / 60.0);
  EXPECT_EQ(defaults.options->seed, 0u);
  // --dt stands before --control and --seed after it, so a given value must win on either side of
  // the switch.
  const auto given = Parse({"--dt", "0.05", "--control", "--seed", "9"});
  ASSERT_TRUE(given.options) << given.error;
  EXPECT_EQ(given.options->dt, 0.05);
  EXPECT_EQ(given.options->seed, 9u);
  EXPECT_FALSE(Parse({}).options->control);
}

TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = Usage("puzzle");
  for (const char* option :
       {"--headless", "--size", "--dpi", "--frames", "--dt", "--seed", "--input", "--control",
        "--screenshot", "--dump", "--set", "--scene", "--log"}) {
    // The list is written by hand, so a new option is checked only once its name is added above.
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace app
