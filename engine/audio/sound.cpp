/*
 * Turns the bytes of a WAV file into 16-bit mono samples. FromWav walks the chunks in file order,
 * remembers the format when it meets one and returns at the first data chunk, so the format has to
 * come first. The byte helpers do no bounds checks; the walk proves each range is inside the file
 * before it reads.
 */
#include "engine/audio/sound.h"

#include <cstring>
#include <optional>

namespace engine {
namespace {

// Effects are seconds long; anything larger is not a sound effect of ours.
constexpr uint32_t kMaxDataBytes = 16u * 1024 * 1024;

// Little-endian, whatever the host: bytes 44 AC 00 00 (hex) give 44100.
uint32_t ReadU32(std::span<const uint8_t> b, std::size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
         (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t ReadU16(std::span<const uint8_t> b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
bool TagIs(std::span<const uint8_t> b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

struct Format {
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
};

}  // namespace

Sound::Sound(std::vector<int16_t> samples, int sampleRate, std::string name)
    : Asset(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}

double Sound::Seconds() const {
  return sampleRate_ > 0 ? static_cast<double>(samples_.size()) / sampleRate_ : 0.0;
}

std::shared_ptr<Sound> Sound::FromWav(std::span<const uint8_t> bytes, std::string name,
                                      std::string& reason) {
  if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
    reason = "not a RIFF/WAVE file";
    return nullptr;
  }
  std::optional<Format> format;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = ReadU32(bytes, at + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within the file, so this subtraction cannot wrap, while body +
    // size could where size_t is 32 bits.
    if (size > bytes.size() - body) {
      reason = "a chunk runs past the end of the file (truncated?)";
      return nullptr;
    }
    if (TagIs(bytes, at, "fmt ")) {
      // The last field read below, the bit depth, ends at byte 16 of the chunk.
      if (size < 16) {
        reason = "format chunk too short";
        return nullptr;
      }
      const uint16_t encoding = ReadU16(bytes, body);
      format =
          Format{ReadU16(bytes, body + 2), ReadU32(bytes, body + 4), ReadU16(bytes, body + 14)};
      // Requiring at least one channel also keeps the divisions below from dividing by zero.
      if (encoding != 1 || format->bits != 16 || format->channels < 1 || format->channels > 2 ||
          format->rate < 8000 || format->rate > 192000) {
        reason = "only 16-bit PCM, mono or stereo, 8 to 192 kHz is read";
        return nullptr;
      }
    } else if (TagIs(bytes, at, "data")) {
      if (!format) {
        reason = "sample data before the format chunk";
        return nullptr;
      }
      if (size > kMaxDataBytes) {
        reason = "sample data too large (" + std::to_string(size) + " bytes)";
        return nullptr;
      }
      // Rounds down, dropping an incomplete last frame: 10 bytes of stereo make 2 frames.
      const std::size_t frames = size / (2u * format->channels);
      std::vector<int16_t> samples(frames);
      for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t frame = body + i * 2u * format->channels;
        // Wider than a sample, since 30000 + 30000 overflows 16 bits; the average fits again.
        int sum = 0;
        for (uint16_t c = 0; c < format->channels; ++c) {
          sum += static_cast<int16_t>(ReadU16(bytes, frame + 2u * c));
        }
        samples[i] = static_cast<int16_t>(sum / format->channels);
      }
      return std::make_shared<Sound>(std::move(samples), static_cast<int>(format->rate),
                                     std::move(name));
    }
    // A 5-byte chunk moves on by 6. If the final pad byte is missing, the position lands past the
    // end and the loop stops.
    at = body + size + (size & 1u);  // chunks are padded to an even length
  }
  reason = "no sample data";
  return nullptr;
}

}  // namespace engine
