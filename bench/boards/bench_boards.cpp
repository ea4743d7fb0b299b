// The jigsaw board at its largest, 18 x 18 = 324 pieces, under headless GL:
//   BoardSetUp   from the board's clone and "SetData" to playable (groups cloned and cut, the
//                bake rendered, read back into the atlas, pieces scattered); the 0.1 s bake wait
//                is game time and is stepped over, not waited for;
//   DragFrame    one frame of play while a piece is dragged: the board's tick, then rendering
//                (finished on the GPU).
// Counters: draw calls of the last frame, peak resident memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/message.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/picture.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/renderer.h"
#include "game/base/lib.h"
#include "game/boards/board_puzzle.h"
#include "game/boards/cell.h"
#include "game/boards/cell_group.h"
#include "game/state/game.h"
#include "tests/support/headless_gl.h"
#include "tests/support/new_game_world.h"

namespace {

constexpr int kPieces = 18;

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One headless platform, world and GL renderer for the whole run.
struct Stage {
  Stage() {
    engine::SetLogToStderr(false);
    platform = test::OpenHeadlessGl(1280, 720);
    world = test::NewGameWorld();
    renderer = engine::Renderer::CreateGl();
    test::RenderEveryStep(*world, *renderer, *platform, /*present=*/true);
    test::AddBoardCamera(*world);
    boardRoot = &world->CreateObject("Board Root");
    Game::piecesX = kPieces;
    Game::piecesY = kPieces;
    Game::image = world->Store().Load<engine::Picture>("Pictures/landscapes/01");
    boardTemplate = world->Store().Load<engine::Template>("Boards/Board_Puzzle");
  }
  ~Stage() {
    world->SetRenderHook({});
    world.reset();
    renderer.reset();
    Game::image.reset();
  }

  // Clone, set up, render the bake, step over the wait: returns the playable board.
  Board_Puzzle& StartBoard() {
    Lib::RemoveObjects(boardRoot);
    world->ProcessDestroyed();
    engine::SceneObject& clone = boardTemplate->Instantiate(*world, boardRoot);
    engine::SendMessage(clone, "SetData");
    world->Step(1.0f / 60.0f);  // renders the bake layout
    bakeDrawCalls = renderer->Stats().drawCalls;
    world->Step(0.1f);  // the routine resumes: read-back, display quads, scatter
    return *clone.GetComponent<Board_Puzzle>();
  }

  std::unique_ptr<engine::Platform> platform;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::Renderer> renderer;
  engine::SceneObject* boardRoot = nullptr;
  std::shared_ptr<engine::Template> boardTemplate;
  int bakeDrawCalls = 0;
};

Stage& TheStage() {
  static Stage stage;
  return stage;
}

void BoardSetUp(benchmark::State& state) {
  Stage& stage = TheStage();
  stage.StartBoard();  // shaders, masks and the picture uploaded outside the timing
  for (auto _ : state) {
    Board_Puzzle& board = stage.StartBoard();
    benchmark::DoNotOptimize(board.texPuzzle);
    state.PauseTiming();
    if (!board.texPuzzle || board.groups.size() != kPieces * kPieces) {
      state.SkipWithError("the board did not become playable");
    }
    state.ResumeTiming();
  }
  state.counters["draw_calls_bake_frame"] = stage.bakeDrawCalls;
  state.counters["draw_calls_first_play_frame"] = stage.renderer->Stats().drawCalls;
  state.counters["peak_rss_MB"] = PeakMegabytes();
}

void DragFrame(benchmark::State& state) {
  Stage& stage = TheStage();
  Board_Puzzle& board = stage.StartBoard();
  engine::World& world = *stage.world;
  // Hold the top piece and move it back and forth.
  const Cell& piece = *board.groups.at(kPieces * kPieces - 1)->cells.at(0);
  const glm::vec3 centre = piece.mesh->Owner().WorldPosition();
  const float pixelsPerUnit = static_cast<float>(world.Screen().Height()) / 1000.0f;
  const glm::vec2 start{world.Screen().Width() / 2.0f + centre.x * pixelsPerUnit,
                        world.Screen().Height() / 2.0f + centre.y * pixelsPerUnit};
  world.Input().FeedPointerDown(start);
  world.Step(1.0f / 60.0f);
  if (!board.curGroup) {
    state.SkipWithError("no piece was picked");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    const float dx = (frame++ % 2 == 0) ? 6.0f : -6.0f;
    world.Input().FeedPointerMove(start + glm::vec2(dx, 0));
    world.Step(1.0f / 60.0f);
  }
  world.Input().FeedPointerUp(start);
  world.Step(1.0f / 60.0f);
  state.counters["draw_calls"] = stage.renderer->Stats().drawCalls;
  state.counters["quads"] = stage.renderer->Stats().quads;
  state.counters["peak_rss_MB"] = PeakMegabytes();
}

}  // namespace

BENCHMARK(BoardSetUp)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(DragFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
