#pragma once

#include "engine/core/component.h"

namespace engine {

template <class T>
class TypeBuilder;
class SceneObject;

// Clips the subtree to the object's layout rect: nothing beneath draws or catches the pointer
// outside it (scroll views' viewports).
class RectMask : public Component {
 public:
  static void Describe(TypeBuilder<RectMask>&) {}
};

// True when `object` clips its subtree (an enabled RectMask or ScrollView on it).
bool ClipsChildren(const SceneObject& object);

}  // namespace engine
