#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class SceneObject;
template <class T>
class TypeBuilder;

// Keeps `target` active only while the screen is in one orientation: portrait (taller than
// wide) when whenPortrait is set, landscape otherwise. Checked at creation and every frame,
// so the target follows a resized window at once.
class OrientationSwitch : public Component {
 public:
  static void Describe(TypeBuilder<OrientationSwitch>& type);

  void OnCreate() override;
  void Tick() override;

  Ref<SceneObject> target;
  bool whenPortrait = true;

 private:
  void Apply();
};

}  // namespace engine
