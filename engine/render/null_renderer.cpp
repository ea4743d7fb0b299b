#include <memory>

#include "engine/render/frame_renderer.h"

namespace engine {

namespace {

// Everything but the GPU: passes are batched as with GL and only counted. Render targets keep
// no pixels, so they read back transparent.
class NullRenderer final : public FrameRenderer {
 public:
  void SetScreenKeepsFrame(bool) override {}

  ScreenPixels ReadScreen() override {
    ScreenPixels pixels;
    pixels.width = LastScreenSize().x;
    pixels.height = LastScreenSize().y;
    pixels.rgba.assign(static_cast<size_t>(pixels.width) * pixels.height * 4, 0);
    return pixels;
  }

 protected:
  // Nothing to lose: the frame "kept" is always there, so changes are found as with GL.
  bool BeginFrame(World&, glm::ivec2) override { return true; }
  void ClearScreen(glm::ivec2, const PixelRect*) override {}
  int DrawPass(const RenderPass&, const Batcher& batcher, const PixelRect*) override {
    return static_cast<int>(batcher.Batches().size());
  }
  void EndFrame() override {}
  // Kept as with GL, so that both count the same draw calls.
  bool CaptureBackground(glm::ivec2) override { return true; }
  void CopyBackground(const PixelRect&) override {}
  void ReleaseBackground() override {}
  void FillLiveCounts(RenderStats&) const override {}
};

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateNull() {
  return std::make_unique<NullRenderer>();
}

}  // namespace engine
