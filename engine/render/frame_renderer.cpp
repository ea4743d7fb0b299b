/*
 * Turns the world's cameras and quads, plus the overlay, into a list of passes and draws only the
 * part of the screen that changed. RenderFrame builds two descriptions side by side: the plan the
 * backend executes, and the record compared with the previous frame's. The comparison gives the
 * damaged rectangles and the place where the drawing first differs. When that place repeats above
 * enough quads, the drawing beneath it is captured once and later copied back instead of redrawn.
 * The record, the split and the held background carry over between calls, so the comparisons must
 * run before the stored frame is replaced.
 */
#include "engine/render/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/quad_records.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

struct VisibleQuad {
  const QuadRenderer* renderer;
  int layer;
};

struct SortedQuad {
  const QuadRenderer* renderer;
  const QuadRecord* record;
};

// Quads come in the order the world lists them, which the stable sort later keeps as the
// tie-break. The index in this list is also the quad's slot in records_, the same for each camera
// of the frame.
std::vector<VisibleQuad> CollectQuads(World& world) {
  std::vector<VisibleQuad> quads;
  for (QuadRenderer* renderer : world.ObjectsOfTypeCached<QuadRenderer>()) {
    const Material* material = renderer->material.get();
    if (!renderer->Enabled() || material == nullptr || !material->GetShader()) {
      continue;
    }
    quads.push_back(VisibleQuad{renderer, renderer->Owner().Layer()});
  }
  return quads;
}

