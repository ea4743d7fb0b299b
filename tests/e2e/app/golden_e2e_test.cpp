// The whole picture path (textured and blended quads, text, images) against a stored screenshot.
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "apps/desktop/png_writer.h"
#include "tests/e2e/app/e2e_helpers.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

// A 64x64 checker with a gradient: edges and smooth ramps show sampling errors.
std::vector<uint8_t> CheckerPixels() {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Squares are 8 pixels wide. Pixel (0, 0) sums to 0 and is dark; (8, 0) sums to 1 and is
      // light, with red 4 * 8 = 32. Red peaks at 4 * 63 = 252 and blue at 120 + 63 = 183, so both
      // ramps fit a byte.
      const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
      rgba.push_back(static_cast<uint8_t>(dark ? 40 : 4 * x));
      rgba.push_back(static_cast<uint8_t>(dark ? 60 : 230));
      rgba.push_back(static_cast<uint8_t>(dark ? 120 + y : 90));
      rgba.push_back(255);
    }
  }
  return rgba;
}

// Glass lies at z -1, between the camera at -10 and the checker at 0, and partly covers it, so the
// shot shows blending over a texture. The same square checker is also drawn as an Image with
// preserveAspect inside a frame of 120 by 90, where stretching would show.
constexpr const char* kScene = R"({
  "objects": [
    {"name": "Camera", "position": [0, 0, -10], "components": [
      {"type": "Camera", "fields": {"orthographicSize": 90, "clearColor": [0.2, 0.25, 0.35, 1],
                                    "isMain": true}}]},
    {"name": "Checker", "position": [-80, 0, 0], "scale": [100, 100, 1], "components": [
      {"type": "QuadRenderer", "fields": {"material": "fixtures/checker"}}]},
    {"name": "Glass", "position": [-40, -20, -1], "scale": [60, 60, 1], "components": [
      {"type": "QuadRenderer", "fields": {"material": "fixtures/glass"}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Title", "components": [
        {"type": "LayoutRect", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1],
          "pivot": [0.5, 1], "anchoredPosition": [0, -6], "sizeDelta": [0, 30]}},
        {"type": "Text", "fields": {"text": "Golden 42", "fontSize": 22, "alignment": 1,
                                    "color": [1, 1, 1, 1]}}]},
      {"name": "Framed", "components": [
        {"type": "LayoutRect", "fields": {"anchoredPosition": [80, -10], "sizeDelta": [120, 90]}},
        {"type": "Image", "fields": {"color": [0.9, 0.9, 0.95, 1]}}], "children": [
        {"name": "Picture", "components": [
          {"type": "LayoutRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                            "sizeDelta": [-10, -10]}},
          {"type": "Image", "fields": {"picture": "fixtures/checker", "preserveAspect": true}}]}]}
    ]}
  ]
})";

// The two measures complement each other: the mean reacts to a faint change across the whole
// picture, the share to a small element that moved, which the mean would dilute.
struct Difference {
  double meanAbs = 0;   // over every channel of every pixel
  double farShare = 0;  // share of pixels with a channel more than 16 off
};

// Both images must have the same size, because b is read at a's offsets, and a must not be empty,
// because its size is the divisor. The test asserts both widths and heights before calling this.
Difference Compare(const Image& a, const Image& b) {
  Difference d;
  size_t far = 0;
  double sum = 0;
  for (size_t p = 0; p < a.rgba.size(); p += 4) {
    int worst = 0;
    for (size_t c = 0; c < 4; ++c) {
      const int delta = std::abs(int(a.rgba[p + c]) - int(b.rgba[p + c]));
      sum += delta;
      worst = std::max(worst, delta);
    }
    // A pixel counts once, by its worst channel: differences of 3, 20, 0 and 0 add 23 to the sum
    // and one far pixel. A difference of exactly 16 does not count.
    far += worst > 16 ? 1 : 0;
  }
  d.meanAbs = sum / static_cast<double>(a.rgba.size());
  d.farShare = static_cast<double>(far) / static_cast<double>(a.rgba.size() / 4);
  return d;
}

// The scene, its materials and its texture are written here, so changes to the game's own pictures
// do not alter the shot. The shaders still come from the mirrored assets.
TEST(PuzzleGolden, FixtureSceneMatchesTheStoredScreenshot) {
  Sandbox sandbox("Golden");
  sandbox.WriteAsset("scenes/golden.json", kScene);
  sandbox.WriteAsset("fixtures/checker.json", R"({"shader": "shaders/unlit",
    "textures": {"_MainTex": {"texture": "fixtures/checker"}}})");
  sandbox.WriteAsset("fixtures/glass.json", R"({"shader": "shaders/unlit_color",
    "transparent": true, "colors": {"_Color": [1, 0.8, 0.2, 0.5]}})");
  // Going through WriteAsset first unlinks whatever the mirror put at this path, so the PNG writer
  // below cannot write through a hard link into the real assets.
  sandbox.WriteAsset("fixtures/checker.png", "");
  ASSERT_EQ(app::WritePngBottomUp((sandbox.Root() / "assets/fixtures/checker.png").string(), 64, 64,
                                  CheckerPixels()),
            "");

  const fs::path shot = OutputDir("Golden") / "golden.png";  // kept for a look after a failure
  const RunResult run =
      RunHeadless(sandbox.Executable(), {"--scene", "golden", "--size", "320x180", "--frames", "2",
                                         "--screenshot", "2:" + shot.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Image actual = ReadPng(shot);
  ASSERT_EQ(actual.width, 320);
  ASSERT_EQ(actual.height, 180);

  const fs::path golden = fs::path(PUZZLE_APP_TEST_DIR) / "golden/fixture_320x180.png";
  // Reached only once the new shot has the right size, so a failed run cannot replace the golden.
  // The skip leaves the test here, as comparing the file with its own copy would prove nothing.
  if (std::getenv("PUZZLE_UPDATE_GOLDEN") != nullptr) {
    fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "golden screenshot rewritten: " << golden;
  }
  const Image expected = ReadPng(golden);
  // An unreadable golden has width 0 and stops here with a hint, before Compare would index into
  // it.
  ASSERT_EQ(expected.width, 320) << "missing golden " << golden
                                 << " (run with PUZZLE_UPDATE_GOLDEN=1 and look at it)";
  ASSERT_EQ(expected.height, 180);
  const Difference d = Compare(actual, expected);
  // Room for rounding differences between Mesa versions, not for a shifted or missing element.
  const std::string hint = "compare " + shot.string() + " with " + golden.string() +
                           "; if the change is intended, rerun with PUZZLE_UPDATE_GOLDEN=1";
  EXPECT_LT(d.meanAbs, 1.0) << hint;
  // Of the 320 * 180 = 57,600 pixels, fewer than 288 may be more than 16 off.
  EXPECT_LT(d.farShare, 0.005) << hint;
}

}  // namespace
}  // namespace app_test
