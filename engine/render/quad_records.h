#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/batcher.h"
#include "engine/render/pixel_rect.h"

namespace engine {

class Material;
class QuadRenderer;

// How one camera draws one scene quad: whether it is in view, its depth for the drawing order,
// its batched vertices and state, and the screen pixels it can touch.
struct QuadRecord {
  bool inView = false;
  float depth = 0;  // camera space z: larger = further away
  QuadVertices vertices{};
  BatchState state;
  uint64_t lookVersion = 0;  // the material's and its textures' versions together
  PixelRect bounds;          // only for a camera drawing onto the screen
};

// What the last frame worked out for each quad, kept while nothing it depends on changed:
// the owner's world matrix (by its stamp), the drawn part, the material and its look, the
// camera's matrices and the screen's size. A drag moves one group: every other quad of the
// board is checked, not worked out again. Quads are asked for by their place in the frame's
// list of quads, which stays while the scene's structure does.
class QuadRecords {
 public:
  struct Camera {
    const void* id = nullptr;
    glm::mat4 view{1};
    glm::mat4 viewProjection{1};
    bool toScreen = false;  // bounds are worked out only then
    glm::ivec2 screenSize{0, 0};
  };

  // Before a camera's quads: `count` of them, asked for by index from 0.
  void BeginCamera(const Camera& camera, size_t count);
  const QuadRecord& Of(size_t index, const QuadRenderer& renderer);
  // After each frame: what cameras that did not draw kept is let go.
  void FrameDone();

 private:
  struct Kept {
    QuadRecord record;
    const QuadRenderer* renderer = nullptr;
    const void* owner = nullptr;
    uint64_t ownerStamp = 0;
    glm::vec4 part{0};
    std::weak_ptr<const Material> material;
  };
  struct Slot {
    Camera camera;
    bool drew = false;  // this frame
    std::vector<Kept> kept;
  };

  std::vector<Slot> slots_;
  Slot* current_ = nullptr;
};

// The material's and its textures' versions together: versions only grow, so the sum does too.
uint64_t LookVersion(const Material& material);

}  // namespace engine
