#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound.h"
#include "engine/core/resource_store.h"
#include "engine/core/world.h"

namespace test {

// A mixer that keeps the store path of every sound it is asked to start, in order.
class RecordingMixer : public engine::AudioMixer {
 public:
  std::vector<std::string> played;

 protected:
  void Start(std::shared_ptr<const engine::Sound> sound) override {
    played.push_back(sound->StorePath());
  }
};

// Installs a recording mixer in the world, with stand-in sounds for the paths given so that the
// tests do not depend on the synthesised files being built.
inline RecordingMixer& RecordSounds(engine::World& world, const std::vector<std::string>& paths) {
  auto mixer = std::make_shared<RecordingMixer>();
  RecordingMixer& ref = *mixer;
  world.SetAudio(std::move(mixer));
  for (const std::string& path : paths) {
    if (!world.Store().Exists<engine::Sound>(path)) {
      auto sound = std::make_shared<engine::Sound>(std::vector<int16_t>(10, 0), 44100, path);
      world.Store().Add<engine::Sound>(path, sound);
    }
  }
  return ref;
}

}  // namespace test
