// Runs of the demo scene: repeatable frames, idle frames left undrawn, outputs that fail.
#include <fstream>

#include <gtest/gtest.h>

#include "tests/e2e/app/e2e_helpers.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

// A hover and a click on the demo's button, which spins the picture.
fs::path WriteClickScript(const fs::path& dir) {
  // Each line starts with a frame number. The press at frame 4 and the release at frame 6 hit the
  // same point, so together they make one click.
  const fs::path script = dir / "click.txt";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before a run is started on it.
  std::ofstream(script) << "# the demo button is centred at (470, 280) on a 640x360 screen\n"
                           "2 move 470 280\n"
                           "4 down 470 280\n"
                           "6 up 470 280\n";
  return script;
}

TEST(PuzzleRun, SameSeedDtSizeAndInputGiveTheSameFrames) {
  const fs::path dir = OutputDir("Determinism");
  const fs::path script = WriteClickScript(dir);
  // The tag goes into the output names alone, so both runs get identical settings and input and
  // the second does not overwrite the first's files.
  auto run = [&](const std::string& tag) {
    return RunHeadless({"--scene", "demo", "--size", "640x360", "--seed", "7", "--frames", "16",
                        "--input", script.string(), "--screenshot",
                        "12:" + (dir / (tag + ".png")).string(), "--dump",
                        "16:" + (dir / (tag + ".json")).string()});
  };
  const RunResult first = run("a");
  const RunResult second = run("b");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_EQ(second.exitCode, 0) << second.output;

  const std::string pngA = ReadFile(dir / "a.png");
  // Two empty reads would compare equal, so the first must hold data before the comparison means
  // anything.
  ASSERT_FALSE(pngA.empty());
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both PNGs' raw bytes on a mismatch.
  EXPECT_TRUE(pngA == ReadFile(dir / "b.png")) << "screenshots differ";
  const nlohmann::json dumpA = ReadJson(dir / "a.json");
  EXPECT_EQ(dumpA, ReadJson(dir / "b.json"));

  // The click reached the button and the spin ran on game time.
  EXPECT_EQ(dumpA["frame"], 16);
  // 16 frames of 0.0166667 s make 0.2666672 s; the tolerance absorbs the rounding of the step and
  // of the summed time.
  EXPECT_NEAR(dumpA["time"].get<double>(), 16 * 0.0166667, 1e-4);
  const nlohmann::json* spin = FindComponent(dumpA, "Spinning Picture", "DemoSpin");
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ((*spin)["fields"]["spins"], 1);
}

