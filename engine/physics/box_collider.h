#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace engine {

// A box in its object's local space (centre and full size), transformed with the object's
// world matrix into an oriented box. Hit by Physics::Raycast while enabled and active in the
// hierarchy.
class BoxCollider : public Component {
 public:
  glm::vec3 center{0, 0, 0};
  glm::vec3 size{1, 1, 1};

  static void Describe(TypeBuilder<BoxCollider>& b) {
    b.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
  }
};

}  // namespace engine
