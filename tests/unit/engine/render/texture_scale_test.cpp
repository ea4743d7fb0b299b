/*
 * Checks the two steps of shrinking an image: choosing a size that fits a given side, and
 * averaging the pixels down to it. The expected values are worked out by hand, and Row turns lists
 * of pixels into the flat RGBA bytes that the scaler takes and returns.
 */
#include "engine/render/texture_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <glm/gtc/type_precision.hpp>

namespace {

using engine::FitWithin;
using engine::ScaleDownByArea;

TEST(FitWithinTest, KeepsTheAspectAndNeverExceedsTheSide) {
  const struct {
    // The shorter side is rounded to the nearest pixel, so 1000 * 1280 / 3000 = 426.7 becomes 427,
    // but it stays at least 1: 9000 x 2 would otherwise end with no height. Sizes that already fit
    // are not enlarged.
    glm::ivec2 size;
    glm::ivec2 fitted;
  } cases[] = {
      {{2560, 1000}, {1280, 500}}, {{1000, 3000}, {427, 1280}}, {{1280, 1280}, {1280, 1280}},
      {{1281, 641}, {1280, 640}},  {{9000, 2}, {1280, 1}},      {{100, 60}, {100, 60}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitWithin(c.size, 1280), c.fitted) << c.size.x << "x" << c.size.y;
  }
}

std::vector<uint8_t> Row(std::initializer_list<glm::u8vec4> pixels) {
  std::vector<uint8_t> bytes;
  for (const glm::u8vec4& p : pixels) {
    bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
  }
  return bytes;
}

TEST(ScaleDownByAreaTest, EachPixelIsTheMeanOfTheAreaItCovers) {
  // 4 x 2 to 2 x 1: each new pixel averages a 2 x 2 block.
  const std::vector<uint8_t> blocks = Row({{0, 0, 0, 255},
                                           {200, 0, 0, 255},
                                           {10, 10, 10, 255},
                                           {10, 10, 10, 255},
                                           {100, 0, 0, 255},
                                           {100, 40, 0, 255},
                                           {10, 10, 10, 255},
                                           {50, 50, 50, 255}});
  // First block: red is (0 + 200 + 100 + 100) / 4 = 100 and green 40 / 4 = 10. Second block: (10 +
  // 10 + 10 + 50) / 4 = 20.
  EXPECT_EQ(ScaleDownByArea(blocks, {4, 2}, {2, 1}), Row({{100, 10, 0, 255}, {20, 20, 20, 255}}));
  // 3 to 2: the middle pixel is shared half and half.
  const std::vector<uint8_t> three = Row({{0, 0, 0, 255}, {90, 90, 90, 255}, {180, 180, 180, 255}});
  // Each new pixel covers 1.5 old ones: (0 + 90 / 2) / 1.5 = 30 and (90 / 2 + 180) / 1.5 = 150.
  EXPECT_EQ(ScaleDownByArea(three, {3, 1}, {2, 1}), Row({{30, 30, 30, 255}, {150, 150, 150, 255}}));
}

TEST(ScaleDownByAreaTest, TransparentPixelsDoNotTintTheirNeighbours) {
  const std::vector<uint8_t> edge = Row({{255, 0, 0, 0}, {0, 0, 255, 255}});
  // Colours count in proportion to their alpha, so the invisible red adds nothing and blue stays
  // 255. Alpha is a plain mean, 127.5 rounded to 128.
  EXPECT_EQ(ScaleDownByArea(edge, {2, 1}, {1, 1}), Row({{0, 0, 255, 128}}));
  const std::vector<uint8_t> clear = Row({{255, 0, 0, 0}, {0, 255, 0, 0}});
  // With a total alpha of 0 there is nothing to weight the colours by, and the result must be all
  // zeros.
  EXPECT_EQ(ScaleDownByArea(clear, {2, 1}, {1, 1}), Row({{0, 0, 0, 0}}));
}

}  // namespace
