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

struct Picture {
  std::string file;  // e.g. "01.png"
  int width;
  int height;
  int samples;  // supersampling per axis
  Shader shade;
};

// One pixel of the picture in p units, the width of an antialiased edge.
inline float PixelSize(const Picture& picture) {
  return 1.0f / static_cast<float>(picture.height);
}

std::vector<std::uint8_t> Render(const Picture& picture);
bool WritePng(const std::string& path, int width, int height, int channels,
              const std::vector<std::uint8_t>& pixels);

}  // namespace picgen
