#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/render/material.h"

namespace engine {

// Draws a unit quad (-0.5..0.5 in x and y, z = 0) centred on its object, through its world
// matrix, with its material; seen by cameras whose culling mask holds the object's layer.
class QuadRenderer : public Component {
 public:
  std::shared_ptr<Material> material;

  template <class B>
  static void Describe(B& b) {
    b.Field("material", &QuadRenderer::material);
  }

  const std::shared_ptr<Material>& GetMaterial() const { return material; }
  // Replaces the material (marks the world changed). Copy() it first to change one quad only.
  void SetMaterial(std::shared_ptr<Material> newMaterial);
};

}  // namespace engine
