#pragma once

#include <memory>

namespace engine {

class Sound;

// Plays sound effects over one another. The on/off switch lives here, so it holds for the
// whole run whichever window asks.
class AudioMixer {
 public:
  virtual ~AudioMixer() = default;

  // Starts the sound now, over whatever plays; nothing while muted or for a null sound.
  void Play(const std::shared_ptr<const Sound>& sound) {
    if (sound && !muted_) {
      Start(sound);
    }
  }
  void SetMuted(bool muted) { muted_ = muted; }
  bool Muted() const { return muted_; }

 protected:
  virtual void Start(std::shared_ptr<const Sound> sound) = 0;

 private:
  bool muted_ = false;
};

// No device (headless runs, tests, a machine without sound): every sound is dropped.
class NullMixer final : public AudioMixer {
 protected:
  void Start(std::shared_ptr<const Sound>) override {}
};

}  // namespace engine
