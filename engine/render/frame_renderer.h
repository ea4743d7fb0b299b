#pragma once

#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/batcher.h"
#include "engine/render/frame_damage.h"
#include "engine/render/pixel_rect.h"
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
  virtual void FillLiveCounts(RenderStats& stats) const = 0;

  glm::ivec2 LastScreenSize() const { return lastScreenSize_; }

 private:
  struct PlannedPass;
  int DrawPlanned(const PlannedPass& planned, const PixelRect* region, int& quadCount);

  Batcher batcher_;
  bool drawnOnce_ = false;
  bool redrawInFull_ = false;
  glm::ivec2 lastScreenSize_{0, 0};
  DrawnFrame lastFrame_;
  std::vector<PixelRect> lastRegions_;
  int lastDrawCalls_ = 0;
  int lastQuads_ = 0;
  int64_t lastPixelsDrawn_ = 0;
  int64_t framesDrawn_ = 0;
};

}  // namespace engine
