#include "apps/desktop/png_writer.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

namespace app {
namespace {

TEST(PngWriter, WritesTheTopRowFirst) {
  // 2x2, bottom row red, top row blue, as GL reads the screen.
  const std::vector<uint8_t> bottomUp = {255, 0, 0,   255, 255, 0, 0,   255,
                                         0,   0, 255, 255, 0,   0, 255, 255};
  const auto path =
      (std::filesystem::temp_directory_path() / "puzzle_png_writer_test.png").string();
  ASSERT_EQ(WritePngBottomUp(path, 2, 2, bottomUp), "");
  int w = 0, h = 0, n = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(pixels[2], 255) << "first row in the file is the top (blue) row";
  EXPECT_EQ(pixels[8], 255) << "second row is red";
  stbi_image_free(pixels);
  std::filesystem::remove(path);
}

TEST(PngWriter, ReportsErrorsInsteadOfWriting) {
  EXPECT_NE(WritePngBottomUp("/tmp/x.png", 2, 2, std::vector<uint8_t>(3)), "");
  EXPECT_NE(WritePngBottomUp("/nonexistent/dir/x.png", 1, 1, std::vector<uint8_t>(4, 0)), "");
  // A full disk: the file opens, the write fails.
  EXPECT_NE(WritePngBottomUp("/dev/full", 1, 1, std::vector<uint8_t>(4, 0)), "");
}

}  // namespace
}  // namespace app
