#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/batcher.h"
#include "engine/render/frame_damage.h"
#include "engine/render/pixel_rect.h"
#include "engine/render/quad_records.h"
#include "engine/render/renderer.h"

namespace engine {

class Material;
class RenderTarget;

// One camera's (or the overlay's) drawing into one framebuffer.
struct RenderPass {
  const RenderTarget* target = nullptr;  // null = the screen
  glm::ivec2 size{0, 0};
  glm::mat4 viewProjection{1};
  bool clear = false;
  glm::vec4 clearColor{0};
  bool overlay = false;
};

// What the GL and the null renderer share: the walk over cameras and quads, culling by layer,
// ordering and batching, and what changed on screen since the last frame. Backends only
// execute passes.
//
// The screen's passes are drawn into a kept image of the last frame (see the backend) and only
// where the frame differs from the last one (CompareFrames); the image then goes to the screen.
class FrameRenderer : public Renderer {
 public:
  bool NeedsRender(World& world, glm::ivec2 screenSize) const override;
  bool RenderFrame(World& world, glm::ivec2 screenSize, const DrawList* overlay) override;
  void RedrawInFull() override { redrawInFull_ = true; }
  void FrameSkipped(World& world) override;
  const std::vector<PixelRect>& RedrawnRegions() const override { return lastRegions_; }
  RenderStats Stats() const override;

 protected:
  // Returns true when the backend still holds the last frame drawn at this size, so that only
  // what changed needs drawing.
  virtual bool BeginFrame(World& world, glm::ivec2 screenSize) = 0;
  // Clears the screen's image to opaque black, inside `region` (null: all of it).
  virtual void ClearScreen(glm::ivec2 screenSize, const PixelRect* region) = 0;
  // Returns the draw calls issued. A pass onto the screen draws only inside `region` (null: the
  // whole screen); a pass into a render target ignores it.
  virtual int DrawPass(const RenderPass& pass, const Batcher& batcher, const PixelRect* region) = 0;
  // The frame is complete: show it on the screen's back buffer.
  virtual void EndFrame() = 0;
  // The drawing under what keeps changing (a dragged piece over a pile), kept to be copied
  // back: CaptureBackground copies the screen's image as drawn so far (false when it cannot),
  // CopyBackground draws a region of that copy back, pixel for pixel.
  virtual bool CaptureBackground(glm::ivec2 screenSize) = 0;
  virtual void CopyBackground(const PixelRect& region) = 0;
  virtual void ReleaseBackground() = 0;
  virtual void FillLiveCounts(RenderStats& stats) const = 0;

  glm::ivec2 LastScreenSize() const { return lastScreenSize_; }

 private:
  struct PlannedPass;
  // Quads [first, end) of the pass, and its clear unless `withClear` is false. Quads wholly
  // outside `region` are left out.
  int DrawPlanned(const PlannedPass& planned, const PixelRect* region, int& quadCount,
                  size_t first = 0, size_t end = SIZE_MAX, bool withClear = true);
  enum class BackgroundUse { None, Make, Copy };
  // Copy when the background holds what this frame draws first; Make when the frames keep
  // changing from the same place on.
  BackgroundUse PlanBackground(const DrawnFrame& frame, DrawSplit split);
  // The whole frame, captured as the background at `split` on the way.
  int DrawMakingBackground(const DrawnFrame& frame, DrawSplit split,
                           const std::vector<PlannedPass>& plan, int& quadCount);
  int DrawOverBackground(const std::vector<PlannedPass>& plan, const PixelRect& region,
                         int& quadCount);

  Batcher batcher_;
  QuadRecords records_;
  bool drawnOnce_ = false;
  bool redrawInFull_ = false;
  glm::ivec2 lastScreenSize_{0, 0};
  DrawnFrame lastFrame_;
  // Where the last frame began to differ from the one before it.
  DrawSplit lastSplit_{SIZE_MAX, 0};
  // The drawing before backgroundSplit_, as the background image holds it; empty: none held.
  DrawnFrame background_;
  DrawSplit backgroundSplit_;
  bool backgroundHeld_ = false;
  bool backgroundFailed_ = false;  // this GL cannot capture: frames are drawn without one
  double lastRenderTime_ = 0;      // game time of the last RenderFrame
  std::vector<PixelRect> lastRegions_;
  int lastDrawCalls_ = 0;
  int lastQuads_ = 0;
  int64_t lastPixelsDrawn_ = 0;
  int64_t framesDrawn_ = 0;
};

}  // namespace engine
