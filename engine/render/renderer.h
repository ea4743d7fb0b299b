#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/pixel_rect.h"

namespace engine {

class World;
class DrawList;

// Live GPU objects by kind and the draw calls of the last rendered frame (inspector dump).
struct RenderStats {
  int textures = 0;
  int framebuffers = 0;
  int buffers = 0;
  int programs = 0;
  int drawCalls = 0;  // last frame drawn, every camera and the overlay
  int quads = 0;      // last frame drawn
  // Screen pixels the last frame drawn redrew: the whole screen, or only where it changed.
  int64_t pixelsDrawn = 0;
  int64_t framesDrawn = 0;  // frames that drew something
};

// Pixels read from the screen: RGBA8, rows bottom-up as GL gives them (row 0 = bottom).
struct ScreenPixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Draws a World: every enabled camera in depth order (into its render target or the screen),
// then the overlay. Textures, shaders and render targets are uploaded lazily on first use.
// {"textures", "framebuffers", "buffers", "programs", "drawCalls", "quads", "pixelsDrawn",
//  "framesDrawn"}.
nlohmann::json ToJson(const RenderStats& stats);

class Renderer {
 public:
  // GL ES 2 renderer; needs the platform's GL context current. Null (logged) if GL is unusable.
  static std::unique_ptr<Renderer> CreateGl();
  // No GPU at all, for unit tests: sorting, batching and draw-call counts run as with GL,
  // render targets read back transparent.
  static std::unique_ptr<Renderer> CreateNull();

  virtual ~Renderer() = default;

  // True when the next frame would look different from the last one drawn: the world's changed
  // flag, a new screen size, or nothing drawn yet. The app skips RenderFrame and Present when
  // false.
  virtual bool NeedsRender(World& world, glm::ivec2 screenSize) const = 0;

  // Renders one frame to the default framebuffer of the given size (and every camera's render
  // target). `overlay` (may be null) is drawn last, in screen pixels. Only what changed since
  // the last frame is redrawn, and when nothing on screen changed nothing is drawn at all: the
  // result is false and the default framebuffer is left alone, so the app must not present it.
  // True: the default framebuffer holds the whole new frame.
  virtual bool RenderFrame(World& world, glm::ivec2 screenSize, const DrawList* overlay) = 0;

  // The app skipped this frame (NeedsRender was false). What only speeds up drawing while things
  // move (the background under a drag) is let go once frames have been idle a while.
  virtual void FrameSkipped(World& world) = 0;

  // The next RenderFrame draws the whole screen whatever changed (benchmarks, tests).
  virtual void RedrawInFull() = 0;

  // Where the last RenderFrame that returned true drew (the whole screen when drawn in full):
  // all that a platform presenting regions must show.
  virtual const std::vector<PixelRect>& RedrawnRegions() const = 0;

  // Tells the renderer that the default framebuffer keeps its pixels from one frame to the
  // next (the platform presents by copying out of it, never by swapping it away): frames are
  // then drawn straight into it with no kept copy of their own. Off by default.
  virtual void SetScreenKeepsFrame(bool keeps) = 0;

  // The last frame rendered (call after RenderFrame, whatever it returned). Alpha is forced to
  // 255. The null renderer returns a transparent image of the last frame's size.
  virtual ScreenPixels ReadScreen() = 0;

  virtual RenderStats Stats() const = 0;

  // Shows Stats() in the world's inspector dump as the static "Renderer". The renderer must
  // outlive the world's dumps.
  void AddToInspector(World& world) const;

 protected:
  Renderer() = default;
};

}  // namespace engine
