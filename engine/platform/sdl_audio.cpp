#include "engine/platform/sdl_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kDeviceRate = 44100;
constexpr std::size_t kMaxVoices = 16;  // the oldest voice gives way beyond this

// Mixes the playing sounds on SDL's audio thread. Voices are added on the main thread under
// the device lock; the callback holds the same lock while it runs.
class SdlMixer final : public AudioMixer {
 public:
  SdlMixer() = default;
  ~SdlMixer() override {
    if (device_ != 0) {
      SDL_CloseAudioDevice(device_);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // The callback gets this mixer's address, so the device is opened by the mixer itself.
  bool Open() {
    SDL_AudioSpec wanted{};
    wanted.freq = kDeviceRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &SdlMixer::Callback;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ != 0) {
      SDL_PauseAudioDevice(device_, 0);
    }
    return device_ != 0;
  }
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  static void Callback(void* self, Uint8* stream, int length) {
    static_cast<SdlMixer*>(self)->Mix(reinterpret_cast<int16_t*>(stream),
                                      static_cast<std::size_t>(length) / sizeof(int16_t));
  }

 protected:
  void Start(std::shared_ptr<const Sound> sound) override {
    SDL_LockAudioDevice(device_);
    if (voices_.size() >= kMaxVoices) {
      voices_.erase(voices_.begin());
    }
    // Steps in 16.16 fixed point through the sound's own rate.
    const auto step = static_cast<uint64_t>(sound->SampleRate()) * 65536u / kDeviceRate;
    voices_.push_back(Voice{std::move(sound), 0, step});
    SDL_UnlockAudioDevice(device_);
  }

 private:
  struct Voice {
    std::shared_ptr<const Sound> sound;
    uint64_t position;  // 16.16 fixed point, in the sound's samples
    uint64_t step;
  };

  void Mix(int16_t* out, std::size_t count) {
    mix_.assign(count, 0);
    for (Voice& voice : voices_) {
      const std::vector<int16_t>& samples = voice.sound->Samples();
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(voice.position >> 16);
        if (at >= samples.size()) {
          break;
        }
        mix_[i] += samples[at];
        voice.position += voice.step;
      }
    }
    std::erase_if(voices_, [](const Voice& v) {
      return static_cast<std::size_t>(v.position >> 16) >= v.sound->Samples().size();
    });
    for (std::size_t i = 0; i < count; ++i) {
      out[i] = static_cast<int16_t>(std::clamp(mix_[i], -32768, 32767));
    }
  }

  SDL_AudioDeviceID device_ = 0;
  std::vector<Voice> voices_;
  std::vector<int> mix_;
};

}  // namespace

std::shared_ptr<AudioMixer> OpenAudio(bool headless) {
  if (headless) {
    Log("Audio: headless, sound effects are silent");
    return std::make_shared<NullMixer>();
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("Audio: no audio (") + SDL_GetError() + "), sound effects are silent");
    return std::make_shared<NullMixer>();
  }
  auto mixer = std::make_shared<SdlMixer>();
  if (!mixer->Open()) {
    Log(std::string("Audio: no audio device (") + SDL_GetError() + "), sound effects are silent");
    return std::make_shared<NullMixer>();
  }
  Log("Audio: sound effects through the default audio device");
  return mixer;
}

}  // namespace engine
