#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ray.h"

namespace engine {

class BoxCollider;
class ComponentRegistry;
class World;

struct RaycastHit {
  BoxCollider* collider = nullptr;
  glm::vec3 point{0};
  float distance = 0;  // along the ray, in world units
};

class Physics {
 public:
  // The nearest box in front of the ray's origin (a ray starting inside a box hits it at
  // distance 0) among enabled colliders on objects active in the hierarchy.
  static std::optional<RaycastHit> Raycast(World& world, const Ray& ray);
  // Every box the ray meets under the same rules, nearest first.
  static std::vector<RaycastHit> RaycastAll(World& world, const Ray& ray);
};

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
