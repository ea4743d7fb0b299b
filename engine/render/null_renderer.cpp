#include <memory>

#include "engine/render/frame_renderer.h"

namespace engine {

namespace {

// Everything but the GPU: passes are batched as with GL and only counted. Render targets keep
// no pixels, so they read back transparent.
class NullRenderer final : public FrameRenderer {
 public:
  ScreenPixels ReadScreen() override {
    ScreenPixels pixels;
    pixels.width = LastScreenSize().x;
    pixels.height = LastScreenSize().y;
    pixels.rgba.assign(static_cast<size_t>(pixels.width) * pixels.height * 4, 0);
    return pixels;
  }

 protected:
  void BeginFrame(World&, glm::ivec2) override {}
  int DrawPass(const RenderPass&, const Batcher& batcher) override {
    return static_cast<int>(batcher.Batches().size());
  }
  void FillLiveCounts(RenderStats&) const override {}
};

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateNull() {
  return std::make_unique<NullRenderer>();
}

}  // namespace engine
