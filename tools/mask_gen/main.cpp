// Writes the jigsaw edge masks joint_0.png .. joint_N.png (index 0 straight, the rest knobs),
// which the board templates list, and the same masks in one atlas, joint_atlas.png (see
// AtlasPixels), which the piece shader draws from.
// Usage: mask_gen <output folder>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "tools/mask_gen/joint_shape.h"

#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: mask_gen <output folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (int index = 0; index < maskgen::JointCount(); ++index) {
    const auto path = (folder / ("joint_" + std::to_string(index) + ".png")).string();
    const auto mask = maskgen::JointPixels(index);
    if (stbi_write_png(path.c_str(), maskgen::kMaskSize, maskgen::kMaskSize, 4, mask.data(),
                       maskgen::kMaskSize * 4) == 0) {
      std::cerr << "mask_gen: cannot write " << path << "\n";
      return 1;
    }
  }
  const auto pixels = maskgen::AtlasPixels();
  if (pixels.empty()) {
    std::cerr << "mask_gen: " << maskgen::JointCount() << " masks do not fit the atlas's "
              << maskgen::kAtlasColumns * maskgen::kAtlasRows << " cells\n";
    return 1;
  }
  const auto path = (folder / "joint_atlas.png").string();
  if (stbi_write_png(path.c_str(), maskgen::kAtlasWidth, maskgen::kAtlasHeight, 4, pixels.data(),
                     maskgen::kAtlasWidth * 4) == 0) {
    std::cerr << "mask_gen: cannot write " << path << "\n";
    return 1;
  }
  return 0;
}
