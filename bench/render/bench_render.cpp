// One frame of a full 18x18 board: 324 display quads, each with its own material copy, all
// sampling one piece atlas; reports the draw calls it took. Drawn whole, and as a drag draws it:
// one piece moved, only where it was and where it is redrawn. `process_cpu_ms` is the CPU the
// frame took in every thread of the process (the software rasteriser has its own threads).
#include <benchmark/benchmark.h>

#include <ctime>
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
// The windowed drag measurement's screen.
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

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

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

enum class Frame { Full, Drag };

void RunFrames(benchmark::State& state, engine::Renderer& renderer, engine::World& world,
               engine::Platform* platform, Frame kind) {
  const glm::ivec2 size = platform ? platform->DrawableSize() : glm::ivec2(kWidth, kHeight);
  world.Screen().SetSize(size.x, size.y);
  renderer.RenderFrame(world, size, nullptr);  // uploads outside the timing
  // The front piece (the last one made) is held and moved back and forth.
  engine::SceneObject& piece = *world.Roots().back();
  const glm::vec3 home = piece.LocalPosition();
  int frame = 0;
  const double cpuStart = ProcessCpuSeconds();
  for (auto _ : state) {
    if (kind == Frame::Full) {
      renderer.RedrawInFull();
    } else {
      piece.SetLocalPosition(home + glm::vec3(frame % 2 == 0 ? 6.0f : 0.0f, 0, 0));
    }
    ++frame;
    renderer.RenderFrame(world, size, nullptr);
    if (platform) {
      platform->Present();  // waits for the GPU work
    }
  }
  const double cpu = ProcessCpuSeconds() - cpuStart;
  state.counters["process_cpu_ms"] = frame > 0 ? 1000.0 * cpu / frame : 0.0;
  state.counters["drawCalls"] = renderer.Stats().drawCalls;
  state.counters["quads"] = renderer.Stats().quads;
  state.counters["pixelsDrawn"] = static_cast<double>(renderer.Stats().pixelsDrawn);
}

// `intoBackBuffer`: drawn straight into the screen's buffer, which keeps its pixels headless as
// in a window on the software rasteriser; otherwise into a kept image copied to the screen, as
// on a GPU and in the browser.
void FramesGl(benchmark::State& state, void (*build)(engine::World&), Frame kind,
              bool intoBackBuffer) {
  engine::SetLogToStderr(false);
  auto platform = test::OpenHeadlessGl(kWidth, kHeight);
  if (!platform) {
    state.SkipWithError("no headless GL");
    return;
  }
  auto renderer = engine::Renderer::CreateGl();
  renderer->SetScreenKeepsFrame(intoBackBuffer);
  {
    engine::World world;
    build(world);
    RunFrames(state, *renderer, world, platform.get(), kind);
  }
  renderer.reset();
}

void BoardFrameGl(benchmark::State& state, Frame kind, bool intoBackBuffer) {
  FramesGl(state, BuildBoard, kind, intoBackBuffer);
}
BENCHMARK_CAPTURE(BoardFrameGl, full, Frame::Full, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BoardFrameGl, drag, Frame::Drag, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BoardFrameGl, full_into_back_buffer, Frame::Full, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BoardFrameGl, drag_into_back_buffer, Frame::Drag, true)
    ->Unit(benchmark::kMillisecond);

// One 8 x 8 pixel quad.
void BuildDot(engine::World& world) {
  world.Store().SetRoot(PUZZLE_ASSETS_DIR);
  engine::RegisterRenderLoaders(world.Store());
  engine::SceneObject& cameraObject = world.CreateObject("Camera");
  cameraObject.SetLocalPosition({0, 0, -1000});
  cameraObject.AddComponent<engine::Camera>().orthographicSize = kHeight / 2.0f;
  auto material = std::make_shared<engine::Material>(
      world.Store().Load<engine::Shader>("shaders/unlit"), "Dot");
  engine::SceneObject& dot = world.CreateObject("Dot");
  dot.SetLocalScale({8, 8, 1});
  dot.AddComponent<engine::QuadRenderer>().material = material;
}

// What the GL costs a frame that draws next to nothing: the dot moved, straight into the back
// buffer. The software rasteriser wakes and waits for all its threads whatever the frame holds,
// so this is the least any frame costs on it.
void NearlyEmptyFrameGl(benchmark::State& state) {
  FramesGl(state, BuildDot, Frame::Drag, true);
}
BENCHMARK(NearlyEmptyFrameGl)->Unit(benchmark::kMillisecond);

// The CPU side alone: walk, sort, batch, and for the drag finding what changed.
void BoardFrameCpu(benchmark::State& state, Frame kind) {
  engine::SetLogToStderr(false);
  auto renderer = engine::Renderer::CreateNull();
  engine::World world;
  BuildBoard(world);
  RunFrames(state, *renderer, world, nullptr, kind);
}
BENCHMARK_CAPTURE(BoardFrameCpu, full, Frame::Full)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BoardFrameCpu, drag, Frame::Drag)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
