#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/asset.h"

namespace engine {

// A short sound effect held whole in memory: 16-bit mono samples at a sample rate.
class Sound : public Asset {
 public:
  Sound(std::vector<int16_t> samples, int sampleRate, std::string name);

  const std::vector<int16_t>& Samples() const { return samples_; }
  int SampleRate() const { return sampleRate_; }
  double Seconds() const;

  // A RIFF/WAVE file of 16-bit PCM, one or two channels (two are mixed down). Null, with the
  // reason set, for anything else or a damaged file.
  static std::shared_ptr<Sound> FromWav(std::span<const uint8_t> bytes, std::string name,
                                        std::string& reason);

 private:
  std::vector<int16_t> samples_;
  int sampleRate_;
};

}  // namespace engine
