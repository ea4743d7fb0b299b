#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/render/material.h"

namespace engine {

// Draws a unit quad (-0.5..0.5 in x and y, z = 0) centred on its object, through its world
// matrix, with its material; seen by cameras whose culling mask holds the object's layer.
class QuadRenderer : public Component {
 public:
  std::shared_ptr<Material> material;
  // The part of the quad that is drawn, in its corner coordinates (0..1 from the bottom-left:
  // x0, y0, x1, y1). Texture and quad coordinates stay those of the whole quad, so what is drawn
  // looks the same; a quad whose shader leaves most of it empty saves the fill of the rest.
  glm::vec4 drawnPart{0, 0, 1, 1};

  template <class B>
  static void Describe(B& b) {
    b.Field("material", &QuadRenderer::material);
  }

  const std::shared_ptr<Material>& GetMaterial() const { return material; }
  // Replaces the material (marks the world changed). Copy() it first to change one quad only.
  void SetMaterial(std::shared_ptr<Material> newMaterial);
};

}  // namespace engine
