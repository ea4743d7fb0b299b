#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace picgen {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// A picture is a colour function over p = (x, y) with y up, y in [0, 1] and x in [0, width/height].
using Shader = std::function<vec3(vec2)>;

// Every picture is rendered with this many pixels on its longer side: sharp on a 1080p board
// and within the board's drawing target (twice the picture's board size on a side).
inline constexpr int kLongSide = 1024;

// A recipe's shape (width:height) at kLongSide pixels on the longer side.
constexpr int SizedWidth(int width, int height) {
  return width >= height ? kLongSide : (width * kLongSide + height / 2) / height;
}
constexpr int SizedHeight(int width, int height) {
  return height >= width ? kLongSide : (height * kLongSide + width / 2) / width;
}

struct Picture {
  std::string file;  // e.g. "01.jpg"
  int width;
  int height;
  int samples;  // supersampling per axis
  Shader shade;
};

// The same picture rendered with `longSide` pixels on its longer side.
Picture WithLongSide(Picture picture, int longSide);

// One pixel of the picture in p units, the width of an antialiased edge.
inline float PixelSize(const Picture& picture) {
  return 1.0f / static_cast<float>(picture.height);
}

std::vector<std::uint8_t> Render(const Picture& picture);
bool WritePng(const std::string& path, int width, int height, int channels,
              const std::vector<std::uint8_t>& pixels);
// JPEG keeps the detailed puzzle pictures small to download; quality 1..100.
bool WriteJpeg(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
               int quality);
// Writes the picture in the format its file name ends with (.png or .jpg).
bool WritePicture(const std::string& path, const Picture& picture,
                  const std::vector<std::uint8_t>& rgb);

}  // namespace picgen
