/*
 * Shares an alive flag with handles; the destructor clears it, so they then read empty.
 */
#include "engine/core/object.h"

namespace engine {

Object::Object(std::string name)
    : name_(std::move(name)), control_(std::make_shared<ObjectControl>()) {}

Object::~Object() {
  control_->alive = false;
}

std::string Object::ToString() const {
  return control_->alive ? name_ : "null";
}

}  // namespace engine
