// The executable's own handling of its command line, input script and --set overrides.
#include <fstream>

#include <gtest/gtest.h>

#include "tests/e2e/app/e2e_helpers.h"

namespace app_test {
namespace {

// Each row breaks one rule: an unknown option, a missing value, a value of the wrong form, or a
// dump at frame 9 of a run of 5. Exit code 2 sets these apart from the 1 of a scene that cannot be
// loaded.
TEST(PuzzleOptions, MalformedOptionsPrintUsageAndExit2) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      {{"--headless", "--frames"}, "--frames needs a value"},
      {{"--frames", "many"}, "--frames wants a whole number"},
      {{"--size", "1280by720"}, "--size wants WIDTHxHEIGHT"},
      {{"--screenshot", "out.png"}, "--screenshot wants FRAME:PATH"},
      {{"--set", "Title=1"}, "--set 'Title=1'"},
      {{"--frames", "5", "--dump", "9:late.json"}, "after the last frame"},
  };
  for (const auto& c : cases) {
    // Run directly, because RunHeadless would put --headless and --dt in front and the rows would
    // no longer be the whole command line.
    const RunResult run = RunProcess(PuzzleExecutable(), c.args);
    EXPECT_TRUE(run.exited) << c.args[0];
    EXPECT_EQ(run.exitCode, 2) << c.args[0];
    EXPECT_TRUE(run.Contains(c.message)) << run.output;
    EXPECT_TRUE(run.Contains("usage: puzzle [options]")) << run.output;
  }
}

TEST(PuzzleOptions, HelpPrintsUsageAndSucceeds) {
  const RunResult run = RunProcess(PuzzleExecutable(), {"--help"});
  // Usage that was asked for is a success, unlike the same text after a malformed option.
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.Contains("--screenshot FRAME:PATH")) << run.output;
}

TEST(PuzzleOptions, MalformedInputScriptNamesTheLineAndExits2) {
  const auto dir = OutputDir("MalformedInputScript");
  const auto script = dir / "taps.txt";
  // The first line is valid and the second holds the unknown event, so the ':2:' expected below
  // also shows that lines are counted from 1.
  std::ofstream(script) << "3 down 10 10\n4 tap 10 10\n";
  const RunResult run =
      RunHeadless({"--scene", "demo", "--frames", "5", "--input", script.string()});
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_TRUE(run.Contains(script.string() + ":2: unknown event 'tap'")) << run.output;
}

// Each row gets one step further than the one before: the object is missing, then the component,
// then the field, and last the value has the wrong type. These checks need the loaded scene, yet
// they exit with 2 like a malformed option.
TEST(PuzzleOptions, UnknownSetTargetsAreErrors) {
  const struct {
    std::string set;
    std::string message;
  } cases[] = {
      {"Canvas/Demo Root/Nothing.Text.text=x",
       "the scene has no object 'Canvas/Demo Root/Nothing'"},
      {"Canvas/Demo Root/Title.Image.color=[1,0,0,1]",
       "'Canvas/Demo Root/Title' has no Image component"},
      {"Canvas/Demo Root/Title.Text.colour=[1,0,0,1]", "Text has no editor field 'colour'"},
      {"Canvas/Demo Root/Title.Text.fontSize=big", "does not fit the field"},
  };
  for (const auto& c : cases) {
    const RunResult run =
        RunHeadless({"--scene", "demo", "--size", "320x180", "--frames", "2", "--set", c.set});
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 2) << c.set;
    EXPECT_TRUE(run.Contains(c.message)) << c.set << "\n" << run.output;
  }
}

