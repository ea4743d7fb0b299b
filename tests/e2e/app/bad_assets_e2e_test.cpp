// Missing and broken content: a clear log line, no crash; the game runs on where it can.
#include <gtest/gtest.h>

#include "tests/e2e/app/e2e_helpers.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

// The first name matches no scene and the second climbs out of the scenes folder. Both must end in
// an ordinary exit with code 1; death by a signal would leave exited false and exitCode at -1.
TEST(PuzzleBadAssets, MissingOrRefusedSceneIsAClearFailure) {
  const struct {
    std::string scene;
    std::string message;
  } cases[] = {
      {"nosuch", "Scene 'nosuch' not found"},
      {"../../etc/passwd", "Scene '../../etc/passwd' refused"},
  };
  for (const auto& c : cases) {
    const RunResult run = RunHeadless({"--scene", c.scene, "--size", "320x180", "--frames", "2"});
    EXPECT_TRUE(run.exited) << "crashed with signal " << run.signal;
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(run.Contains(c.message)) << run.output;
  }
}

TEST(PuzzleBadAssets, MalformedSceneNamesTheFileAndFails) {
  Sandbox sandbox("MalformedScene");
  // The doubled comma breaks the JSON, and the array and the outer object are never closed. The
  // log has to name both the file and the scene.
  sandbox.WriteAsset("scenes/broken.json", "{\n  \"objects\": [\n    {\"name\": \"Camera\",,}\n");
  const RunResult run = RunHeadless(sandbox.Executable(),
                                    {"--scene", "broken", "--size", "320x180", "--frames", "2"});
  EXPECT_TRUE(run.exited) << "crashed with signal " << run.signal;
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(run.Contains("broken.json")) << run.output;
  EXPECT_TRUE(run.Contains("Scene 'broken' could not be loaded")) << run.output;
}

TEST(PuzzleBadAssets, BrokenPictureIsLoggedAndTheSceneStillRuns) {
  const std::string original = ReadFile(fs::path(PUZZLE_ASSETS_DIR) / "Pictures/landscapes/02.jpg");
  // Makes sure that cutting the picture at 120 bytes really removes something.
  ASSERT_GT(original.size(), 200u);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"NotAnImage", "this is not a picture"},
      {"Truncated", original.substr(0, 120)},
      {"Empty", ""},
  };
  for (const auto& c : cases) {
    Sandbox sandbox(std::string("BrokenPicture") + c.name);
    // Changes the sandbox only: WriteAsset unlinks the file first, so the real picture stays whole
    // and the next case mirrors it intact.
    sandbox.WriteAsset("Pictures/landscapes/02.jpg", c.bytes);
    const fs::path shot = sandbox.Root() / "shot.png";
    const RunResult run =
        RunHeadless(sandbox.Executable(), {"--scene", "demo", "--size", "320x180", "--frames", "3",
                                           "--screenshot", "3:" + shot.string()});
    EXPECT_TRUE(run.exited) << c.name << " crashed with signal " << run.signal;
    EXPECT_EQ(run.exitCode, 0) << c.name << "\n" << run.output;
    EXPECT_TRUE(run.Contains("Pictures/landscapes/02")) << c.name << "\n" << run.output;
    // ReadPng gives width 0 for a missing or unreadable file, so 320 shows that the third frame
    // was still drawn and written.
    EXPECT_EQ(ReadPng(shot).width, 320) << c.name << ": no screenshot";
  }
}

}  // namespace
}  // namespace app_test
