#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace app_test {

// The main camera as an inspector dump shows it, and how it maps the world to the screen.
struct DumpedCamera {
  float orthographicSize = 0;
  glm::vec2 position{0};

  static std::optional<DumpedCamera> From(const nlohmann::json& dump);
  // Screen pixels, origin top-left as in a screenshot and the input script.
  glm::vec2 ToScreen(glm::vec3 world, glm::vec2 screen) const;
};

// A dumped vector of three numbers.
glm::vec3 Vec3Of(const nlohmann::json& v);

}  // namespace app_test
