// One frame of a full 18x18 board: 324 display quads, each with its own material copy, all
// sampling one piece atlas; reports the draw calls it took.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "tests/support/headless_gl.h"

namespace {

constexpr int kPieces = 18;

void BuildBoard(engine::World& world) {
  world.Store().SetRoot(PUZZLE_ASSETS_DIR);
  engine::RegisterRenderLoaders(world.Store());
  engine::SceneObject& cameraObject = world.CreateObject("Camera");
  cameraObject.SetLocalPosition({0, 0, -1000});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographicSize = 360;
  camera.clearColor = {0.2f, 0.3f, 0.4f, 1};
  // A 1638 x 1638 atlas, as a 512-pixel picture on this board makes.
  auto atlas = engine::Texture::Create(1638, 1638, "atlas");
  for (int y = 0; y < atlas->Height(); ++y) {
    for (int x = 0; x < atlas->Width(); ++x) {
      atlas->SetPixel(x, y, {uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255});
    }
  }
  auto shared = std::make_shared<engine::Material>(
      world.Store().Load<engine::Shader>("shaders/unlit"), "Piece");
  shared->SetTransparent(true);
  shared->SetMainTexture(atlas);
  for (int i = 0; i < kPieces * kPieces; ++i) {
    const int x = i % kPieces, y = i / kPieces;
    auto material = shared->Copy();
    material->SetTextureScale("_MainTex", glm::vec2(1.0f / kPieces));
    material->SetTextureOffset("_MainTex", {float(x) / kPieces, 1 - float(y + 1) / kPieces});
    engine::SceneObject& piece = world.CreateObject("Cell");
    piece.SetLocalPosition({x * 38 - 323, 323 - y * 38, -2.0f * i});
    piece.SetLocalScale({76, 76, 1});
    piece.AddComponent<engine::QuadRenderer>().material = material;
  }
}

void RunFrames(benchmark::State& state, engine::Renderer& renderer, engine::World& world,
               engine::Platform* platform) {
  const glm::ivec2 size = platform ? platform->DrawableSize() : glm::ivec2(1280, 720);
  world.Screen().SetSize(size.x, size.y);
  renderer.RenderFrame(world, size, nullptr);  // uploads outside the timing
  for (auto _ : state) {
    world.MarkChanged();
    renderer.RenderFrame(world, size, nullptr);
    if (platform) {
      platform->Present();  // waits for the GPU work
    }
  }
  state.counters["drawCalls"] = renderer.Stats().drawCalls;
  state.counters["quads"] = renderer.Stats().quads;
}

void BM_BoardFrameGl(benchmark::State& state) {
  engine::SetLogToStderr(false);
  auto platform = test::OpenHeadlessGl(1280, 720);
  if (!platform) {
    state.SkipWithError("no headless GL");
    return;
  }
  auto renderer = engine::Renderer::CreateGl();
  {
    engine::World world;
    BuildBoard(world);
    RunFrames(state, *renderer, world, platform.get());
  }
  renderer.reset();
}
BENCHMARK(BM_BoardFrameGl)->Unit(benchmark::kMillisecond);

// The CPU side alone: walk, sort, batch.
void BM_BoardFrameCpu(benchmark::State& state) {
  engine::SetLogToStderr(false);
  auto renderer = engine::Renderer::CreateNull();
  engine::World world;
  BuildBoard(world);
  RunFrames(state, *renderer, world, nullptr);
}
BENCHMARK(BM_BoardFrameCpu)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
