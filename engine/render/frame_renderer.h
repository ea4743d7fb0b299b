#pragma once

#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/batcher.h"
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
// ordering and batching. Backends only execute passes.
class FrameRenderer : public Renderer {
 public:
  bool NeedsRender(World& world, glm::ivec2 screenSize) const override;
  void RenderFrame(World& world, glm::ivec2 screenSize, const DrawList* overlay) override;
  RenderStats Stats() const override;

 protected:
  virtual void BeginFrame(World& world, glm::ivec2 screenSize) = 0;
  // Returns the draw calls issued.
  virtual int DrawPass(const RenderPass& pass, const Batcher& batcher) = 0;
  virtual void FillLiveCounts(RenderStats& stats) const = 0;

  glm::ivec2 LastScreenSize() const { return lastScreenSize_; }

 private:
  Batcher batcher_;
  bool drawnOnce_ = false;
  glm::ivec2 lastScreenSize_{0, 0};
  int lastDrawCalls_ = 0;
  int lastQuads_ = 0;
  int64_t framesDrawn_ = 0;
};

}  // namespace engine
