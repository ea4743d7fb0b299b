#include "tools/picture_gen/raster.h"

#include "tools/picture_gen/noise.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace picgen {

std::vector<std::uint8_t> Render(const Picture& picture) {
  const int w = picture.width;
  const int h = picture.height;
  const int s = std::max(1, picture.samples);
  const float inv = 1.0f / static_cast<float>(h);
  std::vector<std::uint8_t> out(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      vec3 sum(0.0f);
      for (int sy = 0; sy < s; ++sy) {
        for (int sx = 0; sx < s; ++sx) {
          const float fx = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / s) * inv;
          const float fy =
              1.0f - (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / s) * inv;
          sum += picture.shade(vec2(fx, fy));
        }
      }
      vec3 c = sum / static_cast<float>(s * s);
      // A little dither keeps the wide sky gradients free of banding.
      const float dither = (Hash(glm::ivec2(x, y), 977) - 0.5f) / 255.0f;
      for (int k = 0; k < 3; ++k) {
        const float v = std::clamp(c[k] + dither, 0.0f, 1.0f);
        out[(static_cast<size_t>(y) * w + x) * 3 + k] =
            static_cast<std::uint8_t>(std::lround(v * 255.0f));
      }
    }
  }
  return out;
}

bool WritePng(const std::string& path, int width, int height, int channels,
              const std::vector<std::uint8_t>& pixels) {
  return stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels) !=
         0;
}

}  // namespace picgen
