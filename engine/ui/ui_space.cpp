/*
 * Composes local transforms up the parent chain into canvas space, and measures rectangles and
 * scales under such matrices.
 */
#include "engine/ui/ui_space.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rect.h"

namespace engine {

Canvas* FindCanvas(const SceneObject& object) {
  return object.GetComponentInParent<Canvas>();
}

glm::mat4 UiCanvasMatrix(const SceneObject& object) {
  glm::mat4 matrix(1.0f);
  for (const SceneObject* node = &object; node != nullptr; node = node->Parent()) {
    // The canvas's own transform stays out, so the canvas object itself gets the identity.
    if (node->GetComponent<Canvas>() != nullptr) {
      return matrix;
    }
    const auto* rect = node->GetComponent<LayoutRect>();
    const glm::vec3 position =
        rect != nullptr ? rect->ResolvedLocalPosition() : node->LocalPosition();
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), position) *
                            glm::mat4_cast(node->LocalRotation()) *
                            glm::scale(glm::mat4(1.0f), node->LocalScale());
    // The parent goes on the left, so the child's transform applies first: a child at x = 10 under
    // a parent at x = 100 with scale 2 lands at 120.
    matrix = local * matrix;
  }
  return matrix;
}

Rect2 TransformRect(const glm::mat4& matrix, const Rect2& rect) {
  // Rotation can make any corner the extreme one, so two opposite corners would not be enough.
  const glm::vec2 corners[4] = {
      rect.min, {rect.Max().x, rect.min.y}, rect.Max(), {rect.min.x, rect.Max().y}};
  glm::vec2 low(1e30f), high(-1e30f);
  for (const glm::vec2& corner : corners) {
    const glm::vec2 p(matrix * glm::vec4(corner, 0.0f, 1.0f));
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return Rect2{low, high - low};
}

float PixelsPerUnit(const glm::mat4& matrix) {
  return std::max(glm::length(glm::vec3(matrix[0])), glm::length(glm::vec3(matrix[1])));
}

}  // namespace engine
