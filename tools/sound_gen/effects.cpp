#include "tools/sound_gen/effects.h"

#include <cmath>

#include "tools/sound_gen/synth.h"

namespace soundgen {
namespace {

// Effects stay well below full scale: several may sound at once and the mixer adds them.
constexpr float kEffectPeak = 0.5f;
constexpr float kFanfarePeak = 0.6f;

// Equal-tempered pitch of a MIDI note number.
double Note(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<float> PickUp() {
  std::vector<float> b;
  // A short rising blip: the piece leaves the table.
  AddTone(b, {.length = 0.09,
              .frequency = 520,
              .glide = 1.5,
              .attack = 0.004,
              .decay = 0.04,
              .harmonics = {1.0, 0.25, 0.08}});
  return b;
}

std::vector<float> Drop() {
  std::vector<float> b;
  // A soft low knock, falling a little.
  AddTone(b, {.length = 0.12,
              .frequency = 260,
              .glide = 0.8,
              .attack = 0.003,
              .decay = 0.035,
              .harmonics = {1.0, 0.4, 0.15}});
  return b;
}

std::vector<float> Snap() {
  std::vector<float> b;
  // A bright pluck on a fifth: the piece is home.
  AddTone(b, {.length = 0.22,
              .frequency = Note(84),
              .attack = 0.002,
              .decay = 0.06,
              .level = 0.5,
              .harmonics = {1.0, 0.3, 0.12}});
  AddTone(b, {.length = 0.2,
              .frequency = Note(91),
              .attack = 0.002,
              .decay = 0.05,
              .level = 0.3,
              .harmonics = {1.0, 0.2}});
  return b;
}

std::vector<float> Join() {
  std::vector<float> b;
  // Two quick rising notes (a major third): two pieces became one.
  AddTone(b, {.length = 0.12,
              .frequency = Note(76),
              .attack = 0.003,
              .decay = 0.05,
              .harmonics = {1.0, 0.3, 0.1}});
  AddTone(b, {.start = 0.07,
              .length = 0.16,
              .frequency = Note(80),
              .attack = 0.003,
              .decay = 0.06,
              .harmonics = {1.0, 0.3, 0.1}});
  return b;
}

std::vector<float> Tap() {
  std::vector<float> b;
  AddTone(b, {.length = 0.05,
              .frequency = 1200,
              .glide = 0.9,
              .attack = 0.002,
              .decay = 0.012,
              .harmonics = {1.0, 0.2}});
  return b;
}

std::vector<float> Fanfare() {
  std::vector<float> b;
  // C major arpeggio, C5 E5 G5 C6, then the chord rings out.
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    AddTone(b, {.start = 0.12 * i,
                .length = last ? 0.9 : 0.8 - 0.12 * i,
                .frequency = Note(notes[i]),
                .attack = 0.006,
                .decay = last ? 0.35 : 0.25,
                .level = 0.4,
                .harmonics = {1.0, 0.35, 0.15, 0.06}});
  }
  AddTone(b, {.start = 0.36,
              .length = 0.9,
              .frequency = Note(60),
              .attack = 0.01,
              .decay = 0.4,
              .level = 0.25,
              .harmonics = {1.0, 0.3}});
  return b;
}

std::vector<float> Normalised(std::vector<float> samples, float peak) {
  Normalise(samples, peak);
  return samples;
}

}  // namespace

std::vector<Effect> AllEffects() {
  return {{"pick_up", Normalised(PickUp(), kEffectPeak)},
          {"drop", Normalised(Drop(), kEffectPeak)},
          {"snap", Normalised(Snap(), kEffectPeak)},
          {"join", Normalised(Join(), kEffectPeak)},
          {"tap", Normalised(Tap(), kEffectPeak * 0.8f)},
          {"fanfare", Normalised(Fanfare(), kFanfarePeak)}};
}

}  // namespace soundgen
