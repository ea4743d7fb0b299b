// Checks the pictures the build generated into the staged assets: complete catalogue, sizes
// sharp on screen yet fit for the board, detail in every piece of the finest cut (a flat region
// makes pieces that cannot be placed), the download size, and dark pictures against the table.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/mask_gen/joint_shape.h"

namespace {

// Luminance spread (0..255) a piece of an 18 x 18 cut needs at the least.
constexpr double kMinPieceDetail = 3.0;
constexpr std::uintmax_t kPictureBudgetBytes = 2'700'000;

struct Loaded {
  int width = 0;
  int height = 0;
  stbi_uc* pixels = nullptr;
  // RGB, or RGBA with `channels` 4.
  explicit Loaded(const std::string& path, int channels = 3) {
    int stored = 0;
    pixels = stbi_load(path.c_str(), &width, &height, &stored, channels);
  }
  ~Loaded() { stbi_image_free(pixels); }
  Loaded(const Loaded&) = delete;
  Loaded& operator=(const Loaded&) = delete;
};

// Standard deviation of luminance over one cell of an n x n grid.
double CellDetail(const Loaded& image, int n, int cx, int cy) {
  double sum = 0.0, squares = 0.0;
  int count = 0;
  for (int y = cy * image.height / n; y < (cy + 1) * image.height / n; ++y) {
    for (int x = cx * image.width / n; x < (cx + 1) * image.width / n; ++x) {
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

// Mean luminance over one cell of an n x n grid.
double CellMean(const Loaded& image, int n, int cx, int cy) {
  double sum = 0.0;
  int count = 0;
  for (int y = cy * image.height / n; y < (cy + 1) * image.height / n; ++y) {
    for (int x = cx * image.width / n; x < (cx + 1) * image.width / n; ++x) {
      const stbi_uc* p = image.pixels + (static_cast<size_t>(y) * image.width + x) * 3;
      sum += 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
      ++count;
    }
  }
  return sum / count;
}

std::string PicturePath(const std::string& category, int n) {
  return std::string(PUZZLE_ASSETS_DIR) + "/Pictures/" + category + "/0" + std::to_string(n) +
         ".jpg";
}

// The rendition for the logic board, whose staging place is laid out for pictures of about
// 320 pixels.
std::string LogicPicturePath(const std::string& category, int n) {
  return std::string(PUZZLE_ASSETS_DIR) + "/Pictures/" + category + "/logic/0" + std::to_string(n) +
         ".jpg";
}

constexpr const char* kCategories[] = {"landscapes", "patterns", "space"};

// Sharp at 1080p, yet small enough for the board: its drawing target is 2 x 1.6 times the
// picture on a side and may be at most 4096 pixels.
TEST(GeneratedPictures, EveryCategoryHasNineSharpBoardSizedPicturesAndTheirLogicRenditions) {
  for (const char* category : kCategories) {
    for (int n = 1; n <= 9; ++n) {
      const std::string path = PicturePath(category, n);
      const Loaded image(path);
      ASSERT_NE(image.pixels, nullptr) << path;
      EXPECT_GE(std::max(image.width, image.height), 1024) << path;
      EXPECT_LE(image.width, 1280) << path;
      EXPECT_LE(image.height, 1280) << path;
      EXPECT_GE(std::min(image.width, image.height), 640) << path;
      const Loaded logic(LogicPicturePath(category, n));
      ASSERT_NE(logic.pixels, nullptr) << LogicPicturePath(category, n);
      EXPECT_EQ(std::max(logic.width, logic.height), 320) << LogicPicturePath(category, n);
      EXPECT_NEAR(static_cast<double>(logic.width) / logic.height,
                  static_cast<double>(image.width) / image.height, 0.01)
          << LogicPicturePath(category, n);
    }
  }
}

// Cut into the most pieces the game offers, 18 x 18, a player places pieces by what they
// show: a stretch of plain sky or fill three pieces wide and high would be nine pieces with
// nothing on them. (A single quiet piece among detailed neighbours is placed by its edges.)
TEST(GeneratedPictures, NoLargeFlatAreaInAnEighteenByEighteenCut) {
  constexpr int kPieces = 18;
  constexpr int kArea = 3;
  for (const char* category : kCategories) {
    for (int n = 1; n <= 9; ++n) {
      const std::string path = PicturePath(category, n);
      const Loaded image(path);
      ASSERT_NE(image.pixels, nullptr) << path;
      bool flat[kPieces][kPieces];
      for (int cy = 0; cy < kPieces; ++cy) {
        for (int cx = 0; cx < kPieces; ++cx) {
          flat[cy][cx] = CellDetail(image, kPieces, cx, cy) < kMinPieceDetail;
        }
      }
      for (int cy = 0; cy + kArea <= kPieces; ++cy) {
        for (int cx = 0; cx + kArea <= kPieces; ++cx) {
          bool all = true;
          for (int y = cy; y < cy + kArea; ++y) {
            for (int x = cx; x < cx + kArea; ++x) {
              all = all && flat[y][x];
            }
          }
          EXPECT_FALSE(all) << path << ": pieces " << cx << ".." << cx + kArea - 1 << ", " << cy
                            << ".." << cy + kArea - 1 << " show nothing";
        }
      }
      // And coarser: each sixteenth of the picture has real structure, not just grain.
      for (int by = 0; by < 4; ++by) {
        for (int bx = 0; bx < 4; ++bx) {
          EXPECT_GT(CellDetail(image, 4, bx, by), 8.0) << path << " block " << bx << ", " << by;
        }
      }
    }
  }
}

// The pictures travel with a browser build whose whole download should stay under 3 MB.
TEST(GeneratedPictures, AllPicturesTogetherStaySmall) {
  std::uintmax_t bytes =
      std::filesystem::file_size(std::string(PUZZLE_ASSETS_DIR) + "/UI/notice.jpg");
  for (const char* category : kCategories) {
    for (int n = 1; n <= 9; ++n) {
      bytes += std::filesystem::file_size(PicturePath(category, n));
      bytes += std::filesystem::file_size(LogicPicturePath(category, n));
    }
  }
  EXPECT_LT(bytes, kPictureBudgetBytes);
}

// Night Sky pieces lie on the felt table: even at its darkest edge the table must stand well
// apart from the dark pieces (the darkest quarter of an 18 x 18 cut), or they vanish into it.
TEST(GeneratedPictures, DarkPiecesStandApartFromTheTable) {
  std::ifstream file(std::string(PUZZLE_ASSETS_DIR) + "/Materials/BoardFelt.json");
  ASSERT_TRUE(file) << "BoardFelt material";
  const nlohmann::json felt = nlohmann::json::parse(file, nullptr, true, true);
  auto luminance = [](const nlohmann::json& c) {
    return 255.0 *
           (0.3 * c[0].get<double>() + 0.59 * c[1].get<double>() + 0.11 * c[2].get<double>());
  };
  const double table =
      std::min(luminance(felt["colors"]["_Edge"]), luminance(felt["colors"]["_Centre"]));
  constexpr int kPieces = 18;
  for (int n = 1; n <= 9; ++n) {
    const std::string path = PicturePath("space", n);
    const Loaded image(path);
    ASSERT_NE(image.pixels, nullptr) << path;
    std::vector<double> pieces;
    for (int cy = 0; cy < kPieces; ++cy) {
      for (int cx = 0; cx < kPieces; ++cx) {
        pieces.push_back(CellMean(image, kPieces, cx, cy));
      }
    }
    std::nth_element(pieces.begin(), pieces.begin() + pieces.size() / 4, pieces.end());
    EXPECT_GT(table - pieces[pieces.size() / 4], 35.0) << path;
  }
}

TEST(GeneratedPictures, NoticeAndMasksAreStaged) {
  const Loaded notice(std::string(PUZZLE_ASSETS_DIR) + "/UI/notice.jpg");
  ASSERT_NE(notice.pixels, nullptr);
  // Drawn pixel for pixel on a 1080p screen.
  EXPECT_EQ(notice.width, 1920);
  EXPECT_EQ(notice.height, 1080);
  // Every mask in its cell of the atlas, as the shapes draw it.
  const Loaded atlas(std::string(PUZZLE_ASSETS_DIR) + "/Masks/joint_atlas.png", 4);
  ASSERT_NE(atlas.pixels, nullptr);
  ASSERT_EQ(atlas.width, maskgen::kAtlasWidth);
  ASSERT_EQ(atlas.height, maskgen::kAtlasHeight);
  ASSERT_EQ(maskgen::kMaskSize, 256) << "the mask shader's half texel";
  for (int index = 0; index < maskgen::JointCount(); ++index) {
    const std::vector<unsigned char> mask = maskgen::JointPixels(index);
    const int left = (index % maskgen::kAtlasColumns) * maskgen::kMaskSize;
    const int top = atlas.height - (index / maskgen::kAtlasColumns + 1) * maskgen::kMaskSize;
    int differing = 0;
    for (int y = 0; y < maskgen::kMaskSize; ++y) {
      for (int x = 0; x < maskgen::kMaskSize; ++x) {
        const size_t at = (static_cast<size_t>(top + y) * atlas.width + left + x) * 4 + 3;
        differing +=
            atlas.pixels[at] != mask[(static_cast<size_t>(y) * maskgen::kMaskSize + x) * 4 + 3];
      }
    }
    EXPECT_EQ(differing, 0) << "mask " << index;
  }
}

}  // namespace
