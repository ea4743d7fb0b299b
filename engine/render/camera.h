#pragma once

#include <array>
#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/ray.h"
#include "engine/core/reflection.h"
#include "engine/render/render_target.h"

namespace engine {

class World;

enum class CameraClear { SolidColor = 0, Nothing = 1 };
template <>
struct EnumValues<CameraClear> {
  static constexpr std::array values{CameraClear::SolidColor, CameraClear::Nothing};
};

// An orthographic camera looking along its object's +z; a more negative z is nearer the viewer.
// There are no near or far planes: everything inside the view rectangle is drawn, ordered by
// depth. The view is 2·orthographicSize high and as wide as the aspect of its target (or the
// screen) makes it.
class Camera : public Component {
 public:
  float orthographicSize = 5;
  glm::vec4 clearColor{0, 0, 0, 1};
  CameraClear clearFlags = CameraClear::SolidColor;
  int cullingMask = -1;  // bit n = layer n is drawn
  float depth = 0;       // cameras render in ascending depth
  bool isMain = false;
  std::shared_ptr<RenderTarget> target;  // null = the screen

  template <class B>
  static void Describe(B& b) {
    b.Field("orthographicSize", &Camera::orthographicSize)
        .Field("clearColor", &Camera::clearColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Field("isMain", &Camera::isMain)
        .RuntimeField("target", &Camera::target)
        .DumpExtra([](const Camera& camera, nlohmann::json& entry) {
          entry["orthographicSize"] = camera.orthographicSize;
        });
  }

  // The first enabled camera marked isMain that is active in the scene, in scene order.
  static Camera* Main(World& world);

  bool DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask & (1u << layer)) != 0;
  }

  // Width / height of what the camera renders into (its target, else the world's screen).
  float Aspect() const;
  glm::ivec2 ViewportSize() const;

  // World space -> camera space (rotation and position only; the camera's scale is ignored).
  glm::mat4 ViewMatrix() const;
  // World space -> clip space; z is flattened (no depth test or clipping by depth).
  glm::mat4 ViewProjection() const;

  // Through a point of the screen in pixels, origin bottom-left. The ray runs along the view
  // direction and starts far enough behind the camera that everything it draws lies ahead.
  Ray ScreenPointToRay(glm::vec2 screenPixels) const;
  // World position to screen pixels (origin bottom-left); z = camera-space depth.
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

  // Setters of fields that change the picture should go through these to keep idle frames right.
  void MarkChanged() const;
};

}  // namespace engine