std::vector<Camera*> CamerasInOrder(World& world) {
  std::vector<Camera*> cameras;
  for (Camera* camera : world.ObjectsOfTypeCached<Camera>()) {
    if (camera->Enabled()) {
      cameras.push_back(camera);
    }
  }
  // Lower depth draws first and so ends up underneath; cameras of equal depth keep the world's
  // order. Depths 1, 0, 1 give the second camera, then the first, then the third.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

// Idle this long (game time), the background is let go: the memory of a screen-sized image,
// against one frame drawn whole when the next drag starts.
constexpr double kBackgroundIdleSeconds = 1.0;

// A background pays for its making (a whole frame's drawing) only over a deep enough pile.
constexpr size_t kMinBackgroundQuads = 16;

// Whole passes before the split count in full, its own pass only up to the split. Passes of 10 and
// 8 quads split at pass 1, quad 3 give 13; a split past the last pass counts every quad.
size_t QuadsBefore(const DrawnFrame& frame, DrawSplit split) {
  size_t count = 0;
  for (size_t p = 0; p < frame.passes.size() && p <= split.pass; ++p) {
    count += p < split.pass ? frame.passes[p].quads.size()
                            : std::min(split.quad, frame.passes[p].quads.size());
  }
  return count;
}

// A clip rect's pixels, widened to whole pixels: the scissor rounds it.
PixelRect ClipPixels(const ScreenRect& clip) {
  // One more pixel is added on each side beyond the rounding. With x 10.4 and width 5.2, x0 is 9
  // and x1 is 17, so the width comes out as 8.
  const int x0 = static_cast<int>(std::floor(clip.x)) - 1;
  const int y0 = static_cast<int>(std::floor(clip.y)) - 1;
  const int x1 = static_cast<int>(std::ceil(clip.x + clip.width)) + 1;
  const int y1 = static_cast<int>(std::ceil(clip.y + clip.height)) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// One pass as it will be drawn: its quads' vertices and states.
struct FrameRenderer::PlannedPass {
  RenderPass pass;
  std::vector<QuadVertices> vertices;
  std::vector<BatchState> states;
  std::vector<PixelRect> bounds;  // for the screen's passes: what each quad can touch
};

bool FrameRenderer::NeedsRender(World& world, glm::ivec2 screenSize) const {
  return !drawnOnce_ || redrawInFull_ || screenSize != lastScreenSize_ || world.Changed();
}

void FrameRenderer::FrameSkipped(World& world) {
  // lastRenderTime_ moves on at each RenderFrame call, even one that finds nothing to draw, so the
  // idle time counts from the last call, not from the last drawn frame.
  if (backgroundHeld_ && world.TimePrecise() - lastRenderTime_ >= kBackgroundIdleSeconds) {
    ReleaseBackground();
    backgroundHeld_ = false;
  }
}

bool FrameRenderer::RenderFrame(World& world, glm::ivec2 screenSize, const DrawList* overlay) {
  lastRenderTime_ = world.TimePrecise();
  const bool kept = BeginFrame(world, screenSize);
  const std::vector<VisibleQuad> quads = CollectQuads(world);
  std::vector<PlannedPass> plan;
  DrawnFrame frame;
  frame.size = screenSize;
  std::vector<SortedQuad> sorted;
  for (const Camera* camera : CamerasInOrder(world)) {
    const QuadRecords::Camera seen{camera, camera->ViewMatrix(), camera->ViewProjection(),
                                   !camera->target, screenSize};
    sorted.clear();
    records_.BeginCamera(seen, quads.size());
    for (size_t i = 0; i < quads.size(); ++i) {
      const VisibleQuad& quad = quads[i];
      if (camera->DrawsLayer(quad.layer)) {
        // The sorted list keeps a pointer to this record, so it must stay valid until the loop
        // below has copied its vertices and state.
        const QuadRecord& record = records_.Of(i, *quad.renderer);
        if (record.inView) {
          sorted.push_back(SortedQuad{quad.renderer, &record});
        }
      }
    }
    // There is no depth buffer, so everything is drawn back to front (painter's order), which
    // shows what a depth test would: an opaque quad in front covers what lies behind it. At
    // equal depth opaque quads go first, then scene order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const SortedQuad& a, const SortedQuad& b) {
      // Depths are compared exactly, since a tolerance would break the strict ordering the sort
      // requires. Depths 7 opaque, 3 blended and 3 opaque come out as 7, 3 opaque, 3 blended.
      if (a.record->depth != b.record->depth) {
        return a.record->depth > b.record->depth;
      }
      return !a.record->state.blend && b.record->state.blend;
    });
    PlannedPass& planned = plan.emplace_back();
    planned.pass.target = camera->target.get();
    planned.pass.size = camera->target ? camera->ViewportSize() : screenSize;
    planned.pass.viewProjection = seen.viewProjection;
    planned.pass.clear = camera->clearFlags == CameraClear::SolidColor;
    planned.pass.clearColor = camera->clearColor;
    planned.vertices.reserve(sorted.size());
    planned.states.reserve(sorted.size());
    DrawnPass* drawn = nullptr;
    if (camera->target) {
      frame.bounded = false;  // what it draws may be sampled on screen
    } else {
      drawn = &frame.passes.emplace_back();
      drawn->viewProjection = seen.viewProjection;
      drawn->clear = planned.pass.clear;
      drawn->clearColor = planned.pass.clearColor;
      drawn->quads.reserve(sorted.size());
      planned.bounds.reserve(sorted.size());
    }
    for (const SortedQuad& item : sorted) {
      planned.vertices.push_back(item.record->vertices);
      planned.states.push_back(item.record->state);
      if (drawn == nullptr) {
        continue;
      }
      DrawnQuad& record = drawn->quads.emplace_back();
      record.source = item.renderer;
      record.vertices = item.record->vertices;
      record.material = item.renderer->material.get();
      record.materialOwner = item.renderer->material;
      record.materialVersion = item.record->lookVersion;
      record.bounds = item.record->bounds;
      planned.bounds.push_back(record.bounds);
    }
  }
  // The overlay's pass is recorded even when empty, so that frames keep the same passes.
  PlannedPass& planned = plan.emplace_back();
  planned.pass.size = screenSize;
  // Overlay positions are screen pixels with y going up from the bottom edge: at 800 by 600, the
  // point (400, 300) lands at the centre of clip space.
  planned.pass.viewProjection = glm::ortho(0.0f, static_cast<float>(screenSize.x), 0.0f,
                                           static_cast<float>(screenSize.y), -1.0f, 1.0f);
  planned.pass.overlay = true;
  DrawnPass& drawnOverlay = frame.passes.emplace_back();
  drawnOverlay.viewProjection = planned.pass.viewProjection;
  if (overlay != nullptr) {
    for (const DrawQuad& quad : overlay->Quads()) {
      planned.vertices.push_back(Batcher::VerticesOf(quad));
      planned.states.push_back(Batcher::StateOf(quad));
      DrawnQuad& record = drawnOverlay.quads.emplace_back();
      record.vertices = planned.vertices.back();
      if (quad.material) {
        record.material = quad.material.get();
        record.materialOwner = quad.material;
        record.materialVersion = LookVersion(*quad.material);
      }
      if (quad.texture) {
        record.texture = quad.texture.get();
        record.textureOwner = quad.texture;
        record.textureVersion = quad.texture->Version();
      }
      record.clipped = quad.clipped;
      record.clip = quad.clip;
      const PixelRect clip = ClipPixels(quad.clip);
      record.bounds = QuadBounds(record.vertices, planned.pass.viewProjection, screenSize,
                                 quad.clipped ? &clip : nullptr);
      planned.bounds.push_back(record.bounds);
    }
  }

  FrameDamage damage;
  damage.full = !kept || !drawnOnce_ || redrawInFull_;
  if (!damage.full) {
    damage = CompareFrames(lastFrame_, frame);
  }
  // Taken while lastFrame_ still holds the previous frame. On the first frame there is none, and
  // the SIZE_MAX pass keeps the split from being stored or used below.
  const DrawSplit split = drawnOnce_ ? FirstDifference(lastFrame_, frame) : DrawSplit{SIZE_MAX, 0};
  if (!frame.bounded && backgroundHeld_) {
    ReleaseBackground();  // a render target it shows may have changed
    backgroundHeld_ = false;
  }
  // A split indexes the recorded passes but is applied to the plan. A camera drawing into a render
  // target adds a planned pass without a record, so the two no longer line up and no background is
  // used.
  const BackgroundUse background =
      damage.full || damage.None() || plan.size() != frame.passes.size()
          ? BackgroundUse::None
          : PlanBackground(frame, split);
  // Has to follow PlanBackground, which compares this split with the one stored by an earlier
  // frame.
  if (split.pass < frame.passes.size()) {
    lastSplit_ = split;  // a frame drawn again as it was (in full, say) leaves it
  }
  redrawInFull_ = false;
  // The local frame must not be read after this; drawn refers to the stored one, which the next
  // call compares against.
  const DrawnFrame& drawn = (lastFrame_ = std::move(frame));
  lastScreenSize_ = screenSize;
  drawnOnce_ = true;
  world.ClearChanged();
  records_.FrameDone();
  // The new record is already stored, but nothing was drawn: EndFrame is skipped, and the regions
  // and counters keep the values of the last drawn frame.
  if (damage.None()) {
    return false;
  }

  int drawCalls = 0;
  int quadCount = 0;
  int64_t pixels = 0;
  lastRegions_.clear();
  // Making a background draws the whole screen even when the damage is small, because the captured
  // image must be right everywhere for later copies.
  if (damage.full || background == BackgroundUse::Make) {
    lastRegions_.push_back({0, 0, screenSize.x, screenSize.y});
    ClearScreen(screenSize, nullptr);
    if (background == BackgroundUse::Make) {
      drawCalls += DrawMakingBackground(drawn, split, plan, quadCount);
    } else {
      for (const PlannedPass& pass : plan) {
        drawCalls += DrawPlanned(pass, nullptr, quadCount);
      }
    }
    pixels = static_cast<int64_t>(screenSize.x) * screenSize.y;
  } else {
    // Every region is drawn whole, from the clear (or the background) up, so overlapping
    // regions need no care.
    for (const PixelRect& region : damage.rects) {
      if (background == BackgroundUse::Copy) {
        drawCalls += DrawOverBackground(plan, region, quadCount);
      } else {
        ClearScreen(screenSize, &region);
        for (const PlannedPass& pass : plan) {
          drawCalls += DrawPlanned(pass, &region, quadCount);
        }
      }
      pixels += static_cast<int64_t>(region.width) * region.height;
    }
    lastRegions_ = damage.rects;
  }
  EndFrame();
  lastDrawCalls_ = drawCalls;
  lastQuads_ = quadCount;
  lastPixelsDrawn_ = pixels;
  ++framesDrawn_;
  return true;
}

