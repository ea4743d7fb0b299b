#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"

namespace engine {

namespace {

// Ray against the box -half..half in the collider's own space (slab test). The box's world
// matrix may scale and rotate; distances stay in world units because the local direction is
// not normalised.
std::optional<float> IntersectBox(const Ray& ray, const glm::mat4& boxToWorld, glm::vec3 half) {
  const glm::mat4 worldToBox = glm::inverse(boxToWorld);
  const glm::vec3 origin = glm::vec3(worldToBox * glm::vec4(ray.origin, 1));
  const glm::vec3 direction = glm::vec3(worldToBox * glm::vec4(ray.direction, 0));
  float tNear = 0;
  float tFar = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(direction[axis]) < 1e-12f) {
      if (origin[axis] < -half[axis] || origin[axis] > half[axis]) {
        return std::nullopt;
      }
      continue;
    }
    float t0 = (-half[axis] - origin[axis]) / direction[axis];
    float t1 = (half[axis] - origin[axis]) / direction[axis];
    if (t0 > t1) {
      std::swap(t0, t1);
    }
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
    if (tNear > tFar) {
      return std::nullopt;
    }
  }
  return tNear;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(World& world, const Ray& ray) {
  std::vector<RaycastHit> hits = RaycastAll(world, ray);
  if (hits.empty()) {
    return std::nullopt;
  }
  return hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(World& world, const Ray& ray) {
  std::vector<RaycastHit> hits;
  const float length = glm::length(ray.direction);
  if (length <= 0) {
    return hits;
  }
  const Ray unit{ray.origin, ray.direction / length};
  for (BoxCollider* collider : world.ObjectsOfTypeCached<BoxCollider>()) {
    if (!collider->Enabled()) {
      continue;
    }
    const glm::mat4 boxToWorld =
        collider->Owner().WorldMatrix() * glm::translate(glm::mat4(1), collider->center);
    const glm::vec3 half = glm::abs(collider->size) * 0.5f;
    if (const std::optional<float> t = IntersectBox(unit, boxToWorld, half)) {
      hits.push_back(RaycastHit{collider, unit.GetPoint(*t), *t});
    }
  }
  // Stable: of boxes at one distance the first in scene order stays first.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return hits;
}

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<BoxCollider>("BoxCollider");
}

}  // namespace engine
