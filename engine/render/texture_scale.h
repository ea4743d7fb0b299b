#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// The largest size of at most `maxSide` a side with the aspect of width x height (each side
// at least 1); the size itself when it already fits.
glm::ivec2 FitWithin(glm::ivec2 size, int maxSide);

// RGBA8 pixels (size.x * size.y * 4 bytes, either row order) scaled down to `to` by area
// averaging: each new pixel is the mean of the source area it covers, weighted by overlap.
// Colour is averaged weighted by alpha, so transparent pixels do not darken edges.
std::vector<uint8_t> ScaleDownByArea(std::span<const uint8_t> rgba, glm::ivec2 size, glm::ivec2 to);

}  // namespace engine
