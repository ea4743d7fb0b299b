// Checks the pictures the build generated into the staged assets: complete catalogue, board
// friendly sizes, and detail in every part of every picture (a flat region makes pieces that
// cannot be placed).
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Loaded {
  int width = 0;
  int height = 0;
  stbi_uc* pixels = nullptr;
  explicit Loaded(const std::string& path) {
    int channels = 0;
    pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
  }
  ~Loaded() { stbi_image_free(pixels); }
  Loaded(const Loaded&) = delete;
  Loaded& operator=(const Loaded&) = delete;
};

// Standard deviation of luminance over one block of a 4 x 4 grid.
double BlockDetail(const Loaded& image, int bx, int by) {
  double sum = 0.0, squares = 0.0;
  int count = 0;
  for (int y = by * image.height / 4; y < (by + 1) * image.height / 4; ++y) {
    for (int x = bx * image.width / 4; x < (bx + 1) * image.width / 4; ++x) {
      const stbi_uc* p = image.pixels + (static_cast<size_t>(y) * image.width + x) * 3;
      const double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
      sum += l;
      squares += l * l;
      ++count;
    }
  }
  const double mean = sum / count;
  return std::sqrt(std::max(0.0, squares / count - mean * mean));
}

TEST(GeneratedPictures, EveryCategoryHasNineDetailedBoardSizedPictures) {
  for (const char* category : {"landscapes", "patterns", "space"}) {
    for (int n = 1; n <= 9; ++n) {
      const std::string path = std::string(PUZZLE_ASSETS_DIR) + "/Pictures/" + category + "/0" +
                               std::to_string(n) + ".png";
      const Loaded image(path);
      ASSERT_NE(image.pixels, nullptr) << path;
      EXPECT_GE(image.width, 240) << path;
      EXPECT_LE(image.width, 340) << path;
      EXPECT_GE(image.height, 240) << path;
      EXPECT_LE(image.height, 340) << path;
      for (int by = 0; by < 4; ++by) {
        for (int bx = 0; bx < 4; ++bx) {
          EXPECT_GT(BlockDetail(image, bx, by), 8.0) << path << " block " << bx << ", " << by;
        }
      }
    }
  }
}

TEST(GeneratedPictures, NoticeAndMasksAreStaged) {
  const Loaded notice(std::string(PUZZLE_ASSETS_DIR) + "/UI/notice.png");
  ASSERT_NE(notice.pixels, nullptr);
  EXPECT_EQ(notice.width, 1280);
  EXPECT_EQ(notice.height, 720);
  for (int index = 0; index <= 6; ++index) {
    const Loaded mask(std::string(PUZZLE_ASSETS_DIR) + "/Masks/joint_" + std::to_string(index) +
                      ".png");
    ASSERT_NE(mask.pixels, nullptr) << "joint_" << index;
    EXPECT_EQ(mask.width, 256);
    EXPECT_EQ(mask.height, 256);
  }
}

}  // namespace
