#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

// A RIFF/WAVE file of 16-bit mono PCM; samples are clamped to -1..1.
std::vector<uint8_t> WavBytes(const std::vector<float>& samples, int sampleRate);

}  // namespace soundgen
