#include "apps/desktop/png_writer.h"

#include <algorithm>
#include <vector>

#include <stb/stb_image_write.h>

namespace app {

std::string WritePngBottomUp(const std::string& path, int width, int height,
                             std::span<const uint8_t> rgba) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    return path + ": no pixels to write (" + std::to_string(width) + "x" + std::to_string(height) +
           ", " + std::to_string(rgba.size()) + " bytes)";
  }
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> topDown(rgba.size());
  for (int row = 0; row < height; ++row) {
    const uint8_t* source = rgba.data() + static_cast<size_t>(height - 1 - row) * stride;
    std::copy(source, source + stride, topDown.begin() + static_cast<ptrdiff_t>(row * stride));
  }
  if (stbi_write_png(path.c_str(), width, height, 4, topDown.data(), static_cast<int>(stride)) ==
      0) {
    return path + ": cannot write the PNG";
  }
  return {};
}

}  // namespace app
