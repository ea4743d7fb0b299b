#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// RGBA8 pixels, rows top-down as files store them.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// What Texture::Decode asks of a picture decoder; one implementation per decoder library, the
// build picks one (PUZZLE_SYSTEM_DECODERS). Each reads the declared size first and refuses an
// image with a side beyond `maxSide` (reason: SizeRefusal) before allocating its pixels; on any
// failure it returns false with `error` set to the reason.
bool DecodePng(std::span<const uint8_t> file, int maxSide, DecodedImage& image, std::string& error);
bool DecodeJpeg(std::span<const uint8_t> file, int maxSide, DecodedImage& image,
                std::string& error);

// The reason for a declared size that is refused, or empty when the size is fine.
std::string SizeRefusal(long long width, long long height, int maxSide);

}  // namespace engine
