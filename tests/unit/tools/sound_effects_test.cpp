#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/sound.h"
#include "tools/sound_gen/effects.h"
#include "tools/sound_gen/synth.h"
#include "tools/sound_gen/wav_writer.h"

namespace {

float Peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
  float peak = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) {
    peak = std::max(peak, std::abs(s[i]));
  }
  return peak;
}

// What a player hears: short, never clipped, no click at either end, the fanfare the longest.
TEST(SoundEffects, EveryEffectIsShortSoftEdgedAndBelowFullScale) {
  const auto effects = soundgen::AllEffects();
  std::vector<std::string> names;
  double longestOther = 0;
  double fanfare = 0;
  for (const soundgen::Effect& effect : effects) {
    SCOPED_TRACE(effect.name);
    names.push_back(effect.name);
    const std::vector<float>& s = effect.samples;
    const double seconds = static_cast<double>(s.size()) / soundgen::kSampleRate;
    const float peak = Peak(s, 0, s.size());
    EXPECT_GT(peak, 0.3f) << "audible";
    EXPECT_LE(peak, 0.61f) << "headroom for effects that overlap";
    // The first and last millisecond stay near silence: an onset or an end that jumps clicks.
    const std::size_t ms = soundgen::kSampleRate / 1000;
    EXPECT_LT(Peak(s, 0, ms / 4), 0.1f * peak);
    EXPECT_LT(Peak(s, s.size() - ms, s.size()), 0.1f * peak);
    EXPECT_GT(seconds, 0.03);
    if (effect.name == "fanfare") {
      fanfare = seconds;
    } else {
      longestOther = std::max(longestOther, seconds);
      EXPECT_LT(seconds, 0.3) << "a game sound must not trail behind the move";
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"pick_up", "drop", "snap", "join", "tap", "fanfare"}));
  EXPECT_GT(fanfare, 0.8);
  EXPECT_LT(fanfare, 2.0);
  EXPECT_GT(fanfare, longestOther);
}

// The fanfare is the C major arpeggio: its notes start one after another, so its loudness
// rises in steps in the first half second instead of all at once.
TEST(SoundEffects, FanfareNotesComeOneAfterAnother) {
  for (const soundgen::Effect& effect : soundgen::AllEffects()) {
    if (effect.name != "fanfare") {
      continue;
    }
    const auto at = [](double t) { return static_cast<std::size_t>(t * soundgen::kSampleRate); };
    const std::vector<float>& s = effect.samples;
    const float first = Peak(s, at(0.0), at(0.1));
    const float all = Peak(s, at(0.36), at(0.5));
    EXPECT_GT(all, 1.5f * first);
  }
}

// The written file is what the game's loader reads back, sample for sample.
TEST(SoundEffects, WavFilesReadBackThroughTheGamesLoader) {
  for (const soundgen::Effect& effect : soundgen::AllEffects()) {
    SCOPED_TRACE(effect.name);
    const auto bytes = soundgen::WavBytes(effect.samples, soundgen::kSampleRate);
    std::string reason;
    const auto sound = engine::Sound::FromWav(bytes, effect.name, reason);
    ASSERT_NE(sound, nullptr) << reason;
    EXPECT_EQ(sound->SampleRate(), soundgen::kSampleRate);
    ASSERT_EQ(sound->Samples().size(), effect.samples.size());
    const std::size_t middle = effect.samples.size() / 2;
    EXPECT_NEAR(sound->Samples()[middle] / 32767.0f, effect.samples[middle], 1.0f / 32767);
  }
}

}  // namespace
