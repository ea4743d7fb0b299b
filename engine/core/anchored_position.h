#pragma once

#include <glm/glm.hpp>

namespace engine {

// Lets core code reset a UI layout element's anchored position without knowing the UI module:
// the UI's layout rectangle implements it (Lib's clone-and-attach uses it).
class IAnchoredPosition {
 public:
  virtual void SetAnchoredPosition3D(const glm::vec3& position) = 0;

 protected:
  ~IAnchoredPosition() = default;
};

}  // namespace engine
