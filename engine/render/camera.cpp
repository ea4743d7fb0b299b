/*
 * Derives matrices and pixel conversions from the owner's placement, orthographicSize and the
 * viewport. Nothing is cached: each call reads the current values, so a moved camera or resized
 * target takes effect at once. ScreenPointToRay and WorldToScreenPoint map in opposite directions
 * and must keep the same pixel convention.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/render/render_target.h"

namespace engine {

namespace {

// Rays start this far behind the camera plane: nothing drawn lies further back than this.
constexpr float kRayBackOff = 100000;

}  // namespace

Camera* Camera::Main(World& world) {
  for (Camera* camera : world.ObjectsOfTypeCached<Camera>()) {
    if (camera->isMain && camera->Enabled()) {
      return camera;
    }
  }
  return nullptr;
}

glm::ivec2 Camera::ViewportSize() const {
  if (target) {
    return {target->Width(), target->Height()};
  }
  const Screen& screen = GetWorld().Screen();
  return {screen.Width(), screen.Height()};
}

float Camera::Aspect() const {
  const glm::ivec2 size = ViewportSize();
  // A viewport without height would divide by zero, so it counts as square.
  return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
  const SceneObject& owner = Owner();
  const glm::mat4 placement =
      glm::translate(glm::mat4(1), owner.WorldPosition()) * glm::mat4_cast(owner.WorldRotation());
  return glm::inverse(placement);
}

glm::mat4 Camera::ViewProjection() const {
  // Zero would make the scale below infinite, so 1 stands in. With size 5 and aspect 2 the half
  // width is 10, and a point 10 units to the right lands on clip x = 1.
  const float halfHeight = orthographicSize != 0 ? orthographicSize : 1.0f;
  const float halfWidth = halfHeight * Aspect();
  glm::mat4 projection(1);
  projection[0][0] = 1.0f / halfWidth;
  projection[1][1] = 1.0f / halfHeight;
  projection[2][2] = 0;  // depth is flattened: order comes from sorting, not a depth buffer
  return projection * ViewMatrix();
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPixels) const {
  const glm::vec2 size = glm::vec2(ViewportSize());
  // Maps pixels to -1..1: in an 800x600 viewport, (400, 300) gives (0, 0) and the ray passes
  // through the camera's position. An empty viewport also gives the centre.
  const glm::vec2 ndc = size.x > 0 && size.y > 0 ? screenPixels / size * 2.0f - 1.0f : glm::vec2(0);
  const float halfHeight = orthographicSize;
  const glm::vec3 local(ndc.x * halfHeight * Aspect(), ndc.y * halfHeight, 0);
  const SceneObject& owner = Owner();
  const glm::quat rotation = owner.WorldRotation();
  const glm::vec3 direction = glm::normalize(rotation * glm::vec3(0, 0, 1));
  const glm::vec3 onPlane = owner.WorldPosition() + rotation * local;
  return Ray{onPlane - direction * kRayBackOff, direction};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec4 clip = ViewProjection() * glm::vec4(world, 1);
  const glm::vec2 size = glm::vec2(ViewportSize());
  // Depth is taken from the view matrix because the projection has flattened it to 0.
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1);
  return {(clip.x * 0.5f + 0.5f) * size.x, (clip.y * 0.5f + 0.5f) * size.y, view.z};
}

void Camera::MarkChanged() const {
  GetWorld().MarkChanged();
}

}  // namespace engine