TEST(PuzzleRun, IdleFramesAreNotRedrawn) {
  const fs::path dir = OutputDir("IdleFrames");
  const RunResult run = RunHeadless({"--scene", "demo", "--size", "320x180", "--frames", "30",
                                     "--dump", "30:" + (dir / "dump.json").string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json dump = ReadJson(dir / "dump.json");
  // The dump is const, and operator[] on a const JSON object requires the key to exist, so its
  // presence is asserted first.
  ASSERT_TRUE(dump.contains("render")) << dump.dump();
  const int64_t drawn = dump["render"]["framesDrawn"].get<int64_t>();
  EXPECT_GE(drawn, 1);
  // A bound and not an exact count: a few of the 30 frames may be drawn while the scene comes up,
  // but not one for every frame.
  EXPECT_LE(drawn, 3) << "a still scene was redrawn every frame";
  EXPECT_GT(dump["render"]["textures"].get<int>(), 0);
  EXPECT_GT(dump["render"]["drawCalls"].get<int>(), 0);
}

TEST(PuzzleRun, DumpHasTheInspectorShape) {
  const fs::path dir = OutputDir("DumpShape");
  const RunResult run =
      RunHeadless({"--scene", "demo", "--size", "640x360", "--dpi", "0", "--frames", "3", "--dump",
                   "3:" + (dir / "dump.json").string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json dump = ReadJson(dir / "dump.json");
  // Whole-object equality: an extra or missing key under "screen" fails as well as a wrong value.
  EXPECT_EQ(dump["screen"], (nlohmann::json{{"width", 640}, {"height", 360}, {"dpi", 0}}));
  EXPECT_EQ(dump["timeScale"], 1);
  EXPECT_TRUE(dump["statics"].is_object());

  // Depth first in child order: a parent comes right before its first child.
  std::vector<std::string> paths;
  for (const nlohmann::json& object : dump["objects"]) {
    paths.push_back(object["path"]);
  }
  const auto canvas = std::find(paths.begin(), paths.end(), "Canvas");
  ASSERT_NE(canvas, paths.end());
  // More than 2 means at least three entries from Canvas on, so canvas + 1 and canvas + 2 can be
  // dereferenced.
  ASSERT_GT(paths.end() - canvas, 2);
  EXPECT_EQ(*(canvas + 1), "Canvas/Demo Root");
  EXPECT_EQ(*(canvas + 2), "Canvas/Demo Root/Title");

  const nlohmann::json* picture = FindObject(dump, "Spinning Picture");
  ASSERT_NE(picture, nullptr);
  // JSON numbers compare by value, so the integer -250 also matches a dumped -250.0.
  EXPECT_EQ((*picture)["worldPosition"], (nlohmann::json{-250, 0, 0}));
  EXPECT_EQ((*picture)["localScale"], (nlohmann::json{400, 400, 1}));

  const nlohmann::json* camera = FindComponent(dump, "Main Camera", "Camera");
  ASSERT_NE(camera, nullptr);
  // Half the 720 units of the layout's height, although the screen is only 360 pixels high.
  EXPECT_EQ((*camera)["orthographicSize"], 360);

  // The demo is laid out for 1280x720 and fitted to the screen: at 640x360 the 320x64 button
  // 300 reference pixels right of and 200 below the middle is half that size and distance.
  const nlohmann::json* fit = FindComponent(dump, "Canvas/Demo Root", "DemoFit");
  ASSERT_NE(fit, nullptr);
  EXPECT_EQ((*fit)["fields"]["scale"], 0.5);
  const nlohmann::json* rect = FindComponent(dump, "Canvas/Demo Root/Spin Button", "LayoutRect");
  ASSERT_NE(rect, nullptr);
  // The centre is (320 + 300 * 0.5, 180 + 200 * 0.5) = (470, 280), the point the click script aims
  // at. The rectangle starts half its 160x32 size to the left of and above that.
  EXPECT_EQ((*rect)["screenRect"], (nlohmann::json{470 - 80, 280 - 16, 160, 32}));
  // Float fields read as authored (0.96, not 0.9599999785423279).
  const nlohmann::json* image = FindComponent(dump, "Canvas/Demo Root/Spin Button", "Image");
  ASSERT_NE(image, nullptr);
  // Compared as text, since the point is how the numbers are printed; this also fixes the order of
  // the channels and the trailing 1.0.
  EXPECT_EQ((*image)["fields"]["color"].dump(), "[0.96,0.55,0.2,1.0]");
  const nlohmann::json* button = FindComponent(dump, "Canvas/Demo Root/Spin Button", "Button");
  ASSERT_NE(button, nullptr);
  // Parsed before comparing, so key order and spacing do not matter, while a second binding in the
  // array would fail.
  EXPECT_EQ((*button)["bindings"],
            (nlohmann::json::parse(R"([{"target": "Spinning Picture", "component": "DemoSpin",
                                        "operation": "Spin", "argument": null}])")));
}

TEST(PuzzleRun, QuitRequestedByTheGameEndsTheRun) {
  const fs::path dir = OutputDir("Quit");
  const fs::path script = dir / "back.txt";
  // Frame 3 lies between the two requested dumps, so the first is due before the quit and the
  // second after it.
  std::ofstream(script) << "3 key back\n";
  const fs::path late = dir / "late.json";
  const RunResult run = RunHeadless(
      {"--scene", "demo", "--size", "320x180", "--frames", "30", "--input", script.string(),
       "--dump", "2:" + (dir / "early.json").string(), "--dump", "20:" + late.string()});
  // A dump whose frame is never reached is reported in the output but leaves the exit code at 0,
  // unlike a write that fails.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Contains("Back key: quitting the demo")) << run.output;
  EXPECT_TRUE(fs::exists(dir / "early.json"));
  EXPECT_FALSE(fs::exists(late));
  EXPECT_TRUE(run.Contains("Inspector dump for frame 20 not written")) << run.output;
  EXPECT_TRUE(run.Contains("the run ended after frame 3")) << run.output;
}

TEST(PuzzleRun, AnOutputThatCannotBeWrittenFailsTheRun) {
  const RunResult run = RunHeadless({"--scene", "demo", "--size", "320x180", "--frames", "2",
                                     "--screenshot", "2:/nonexistent/dir/shot.png"});
  // Tells a reported failure from a crash: a run killed by a signal leaves exited false.
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(run.Contains("Screenshot after frame 2 failed")) << run.output;
}

}  // namespace
}  // namespace app_test