TEST(PuzzleOptions, SetOverridesFieldsBeforeTheFirstFrame) {
  const auto dir = OutputDir("SetOverrides");
  // The only frame is also the one dumped, so an override applied later would not show. The
  // arguments reach the program without a shell, so the spaces in paths and values need no
  // quoting.
  const RunResult run = RunHeadless({"--scene", "demo", "--size", "320x180", "--frames", "1",
                                     "--dump", "1:" + (dir / "dump.json").string(), "--set",
                                     "Canvas/Demo Root/Title.Text.text=Hello there", "--set",
                                     "Canvas/Demo Root/Title.Text.fontSize=30", "--set",
                                     "Canvas/Demo Root/Subtitle.Text.text=2048", "--set",
                                     "Spinning Picture.DemoSpin.turnSeconds=2.5"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json dump = ReadJson(dir / "dump.json");
  const nlohmann::json* text = FindComponent(dump, "Canvas/Demo Root/Title", "Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ((*text)["fields"]["text"], "Hello there");
  // Checks the type too: a JSON number 30 does not equal the string "30", so the typed text must
  // have been converted for this field.
  EXPECT_EQ((*text)["fields"]["fontSize"], 30);
  const nlohmann::json* subtitle = FindComponent(dump, "Canvas/Demo Root/Subtitle", "Text");
  ASSERT_NE(subtitle, nullptr);
  EXPECT_EQ((*subtitle)["fields"]["text"], "2048") << "a text field takes a number as typed";
  const nlohmann::json* spin = FindComponent(dump, "Spinning Picture", "DemoSpin");
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ((*spin)["fields"]["turnSeconds"], 2.5);
}

// Siblings of one name are told apart by their rank ("Picture#2"), in --set as in the dump.
TEST(PuzzleOptions, SetReachesALaterSiblingOfTheSameName) {
  Sandbox sandbox("SetSuffixedPath");
  // No fields are given, so each copy starts with the component's own default turnSeconds.
  const std::string picture = R"({"name": "Picture", "components": [{"type": "DemoSpin"}]})";
  sandbox.WriteAsset("scenes/clones.json", R"({"objects": [{"name": "Pictures", "children": [)" +
                                               picture + "," + picture + "," + picture + "]}]}");
  const auto dir = OutputDir("SetSuffixedPath");
  const RunResult run =
      RunHeadless(sandbox.Executable(), {"--scene", "clones", "--size", "320x180", "--frames", "1",
                                         "--dump", "1:" + (dir / "dump.json").string(), "--set",
                                         "Pictures/Picture#2.DemoSpin.turnSeconds=4"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json dump = ReadJson(dir / "dump.json");
  // Only the second copy may change; its neighbours keep the default 0.8. The first sibling has no
  // suffix, so the ranks in paths begin at #2.
  const struct {
    std::string path;
    double turnSeconds;
  } expected[] = {
      {"Pictures/Picture", 0.8}, {"Pictures/Picture#2", 4}, {"Pictures/Picture#3", 0.8}};
  for (const auto& e : expected) {
    const nlohmann::json* spin = FindComponent(dump, e.path, "DemoSpin");
    ASSERT_NE(spin, nullptr) << e.path << "\n" << dump.dump();
    EXPECT_EQ((*spin)["fields"]["turnSeconds"], e.turnSeconds) << e.path;
  }
  // Three copies end at #3, so #4 must be an error and not fall back to another Picture.
  const RunResult missing =
      RunHeadless(sandbox.Executable(), {"--scene", "clones", "--size", "320x180", "--frames", "1",
                                         "--set", "Pictures/Picture#4.DemoSpin.turnSeconds=4"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_TRUE(missing.Contains("the scene has no object 'Pictures/Picture#4'")) << missing.output;
}

TEST(PuzzleOptions, LogGoesToTheFileToo) {
  const auto dir = OutputDir("LogFile");
  const auto log = dir / "run.log";
  const RunResult run =
      RunHeadless({"--scene", "demo", "--size", "320x180", "--frames", "2", "--log", log.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // ReadFile returns empty text for a missing file, so a log that was never written fails here as
  // well.
  EXPECT_NE(ReadFile(log).find("Scene 'demo' started"), std::string::npos);

  // OutputDir makes only the test's own folder, so the log's parent folders do not exist. A log
  // that cannot be written must stop the run with code 2 instead of being dropped quietly.
  const RunResult refused = RunHeadless(
      {"--scene", "demo", "--frames", "2", "--log", (dir / "no/such/dir/run.log").string()});
  EXPECT_EQ(refused.exitCode, 2) << refused.output;
}

}  // namespace
}  // namespace app_test
