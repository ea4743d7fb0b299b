#pragma once

#include <memory>

#include <glm/vec2.hpp>

namespace engine {

class Picture;

// The size to draw a picture from when it is shown at `shownPixels` on screen: a little above
// the shown size, in steps, so that small layout changes keep the copy already made. The
// picture's own size when a copy would not be smaller.
glm::ivec2 ReducedSize(glm::ivec2 pictureSize, glm::vec2 shownPixels);

// A copy of the picture's region scaled down to `size` by area averaging, in a texture of its
// own with the source's wrap and filter. Reading the source decodes it; pixels that waited for
// their first use are let go again afterwards, so the full-size image is not kept for this.
// Null when the source's pixels live on the GPU alone (reading them back would cost more than
// the copy saves).
std::shared_ptr<Picture> ReducePicture(const Picture& picture, glm::ivec2 size);

}  // namespace engine
