#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

// Shows the start-up notice picture for two seconds of game time.
class FCMController : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<FCMController>& type);

  void OnStart() override;

  engine::Ref<engine::SceneObject> FCMImage;

 private:
  engine::Routine OpenImage();
};
