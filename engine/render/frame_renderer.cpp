#include "engine/render/frame_renderer.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/shader.h"

namespace engine {

namespace {

struct VisibleQuad {
  const Material* material;
  glm::mat4 world;
  int layer;
};

struct SortedQuad {
  const VisibleQuad* quad;
  float depth;  // camera space z: larger = further away
};

// False when the unit quad lies wholly outside the view (clip space beyond ±1 on one side).
bool InView(const glm::mat4& worldToClip, const glm::mat4& quadToWorld) {
  const glm::mat4 toClip = worldToClip * quadToWorld;
  glm::vec2 low(1e30f), high(-1e30f);
  for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f),
                                 glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f)}) {
    const glm::vec2 p = glm::vec2(toClip * glm::vec4(corner, 0, 1));
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return high.x >= -1 && low.x <= 1 && high.y >= -1 && low.y <= 1;
}

std::vector<VisibleQuad> CollectQuads(World& world) {
  std::vector<VisibleQuad> quads;
  for (QuadRenderer* renderer : world.FindObjectsOfType<QuadRenderer>()) {
    const Material* material = renderer->material.get();
    if (!renderer->Enabled() || material == nullptr || !material->GetShader()) {
      continue;
    }
    const SceneObject& owner = renderer->Owner();
    quads.push_back(VisibleQuad{material, owner.WorldMatrix(), owner.Layer()});
  }
  return quads;
}

std::vector<Camera*> CamerasInOrder(World& world) {
  std::vector<Camera*> cameras;
  for (Camera* camera : world.FindObjectsOfType<Camera>()) {
    if (camera->Enabled()) {
      cameras.push_back(camera);
    }
  }
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

}  // namespace

bool FrameRenderer::NeedsRender(World& world, glm::ivec2 screenSize) const {
  return !drawnOnce_ || screenSize != lastScreenSize_ || world.Changed();
}

void FrameRenderer::RenderFrame(World& world, glm::ivec2 screenSize, const DrawList* overlay) {
  BeginFrame(world, screenSize);
  int drawCalls = 0;
  int quadCount = 0;
  const std::vector<VisibleQuad> quads = CollectQuads(world);
  std::vector<SortedQuad> sorted;
  for (const Camera* camera : CamerasInOrder(world)) {
    const glm::mat4 view = camera->ViewMatrix();
    const glm::mat4 viewProjection = camera->ViewProjection();
    sorted.clear();
    for (const VisibleQuad& quad : quads) {
      if (camera->DrawsLayer(quad.layer) && InView(viewProjection, quad.world)) {
        sorted.push_back(SortedQuad{&quad, (view * quad.world[3]).z});
      }
    }
    // There is no depth buffer, so everything is drawn back to front (painter's order), which
    // shows what a depth test would: an opaque quad in front covers what lies behind it. At
    // equal depth opaque quads go first, then scene order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const SortedQuad& a, const SortedQuad& b) {
      if (a.depth != b.depth) {
        return a.depth > b.depth;
      }
      return !a.quad->material->Transparent() && b.quad->material->Transparent();
    });
    batcher_.Clear();
    for (const SortedQuad& item : sorted) {
      batcher_.AddWorldQuad(WorldQuad{item.quad->material, item.quad->world});
    }
    RenderPass pass;
    pass.target = camera->target.get();
    pass.size = camera->ViewportSize();
    if (!camera->target) {
      pass.size = screenSize;
    }
    pass.viewProjection = viewProjection;
    pass.clear = camera->clearFlags == CameraClear::SolidColor;
    pass.clearColor = camera->clearColor;
    drawCalls += DrawPass(pass, batcher_);
    quadCount += batcher_.QuadCount();
  }
  if (overlay != nullptr && !overlay->Empty()) {
    batcher_.Clear();
    for (const DrawQuad& quad : overlay->Quads()) {
      batcher_.AddOverlayQuad(quad);
    }
    RenderPass pass;
    pass.size = screenSize;
    pass.viewProjection = glm::ortho(0.0f, static_cast<float>(screenSize.x), 0.0f,
                                     static_cast<float>(screenSize.y), -1.0f, 1.0f);
    pass.overlay = true;
    drawCalls += DrawPass(pass, batcher_);
    quadCount += batcher_.QuadCount();
  }
  lastDrawCalls_ = drawCalls;
  lastQuads_ = quadCount;
  lastScreenSize_ = screenSize;
  drawnOnce_ = true;
  ++framesDrawn_;
  world.ClearChanged();
}

nlohmann::json ToJson(const RenderStats& stats) {
  return {{"textures", stats.textures},      {"framebuffers", stats.framebuffers},
          {"buffers", stats.buffers},        {"programs", stats.programs},
          {"drawCalls", stats.drawCalls},    {"quads", stats.quads},
          {"framesDrawn", stats.framesDrawn}};
}

void Renderer::AddToInspector(World& world) const {
  world.Inspector().AddStatic("Renderer", [this] { return ToJson(Stats()); });
}

RenderStats FrameRenderer::Stats() const {
  RenderStats stats;
  FillLiveCounts(stats);
  stats.drawCalls = lastDrawCalls_;
  stats.quads = lastQuads_;
  stats.framesDrawn = framesDrawn_;
  return stats;
}

}  // namespace engine