int FrameRenderer::DrawPlanned(const PlannedPass& planned, const PixelRect* region, int& quadCount,
                               size_t first, size_t end, bool withClear) {
  batcher_.Clear();
  end = std::min(end, planned.vertices.size());
  for (size_t i = first; i < end; ++i) {
    // Passes into render targets have no bounds, so the index test keeps their quads in.
    if (region != nullptr && i < planned.bounds.size() &&
        Empty(Intersect(planned.bounds[i], *region))) {
      continue;  // the scissor would keep every pixel of it out
    }
    batcher_.Add(planned.vertices[i], planned.states[i]);
  }
  quadCount += batcher_.QuadCount();
  // The pass is handed on even with no quads left in the batch, as it may still have to clear.
  if (withClear || !planned.pass.clear) {
    return DrawPass(planned.pass, batcher_, region);
  }
  RenderPass pass = planned.pass;
  pass.clear = false;
  return DrawPass(pass, batcher_, region);
}

FrameRenderer::BackgroundUse FrameRenderer::PlanBackground(const DrawnFrame& frame,
                                                           DrawSplit split) {
  // Only the drawing before backgroundSplit_ has to match. A background held up to quad 20 still
  // serves a frame that first differs at quad 30.
  if (backgroundHeld_ && BeginsWith(frame, background_, backgroundSplit_)) {
    return BackgroundUse::Copy;
  }
  if (backgroundHeld_) {
    ReleaseBackground();
    backgroundHeld_ = false;
  }
  // Two frames in a row that changed from the same place on: a drag, an animation. What lies
  // before that place is drawn once, and then only copied.
  const bool repeated = split == lastSplit_ && split.pass < frame.passes.size();
  // If two successive frames first differ at pass 0, quad 20, the second one makes the background
  // and a third with the same beginning copies it. At quad 12 none is made, being under 16.
  return repeated && !backgroundFailed_ && QuadsBefore(frame, split) >= kMinBackgroundQuads
             ? BackgroundUse::Make
             : BackgroundUse::None;
}

