/*
 * Enters the camera and quad renderer component types in a registry, under the names "Camera" and
 * "QuadRenderer".
 */
#include "engine/render/render_module.h"

#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/render/quad_renderer.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera");
  registry.Register<QuadRenderer>("QuadRenderer");
}

}  // namespace engine
