/*
 * Shows and flips the mute state of the world's mixer. No copy of the state is kept here: both the
 * icon and the next toggle read the mixer.
 */
#include "game/screens/sound_switch.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/render/picture.h"
#include "engine/ui/image.h"

void SoundSwitch::Describe(engine::TypeBuilder<SoundSwitch>& type) {
  type.Field("icon", &SoundSwitch::icon)
      .Field("pictureOn", &SoundSwitch::pictureOn)
      .Field("pictureOff", &SoundSwitch::pictureOff)
      .Operation("Toggle", &SoundSwitch::Toggle);
}

void SoundSwitch::OnStart() {
  ShowState();
}

// A world without a mixer counts as sound off, so the button then shows pictureOff.
bool SoundSwitch::SoundOn() const {
  const engine::AudioMixer* mixer = GetWorld().Audio();
  return mixer != nullptr && !mixer->Muted();
}

void SoundSwitch::Toggle() {
  engine::AudioMixer* mixer = GetWorld().Audio();
  if (mixer == nullptr) {
    engine::Log("SoundSwitch: no mixer, nothing to switch");
    return;
  }
  mixer->SetMuted(!mixer->Muted());
  // Redrawn after the mixer changes, since ShowState reads the state back from it.
  ShowState();
}

void SoundSwitch::ShowState() {
  if (engine::Image* image = icon.Get()) {
    image->SetPicture(SoundOn() ? pictureOn : pictureOff);
  }
}