int FrameRenderer::DrawMakingBackground(const DrawnFrame& frame, DrawSplit split,
                                        const std::vector<PlannedPass>& plan, int& quadCount) {
  int drawCalls = 0;
  for (size_t p = 0; p < split.pass; ++p) {
    drawCalls += DrawPlanned(plan[p], nullptr, quadCount);
  }
  // The split pass's own clear belongs to this first half. The capture must come between the
  // halves, when the screen shows only what lies before the split.
  drawCalls += DrawPlanned(plan[split.pass], nullptr, quadCount, 0, split.quad);
  if (CaptureBackground(frame.size)) {
    background_ = DrawingBefore(frame, split);
    backgroundSplit_ = split;
    backgroundHeld_ = true;
  } else {
    backgroundFailed_ = true;  // else every frame of a drag would be drawn whole
  }
  // Clearing again here would wipe the first half. This runs whether or not the capture worked, so
  // the frame is complete either way.
  drawCalls += DrawPlanned(plan[split.pass], nullptr, quadCount, split.quad, SIZE_MAX, false);
  for (size_t p = split.pass + 1; p < plan.size(); ++p) {
    drawCalls += DrawPlanned(plan[p], nullptr, quadCount);
  }
  return drawCalls;
}

int FrameRenderer::DrawOverBackground(const std::vector<PlannedPass>& plan, const PixelRect& region,
                                      int& quadCount) {
  CopyBackground(region);
  int drawCalls = 0;
  for (size_t p = backgroundSplit_.pass; p < plan.size(); ++p) {
    const bool split = p == backgroundSplit_.pass;
    // The copied image already contains the split pass's clear and first quads, so that pass
    // resumes at backgroundSplit_.quad without clearing; later passes run whole.
    drawCalls += DrawPlanned(plan[p], &region, quadCount, split ? backgroundSplit_.quad : 0,
                             SIZE_MAX, !split);
  }
  return drawCalls;
}

nlohmann::json ToJson(const RenderStats& stats) {
  return {{"textures", stats.textures},       {"framebuffers", stats.framebuffers},
          {"buffers", stats.buffers},         {"programs", stats.programs},
          {"drawCalls", stats.drawCalls},     {"quads", stats.quads},
          {"pixelsDrawn", stats.pixelsDrawn}, {"framesDrawn", stats.framesDrawn}};
}

void Renderer::AddToInspector(World& world) const {
  // The closure keeps a bare this, so the renderer has to outlive any call the inspector makes to
  // it.
  world.Inspector().AddStatic("Renderer", [this] { return ToJson(Stats()); });
}

RenderStats FrameRenderer::Stats() const {
  RenderStats stats;
  FillLiveCounts(stats);
  stats.drawCalls = lastDrawCalls_;
  stats.quads = lastQuads_;
  stats.pixelsDrawn = lastPixelsDrawn_;
  stats.framesDrawn = framesDrawn_;
  return stats;
}

}  // namespace engine
