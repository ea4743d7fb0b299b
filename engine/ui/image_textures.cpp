/*
 * Releases through MainTexture, so an image drawing from a reduced copy or the rounded mask gives
 * up that texture, not its picture's; images without a texture are skipped.
 */
#include "engine/ui/image_textures.h"

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"

namespace engine {

void ReleaseImageTextures(SceneObject& root) {
  for (Image* image : root.GetComponentsInChildren<Image>(true)) {
    if (const std::shared_ptr<Texture> texture = image->MainTexture()) {
      texture->ReleaseGpuIfUploadable();
    }
  }
}

}  // namespace engine
