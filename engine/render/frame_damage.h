#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/batcher.h"
#include "engine/render/pixel_rect.h"

namespace engine {

class Material;
class Texture;

// One quad as it was drawn to the screen: all that decides its pixels, so that an equal quad in
// the next frame is known to look the same. Materials and textures are held weakly: an object
// that went away never compares equal, even if a new one took its address.
struct DrawnQuad {
  const void* source = nullptr;  // the quad renderer; null for the overlay's quads
  QuadVertices vertices{};       // as batched: position, uv, colour
  const Material* material = nullptr;
  std::weak_ptr<const Material> materialOwner;
  uint64_t materialVersion = 0;      // the material's and its textures' versions together
  const Texture* texture = nullptr;  // an overlay quad's own "_MainTex", if any
  std::weak_ptr<const Texture> textureOwner;
  uint64_t textureVersion = 0;
  bool clipped = false;
  ScreenRect clip;   // exactly as the scissor gets it
  PixelRect bounds;  // every pixel it can touch, inside the screen (may be empty)

  bool SameLook(const DrawnQuad& other) const;
};

// One camera's drawing onto the screen, or the overlay's.
struct DrawnPass {
  glm::mat4 viewProjection{1};
  bool clear = false;
  glm::vec4 clearColor{0};
  std::vector<DrawnQuad> quads;  // in drawing order
};

struct DrawnFrame {
  glm::ivec2 size{0, 0};
  // False when pixels changed that no quad's record shows: a camera drew into a render target
  // this frame, and a quad on screen may sample it.
  bool bounded = true;
  std::vector<DrawnPass> passes;  // in drawing order
};

// Where two frames may differ on screen.
struct FrameDamage {
  bool full = false;
  std::vector<PixelRect> rects;  // when not full; none = the frames look the same

  bool None() const { return !full && rects.empty(); }
};

// A place in a frame's drawing order: before quad `quad` of pass `pass`, after that pass's own
// clear.
struct DrawSplit {
  size_t pass = 0;
  size_t quad = 0;
  bool operator==(const DrawSplit&) const = default;
};

// The first place where the two frames' drawing differs (quad by quad, in order). Frames that
// draw alike give the end of `now`.
DrawSplit FirstDifference(const DrawnFrame& before, const DrawnFrame& now);
// The drawing of `frame` before `split`: the passes before it whole, then its own pass's set-up
// and first quads.
DrawnFrame DrawingBefore(const DrawnFrame& frame, DrawSplit split);
// Whether `now` draws exactly `prefix` (made by DrawingBefore at `split`) before `split`.
bool BeginsWith(const DrawnFrame& now, const DrawnFrame& prefix, DrawSplit split);

// The pixels `bounds` of a quad can touch, from its vertices through the pass's projection,
// widened by a pixel for rounding and cut to the screen (and to `clip`).
PixelRect QuadBounds(const QuadVertices& vertices, const glm::mat4& viewProjection,
                     glm::ivec2 screenSize, const PixelRect* clip);

// A pixel outside every returned rectangle is covered by the same quads, drawn the same way and
// in the same order, in both frames, so it keeps its colour. A different size, a camera that
// moved or changed its clear, or an unbounded frame give `full`. Rectangles are few (nearby
// ones merged) and a damage covering most of the screen is given as full.
FrameDamage CompareFrames(const DrawnFrame& before, const DrawnFrame& now);

}  // namespace engine
