/*
 * Finds the main camera in an inspector dump and maps world points to screen pixels with it.
 */
#include "tests/e2e/session/dumped_camera.h"

#include "tests/e2e/app/e2e_helpers.h"

namespace app_test {

glm::vec3 Vec3Of(const nlohmann::json& v) {
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Takes the first camera marked as main; one without "fields" counts as not main.
std::optional<DumpedCamera> DumpedCamera::From(const nlohmann::json& dump) {
  for (const nlohmann::json& object : dump.value("objects", nlohmann::json::array())) {
    const nlohmann::json* camera = ComponentOf(object, "Camera");
    if (camera != nullptr &&
        camera->value("fields", nlohmann::json::object()).value("isMain", false)) {
      const glm::vec3 p = Vec3Of(object["worldPosition"]);
      return DumpedCamera{(*camera)["orthographicSize"].get<float>(), {p.x, p.y}};
    }
  }
  return std::nullopt;
}

// The height alone sets the scale, and the width only centres: at 1280 x 720 and size 5, one unit
// right of the camera is x = 712.
glm::vec2 DumpedCamera::ToScreen(glm::vec3 world, glm::vec2 screen) const {
  const float pixelsPerUnit = screen.y / (2.0f * orthographicSize);
  return {screen.x / 2 + (world.x - position.x) * pixelsPerUnit,
          screen.y / 2 - (world.y - position.y) * pixelsPerUnit};
}

}  // namespace app_test
