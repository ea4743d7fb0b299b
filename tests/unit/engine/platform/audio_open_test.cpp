#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound.h"
#include "engine/platform/sdl_audio.h"
#include "tests/support/log_capture.h"

namespace {

// Headless runs and machines without sound get the silent mixer, with one line saying so, and
// playing through it is harmless.
TEST(OpenAudio, WithoutADeviceTheMixerIsSilentAndSaysSoOnce) {
  struct Case {
    const char* what;
    bool headless;
    const char* driver;  // SDL_AUDIODRIVER; a driver that does not exist means no device
  };
  const Case cases[] = {{"headless", true, nullptr}, {"no audio driver", false, "no-such-driver"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.driver != nullptr) {
      setenv("SDL_AUDIODRIVER", c.driver, 1);
    }
    test::LogCapture log;
    auto mixer = engine::OpenAudio(c.headless);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(mixer, nullptr);
    EXPECT_NE(dynamic_cast<engine::NullMixer*>(mixer.get()), nullptr);
    std::size_t lines = 0;
    for (const auto& line : log.Lines()) {
      lines += line.text.find("Audio:") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1u) << log.Text();
    EXPECT_EQ(log.ErrorCount(), 0u) << "no sound is no fault";
    EXPECT_NE(log.Text().find("silent"), std::string::npos) << log.Text();
    mixer->Play(std::make_shared<engine::Sound>(std::vector<int16_t>(100, 500), 44100, "s"));
  }
}

}  // namespace
