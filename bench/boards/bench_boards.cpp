// The jigsaw board under headless GL, at 6 x 6, 12 x 12, 18 x 18 (the game's largest) and
// 50 x 50 (too many for the game's menus; here to show how set-up grows with the pieces):
//   BoardSetUp/N  from the board's clone and "SetData" to playable (groups cloned and cut, the
//                 bake rendered, copied into the atlas, pieces scattered); the 0.1 s bake wait
//                 is game time and is stepped over, not waited for;
//   BakeFrame/N   the frame that renders the bake layout, alone (finished on the GPU);
//   DragFrame     one frame of play while a piece is dragged at 18 x 18: the board's tick, then
//                 rendering (finished on the GPU).
// Counters: draw calls of the frames, peak resident memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

#include "bench/boards/headless_stage.h"
#include "engine/core/message.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/picture.h"
#include "engine/render/quad_renderer.h"
#include "game/base/lib.h"
#include "game/boards/board_picking.h"
#include "game/boards/board_puzzle.h"
#include "game/boards/cell.h"
#include "game/boards/cell_group.h"
#include "game/state/game.h"
#include "tests/support/new_game_world.h"

namespace {

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A world with the board camera on the shared stage, rendering every step.
struct BoardStage {
  BoardStage() {
    bench::HeadlessStage& stage = bench::TheHeadlessStage();
    world = test::NewGameWorld();
    renderer = stage.renderer.get();
    test::RenderEveryStep(*world, *renderer, *stage.platform, /*present=*/true);
    test::AddBoardCamera(*world);
    boardRoot = &world->CreateObject("Board Root");
    Game::image = world->Store().Load<engine::Picture>("Pictures/landscapes/01");
    boardTemplate = world->Store().Load<engine::Template>("Boards/Board_Puzzle");
  }
  ~BoardStage() {
    world->SetRenderHook({});
    world.reset();
    Game::image.reset();
  }
  BoardStage(const BoardStage&) = delete;
  BoardStage& operator=(const BoardStage&) = delete;

  // Clone and "SetData": the bake layout stands, not yet rendered.
  Board_Puzzle& CloneBoard(int pieces) {
    Lib::RemoveObjects(boardRoot);
    world->ProcessDestroyed();
    Game::piecesX = pieces;
    Game::piecesY = pieces;
    engine::SceneObject& clone = boardTemplate->Instantiate(*world, boardRoot);
    engine::SendMessage(clone, "SetData");
    return *clone.GetComponent<Board_Puzzle>();
  }
  void RenderBake() {
    world->Step(1.0f / 60.0f);
    bakeDrawCalls = renderer->Stats().drawCalls;
  }
  // Past the wait: read-back, display quads, scatter.
  void FinishBake() { world->Step(0.1f); }

  Board_Puzzle& StartBoard(int pieces) {
    Board_Puzzle& board = CloneBoard(pieces);
    RenderBake();
    FinishBake();
    return board;
  }

  std::unique_ptr<engine::World> world;
  engine::Renderer* renderer = nullptr;
  engine::SceneObject* boardRoot = nullptr;
  std::shared_ptr<engine::Template> boardTemplate;
  int bakeDrawCalls = 0;
};

bool Playable(const Board_Puzzle& board, int pieces) {
  return board.texPuzzle != nullptr && static_cast<int>(board.groups.size()) == pieces * pieces;
}

void BoardSetUp(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0));
  BoardStage stage;
  stage.StartBoard(pieces);  // shaders, masks and the picture uploaded outside the timing
  for (auto _ : state) {
    Board_Puzzle& board = stage.StartBoard(pieces);
    state.PauseTiming();
    if (!Playable(board, pieces)) {
      state.SkipWithError("the board did not become playable");
    }
    state.ResumeTiming();
  }
  state.counters["pieces"] = pieces * pieces;
  state.counters["draw_calls_bake_frame"] = stage.bakeDrawCalls;
  state.counters["draw_calls_first_play_frame"] = stage.renderer->Stats().drawCalls;
  state.counters["peak_rss_MB"] = PeakMegabytes();
}

void BakeFrame(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0));
  BoardStage stage;
  stage.StartBoard(pieces);
  for (auto _ : state) {
    state.PauseTiming();
    stage.CloneBoard(pieces);
    state.ResumeTiming();
    stage.RenderBake();
    state.PauseTiming();
    stage.FinishBake();
    state.ResumeTiming();
  }
  state.counters["pieces"] = pieces * pieces;
  state.counters["draw_calls"] = stage.bakeDrawCalls;
}

void DragFrame(benchmark::State& state) {
  constexpr int kPieces = 18;
  BoardStage stage;
  Board_Puzzle& board = stage.StartBoard(kPieces);
  engine::World& world = *stage.world;
  // Hold the top piece and move it back and forth.
  const Cell& piece = *board.groups.at(kPieces * kPieces - 1)->cells.at(0);
  const glm::vec3 screen =
      boards::MainCamera(world).WorldToScreenPoint(piece.mesh->Owner().WorldPosition());
  const glm::vec2 start{screen.x, screen.y};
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

void BoardSizes(benchmark::internal::Benchmark* benchmark) {
  for (int pieces : {6, 12, 18, 50}) {
    benchmark->Arg(pieces);
  }
}

}  // namespace

BENCHMARK(BoardSetUp)
    ->Apply(BoardSizes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BakeFrame)
    ->Apply(BoardSizes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(DragFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
