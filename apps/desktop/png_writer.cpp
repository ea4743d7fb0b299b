/*
 * Checks, flips, encodes and writes an image, in that order, so a wrong size or a failed encoding
 * returns before the file at the path is opened and truncated.
 */
#include "apps/desktop/png_writer.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include <stb/stb_image_write.h>

namespace app {

std::string WritePngBottomUp(const std::string& path, int width, int height,
                             std::span<const uint8_t> rgba) {
  // The factors are widened before multiplying so that a large image cannot overflow int. A 2x3
  // image must bring exactly 24 bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    return path + ": no pixels to write (" + std::to_string(width) + "x" + std::to_string(height) +
           ", " + std::to_string(rgba.size()) + " bytes)";
  }
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> topDown(rgba.size());
  for (int row = 0; row < height; ++row) {
    // With a height of 3, output row 0 is copied from source row 2 and output row 2 from source
    // row 0.
    const uint8_t* source = rgba.data() + static_cast<size_t>(height - 1 - row) * stride;
    std::copy(source, source + stride, topDown.begin() + static_cast<ptrdiff_t>(row * stride));
  }
  // Encoded in memory and written here, so that a write that fails (a full disk) is seen: the
  // encoder's own file writing does not check.
  std::string png;
  // Appends, so the encoder may deliver its output in several pieces.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, width, height, 4, topDown.data(),
                             static_cast<int>(stride)) == 0) {
    return path + ": cannot encode the PNG";
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(png.data(), static_cast<std::streamsize>(png.size()));
  file.close();
  if (!file) {
    return path + ": cannot write the file";
  }
  return {};
}

}  // namespace app
