#pragma once

#include <vector>

// Tiny additive synthesis for the game's sound effects: tones with a few harmonics under a
// soft envelope, summed into a mono buffer of floats (-1..1) at kSampleRate.
namespace soundgen {

inline constexpr int kSampleRate = 44100;

struct Tone {
  double start = 0;        // seconds into the buffer
  double length = 0.1;     // seconds, envelope included
  double frequency = 440;  // Hz at the start
  double glide = 1.0;      // frequency ratio reached at the end (1 = steady)
  double attack = 0.005;   // seconds of linear rise, so the onset does not click
  double decay = 0.08;     // seconds for the level to fall to 1/e after the attack
  double level = 0.5;
  // Relative levels of the 1st, 2nd, 3rd ... harmonics.
  std::vector<double> harmonics{1.0};
};

// Adds the tone into the buffer (grown as needed). The last 8 ms fade to silence.
void AddTone(std::vector<float>& buffer, const Tone& tone);
// Scales the buffer so that its largest magnitude is `peak`.
void Normalise(std::vector<float>& buffer, float peak);

}  // namespace soundgen
