/*
 * Replaces a quad's material and marks the world changed, even when the same material is set.
 */
#include "engine/render/quad_renderer.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/render/material.h"

namespace engine {

void QuadRenderer::SetMaterial(std::shared_ptr<Material> newMaterial) {
  material = std::move(newMaterial);
  GetWorld().MarkChanged();
}

}  // namespace engine
