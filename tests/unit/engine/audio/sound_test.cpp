/*
 * Builds small WAV files in memory and checks what engine::Sound::FromWav makes of them: samples
 * and rate for a good file, a null pointer and a reason for a bad one. The Wav helper writes a
 * valid file by default, and the refusal cases spoil it through its arguments or by changing its
 * bytes afterwards. The last test uses a mixer subclass to count how many calls to Play get as far
 * as Start.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound.h"

namespace {

// A WAV file in memory: a RIFF header, a format chunk and a data chunk, each adjustable.
std::vector<uint8_t> Wav(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<int16_t>& samples, bool withFormat = true) {
  std::vector<uint8_t> out;
  // RIFF numbers are little-endian, so the lowest byte goes first: 22050 is 0x5622 and becomes 22
  // 56 00 00.
  const auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  const auto put16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  const auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<uint8_t>(t[i]));
  };
  tag("RIFF");
  // The overall size stays 0, so the files that load also show that the reader does not depend on
  // it.
  put32(0);
  tag("WAVE");
  tag("LIST");  // a chunk the reader must step over
  // The size is odd on purpose. RIFF pads chunks to an even length without counting the pad, so
  // four bytes follow; a reader that skips just three would look for the next tag one byte early.
  put32(3);
  for (uint8_t b : {1, 2, 3, 0})
    out.push_back(b);
  if (withFormat) {
    tag("fmt ");
    put32(16);
    put16(encoding);
    put16(channels);
    put32(rate);
    // Byte rate and frame size assume two-byte samples whatever `bits` says, so a case with 8 or
    // 32 bits differs in the bits field alone.
    put32(rate * channels * 2);
    put16(static_cast<uint16_t>(channels * 2));
    put16(bits);
  }
  tag("data");
  put32(static_cast<uint32_t>(samples.size() * 2));
  for (int16_t s : samples)
    put16(static_cast<uint16_t>(s));
  return out;
}

TEST(Sound, ReadsMonoAndMixesStereoDown) {
  std::string reason;
  auto mono = engine::Sound::FromWav(Wav(1, 1, 22050, 16, {0, 1000, -1000, 32767}), "m", reason);
  ASSERT_NE(mono, nullptr) << reason;
  EXPECT_EQ(mono->Samples(), (std::vector<int16_t>{0, 1000, -1000, 32767}));
  EXPECT_EQ(mono->SampleRate(), 22050);
  EXPECT_DOUBLE_EQ(mono->Seconds(), 4.0 / 22050);

  // Each left and right pair is averaged into one sample: (1000 + 3000) / 2 = 2000 and (-200 -
  // 400) / 2 = -300.
  auto stereo = engine::Sound::FromWav(Wav(1, 2, 44100, 16, {1000, 3000, -200, -400}), "s", reason);
  ASSERT_NE(stereo, nullptr) << reason;
  EXPECT_EQ(stereo->Samples(), (std::vector<int16_t>{2000, -300}));
}

TEST(Sound, DamagedOrForeignFilesAreRefusedWithAReason) {
  const std::vector<int16_t> some{1, 2, 3, 4};
  std::vector<uint8_t> truncated = Wav(1, 1, 44100, 16, some);
  // The data chunk still announces 8 bytes, but only 5 are left.
  truncated.resize(truncated.size() - 3);
  std::vector<uint8_t> notRiff = Wav(1, 1, 44100, 16, some);
  notRiff[0] = 'X';
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", {}, "not a RIFF/WAVE"},
      {"not RIFF", notRiff, "not a RIFF/WAVE"},
      {"truncated data", truncated, "truncated"},
      {"float samples", Wav(3, 1, 44100, 32, some), "16-bit PCM"},
      {"8-bit", Wav(1, 1, 44100, 8, some), "16-bit PCM"},
      {"six channels", Wav(1, 6, 44100, 16, some), "16-bit PCM"},
      {"absurd rate", Wav(1, 1, 1, 16, some), "16-bit PCM"},
      {"no format chunk", Wav(1, 1, 44100, 16, some, false), "before the format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string reason;
    EXPECT_EQ(engine::Sound::FromWav(c.bytes, c.what, reason), nullptr);
    // The expected text may stand anywhere in the reason, so the wording around it is free to
    // change.
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  }
}

class CountingMixer : public engine::AudioMixer {
 public:
  int started = 0;

 protected:
  void Start(std::shared_ptr<const engine::Sound>) override { ++started; }
};

TEST(AudioMixer, MutedOrMissingSoundsReachNoDevice) {
  CountingMixer mixer;
  const auto sound = std::make_shared<engine::Sound>(std::vector<int16_t>{1, 2}, 44100, "s");
  mixer.Play(sound);
  // A null sound is ignored without a crash, and the count stays at 1.
  mixer.Play(nullptr);
  EXPECT_EQ(mixer.started, 1);
  mixer.SetMuted(true);
  mixer.Play(sound);
  EXPECT_EQ(mixer.started, 1);
  // The play made while muted is dropped, not saved up: the next one brings the count to 2, not 3.
  mixer.SetMuted(false);
  mixer.Play(sound);
  EXPECT_EQ(mixer.started, 2);
}

}  // namespace
