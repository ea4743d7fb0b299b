#pragma once

#include <cstdint>
#include <vector>

// A PNG file in memory from RGBA rows given top row first, as image files store them.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& topDownRgba);
