// The transform half of SceneObject: local values, matrices and world-space helpers.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

void SceneObject::SetLocalPosition(const glm::vec3& position) {
  // An unchanged value is no visible change: idle frames stay undrawn.
  if (localPosition_ == position) {
    return;
  }
  localPosition_ = position;
  localStamp_ = world_->TransformChanged();
  MarkChanged();
}

void SceneObject::SetLocalRotation(const glm::quat& rotation) {
  // An unchanged value is no visible change: idle frames stay undrawn.
  if (localRotation_ == rotation) {
    return;
  }
  localRotation_ = rotation;
  localStamp_ = world_->TransformChanged();
  MarkChanged();
}

void SceneObject::SetLocalScale(const glm::vec3& scale) {
  // An unchanged value is no visible change: idle frames stay undrawn.
  if (localScale_ == scale) {
    return;
  }
  localScale_ = scale;
  localStamp_ = world_->TransformChanged();
  MarkChanged();
}

glm::mat4 SceneObject::LocalMatrix() const {
  return glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
         glm::scale(glm::mat4(1.0f), localScale_);
}

const SceneObject::WorldCache& SceneObject::CheckedWorld() const {
  const std::uint64_t version = world_->TransformVersion();
  WorldCache& cache = worldCache_;
  if (cache.checkedAt == version) {
    return cache;
  }
  const WorldCache* parent = parent_ != nullptr ? &parent_->CheckedWorld() : nullptr;
  const std::uint64_t parentStamp = parent != nullptr ? parent->stamp : 0;
  if (cache.localStamp != localStamp_ || cache.parent != parent_ ||
      cache.parentStamp != parentStamp) {
    cache.matrix = parent != nullptr ? parent->matrix * LocalMatrix() : LocalMatrix();
    cache.localStamp = localStamp_;
    cache.parent = parent_;
    cache.parentStamp = parentStamp;
    cache.stamp = version;  // later than every earlier check, so new for this object
  }
  cache.checkedAt = version;
  return cache;
}

glm::mat4 SceneObject::WorldMatrix() const {
  return CheckedWorld().matrix;
}

std::uint64_t SceneObject::WorldStamp() const {
  return CheckedWorld().stamp;
}

glm::vec3 SceneObject::WorldPosition() const {
  if (parent_ == nullptr) {
    return localPosition_;
  }
  return glm::vec3(parent_->WorldMatrix() * glm::vec4(localPosition_, 1.0f));
}

void SceneObject::SetWorldPosition(const glm::vec3& position) {
  if (parent_ == nullptr) {
    SetLocalPosition(position);
    return;
  }
  SetLocalPosition(glm::vec3(glm::inverse(parent_->WorldMatrix()) * glm::vec4(position, 1.0f)));
}

glm::quat SceneObject::WorldRotation() const {
  return parent_ != nullptr ? parent_->WorldRotation() * localRotation_ : localRotation_;
}

void SceneObject::SetWorldRotation(const glm::quat& rotation) {
  SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->WorldRotation()) * rotation
                                      : rotation);
}

glm::vec3 SceneObject::LossyScale() const {
  return parent_ != nullptr ? parent_->LossyScale() * localScale_ : localScale_;
}

void SceneObject::Translate(const glm::vec3& delta) {
  // Going through the parent's inverse would round the position a little each time: moving by
  // nothing (a held piece) must leave it, and the frame, as they are.
  if (delta == glm::vec3(0.0f)) {
    return;
  }
  SetWorldPosition(WorldPosition() + WorldRotation() * delta);
}

}  // namespace engine
