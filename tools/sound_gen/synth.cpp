/*
 * Builds sounds by adding decaying sine tones into one shared buffer, then scales the result.
 * Tones may overlap because each is added to what is there, so the sum can pass 1 until it is
 * normalised, which belongs after the last tone.
 */
#include "tools/sound_gen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

void AddTone(std::vector<float>& buffer, const Tone& tone) {
  const auto first = static_cast<std::size_t>(tone.start * kSampleRate);
  const auto count = static_cast<std::size_t>(tone.length * kSampleRate);
  buffer.resize(std::max(buffer.size(), first + count), 0.0f);
  const double fade = 0.008;
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double progress = t / tone.length;
    const double frequency = tone.frequency * std::pow(tone.glide, progress);
    // Phase is accumulated because the frequency changes per sample: 520 Hz with glide 1.5 ends
    // near 780 Hz, without jumps in the wave.
    phase += 2.0 * std::numbers::pi * frequency / kSampleRate;
    double envelope = t < tone.attack ? t / tone.attack : std::exp(-(t - tone.attack) / tone.decay);
    const double left = tone.length - t;
    if (left < fade) {
      envelope *= left / fade;
    }
    double value = 0;
    for (std::size_t h = 0; h < tone.harmonics.size(); ++h) {
      value += tone.harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
    }
    buffer[first + i] += static_cast<float>(tone.level * envelope * value);
  }
}

void Normalise(std::vector<float>& buffer, float peak) {
  float largest = 0;
  for (float v : buffer) {
    largest = std::max(largest, std::abs(v));
  }
  // A silent or empty buffer would mean dividing by zero.
  if (largest <= 0) {
    return;
  }
  for (float& v : buffer) {
    v *= peak / largest;
  }
}

}  // namespace soundgen
