#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A PNG file in memory from RGBA rows given top row first, as image files store them.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& topDownRgba);

// A baseline JPEG file in memory from RGBA rows given top row first (alpha is dropped).
std::vector<uint8_t> EncodeJpeg(int width, int height, const std::vector<uint8_t>& topDownRgba);

// Rewrites the size in a PNG's header, as a hostile file would; with `fixCrc` the header's
// checksum is recomputed, so that only the size is wrong.
void PatchPngSize(std::vector<uint8_t>& png, uint32_t width, uint32_t height, bool fixCrc = true);

// The offset of the first chunk of `type` ("IDAT") in a PNG, or 0 when there is none.
size_t FindPngChunk(const std::vector<uint8_t>& png, const char* type);
