#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class Picture;
template <class T>
class TypeBuilder;
}  // namespace engine

// The sound on/off button of a window. The switch itself is the world's mixer, so every window
// shows and changes the same setting for the whole run.
class SoundSwitch : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SoundSwitch>& type);

  void OnStart() override;
  // Bound to the button: sound off when on, on when off.
  void Toggle();
  bool SoundOn() const;

  engine::Ref<engine::Image> icon;
  std::shared_ptr<engine::Picture> pictureOn;
  std::shared_ptr<engine::Picture> pictureOff;

 private:
  void ShowState();
};
