/*
 * Connects Sound to the resource store and the world's mixer: the loader turns a .wav file into a
 * Sound or logs why it could not and returns null, and the play functions hand sounds to the
 * mixer, whose Play drops null ones.
 */
#include "engine/audio/audio_module.h"

#include <filesystem>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound.h"
#include "engine/core/file_bytes.h"
#include "engine/core/log.h"
#include "engine/core/resource_store.h"
#include "engine/core/world.h"

namespace engine {

namespace {

constexpr std::uintmax_t kMaxSoundFileBytes = 16u * 1024 * 1024;

std::shared_ptr<Sound> LoadSound(const LoadRequest& request) {
  std::string reason;
  const auto bytes = ReadFileBytes(request.file, kMaxSoundFileBytes, reason);
  if (!bytes) {
    LogError("Sound \"" + request.storePath + "\": cannot read " + request.file.string() + " (" +
             reason + ")");
    return nullptr;
  }
  // Reading and parsing share one reason string; each failure sets it before returning null, so
  // the log line names the step that failed.
  auto sound = Sound::FromWav(*bytes, request.storePath, reason);
  if (!sound) {
    LogError("Sound \"" + request.storePath + "\": " + request.file.string() + ": " + reason);
  }
  return sound;
}

}  // namespace

void RegisterAudioLoaders(ResourceStore& store) {
  store.RegisterLoader<Sound>({".wav"}, LoadSound);
}

void PlaySound(World& world, const std::shared_ptr<const Sound>& sound) {
  if (AudioMixer* mixer = world.Audio()) {
    mixer->Play(sound);
  }
}

// Mute is tested before the load, so a call without a mixer or while muted never touches the
// store.
void PlaySound(World& world, std::string_view storePath) {
  AudioMixer* mixer = world.Audio();
  if (mixer == nullptr || mixer->Muted()) {
    return;
  }
  mixer->Play(world.Store().Load<Sound>(storePath));
}

}  // namespace engine
