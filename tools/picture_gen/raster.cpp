/*
 * Turns a picture's colour function into 8-bit RGB rows and puts them on disk. Render samples the
 * shader once per pixel centre, then samples again on a finer grid where neighbours in that first
 * pass differ, and finally dithers and rounds to bytes. Its result is tightly packed with the top
 * row first, the layout the JPEG and PNG writers pass on to stb. A size change through
 * WithLongSide has to come before Render, since the writers take the dimensions from the same
 * Picture that shaped the buffer.
 */
#include "tools/picture_gen/raster.h"

#include "tools/picture_gen/noise.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace picgen {

namespace {

// Chosen by eye at 1080p: no visible ringing on sharp edges, and all pictures together stay
// small enough for a browser download.
constexpr int kJpegQuality = 58;

// Rows count downwards while p.y points up, hence the flip. Both axes are divided by the height,
// which keeps shapes undistorted and lets x run to width/height.
vec3 Sample(const Picture& picture, float x, float y, float inv) {
  return picture.shade(vec2(x * inv, 1.0f - y * inv));
}

}  // namespace

std::vector<std::uint8_t> Render(const Picture& picture) {
  const int w = picture.width;
  const int h = picture.height;
  const int s = std::max(1, picture.samples);
  const float inv = 1.0f / static_cast<float>(h);
  // One sample at every pixel centre first; pixels that differ from a neighbour (edges, fine
  // detail) are then supersampled, flat areas keep their single sample.
  std::vector<vec3> centre(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      centre[static_cast<size_t>(y) * w + x] =
          Sample(picture, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, inv);
    }
  }
  auto at = [&](int x, int y) {
    // Clamping makes a border pixel its own neighbour on the outer side, which adds no contrast.
    return centre[static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)];
  };
  // About 10 of 255 levels in the strongest channel.
  constexpr float kThreshold = 0.04f;
  std::vector<std::uint8_t> out(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      vec3 c = at(x, y);
      float contrast = 0.0f;
      for (const glm::ivec2 d :
           {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
        // Reads the first pass, never a refined pixel, so the result does not depend on the order
        // of the loop.
        const vec3 diff = glm::abs(at(x + d.x, y + d.y) - c);
        contrast = std::max(contrast, std::max(diff.r, std::max(diff.g, diff.b)));
      }
      if (s > 1 && contrast > kThreshold) {
        vec3 sum(0.0f);
        for (int sy = 0; sy < s; ++sy) {
          for (int sx = 0; sx < s; ++sx) {
            // Samples sit in the middle of their subcells: for s = 2 at offsets 0.25 and 0.75.
            // Their average replaces the centre sample.
            sum += Sample(picture, static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / s,
                          static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / s, inv);
          }
        }
        c = sum / static_cast<float>(s * s);
      }
      // A little dither keeps the wide sky gradients free of banding.
      const float dither = (Hash(glm::ivec2(x, y), 977) - 0.5f) / 255.0f;
      for (int k = 0; k < 3; ++k) {
        // Shaders may return values above 1; without the clamp they would not fit in a byte.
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

namespace picgen {

Picture WithLongSide(Picture picture, int longSide) {
  const int longest = std::max(picture.width, picture.height);
  // A size of zero or less is returned unchanged, which also avoids dividing by zero.
  if (longest == longSide || longest <= 0) {
    return picture;
  }
  // Adding half the divisor rounds to nearest, and the floor of 1 keeps a very thin side from
  // vanishing. The shader stays the same, with whatever aa it captured.
  picture.width = std::max(1, (picture.width * longSide + longest / 2) / longest);
  picture.height = std::max(1, (picture.height * longSide + longest / 2) / longest);
  return picture;
}

bool WriteJpeg(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
               int quality) {
  return stbi_write_jpg(path.c_str(), width, height, 3, rgb.data(), quality) != 0;
}

bool WritePicture(const std::string& path, const Picture& picture,
                  const std::vector<std::uint8_t>& rgb) {
  // The match is case-sensitive, and any other ending falls through to PNG.
  if (path.ends_with(".jpg")) {
    return WriteJpeg(path, picture.width, picture.height, rgb, kJpegQuality);
  }
  return WritePng(path, picture.width, picture.height, 3, rgb);
}

}  // namespace picgen
