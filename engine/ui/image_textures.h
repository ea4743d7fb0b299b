#pragma once

namespace engine {

class SceneObject;

// Lets go of the GPU copies of the textures that the images under `root` (active or not)
// show, for a part of the screen that will not be drawn for a while: they upload again,
// decoded from their files if need be, when next drawn. Textures whose pixels live on the GPU
// alone, and those that show a render target, are kept.
void ReleaseImageTextures(SceneObject& root);

}  // namespace engine
