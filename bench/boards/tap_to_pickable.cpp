// TapToPickable: the real main scene under headless GL, stepped as the desktop loop does (real
// frame times, frames on a 60 Hz grid, the UI drawn over the scene, idle frames not drawn):
// from the release of the tap on a picture, which starts an 18 x 18 jigsaw, to the first frame
// after which a press on a piece picks it. 0.1 s of it is the bake's wait in game time.
// Counters: frames stepped, the longest of them, the first (the tap's: set-up and the bake's
// frame) and the last (the atlas made, the pieces shown); and from the tap to the end of the last
// frame that still drew something (the screen still), stepped on past the pickable frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "bench/boards/headless_stage.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/quad_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/ui_draw.h"
#include "game/boards/board_picking.h"
#include "game/boards/board_puzzle.h"
#include "game/boards/cell.h"
#include "game/boards/cell_group.h"
#include "game/game_statics.h"
#include "game/screens/ui_root.h"
#include "game/state/game.h"
#include "tests/support/new_game_world.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPieces = 18;
constexpr float kMenuDt = 1.0f / 60.0f;

class MainScene {
 public:
  MainScene() : stage_(bench::TheHeadlessStage()) {
    ResetGameStatics();
    world_ = test::NewGameWorld();
    const glm::ivec2 size = stage_.platform->DrawableSize();
    world_->Screen().SetSize(size.x, size.y);
    world_->SetRenderHook([this](engine::World& w) { Render(w); });
    ok_ = world_->LoadScene("scenes/main");
  }
  ~MainScene() {
    world_->SetRenderHook({});
    world_.reset();
    ResetGameStatics();
  }
  MainScene(const MainScene&) = delete;
  MainScene& operator=(const MainScene&) = delete;

  bool Ok() const { return ok_; }
  // Whether the last step drew anything on screen.
  bool Drew() const { return drew_; }
  engine::World& World() { return *world_; }

  void StepFixed(float seconds) {
    for (int i = 0; i <= static_cast<int>(seconds / kMenuDt); ++i) {
      world_->Step(kMenuDt);
    }
  }

  // The centre of the first active button of the open window bound to `operation`.
  std::optional<glm::vec2> ButtonCentre(std::string_view window, std::string_view operation,
                                        std::optional<int> argument = std::nullopt) {
    for (engine::SceneObject* open : UIRoot::instance()->Owner().Children()) {
      if (open->Name() != window || open->IsDestroyPending()) {
        continue;
      }
      for (engine::Button* button : open->GetComponentsInChildren<engine::Button>(false)) {
        for (const engine::ButtonBinding& binding : button->bindings) {
          if (binding.operation == operation &&
              (!argument || (binding.argument.kind == engine::ButtonArgument::Kind::Int &&
                             binding.argument.intValue == *argument))) {
            if (auto* rect = button->Owner().GetComponent<engine::LayoutRect>()) {
              return rect->ScreenRect().Center();
            }
          }
        }
      }
    }
    return std::nullopt;
  }

  bool Tap(std::string_view window, std::string_view operation,
           std::optional<int> argument = std::nullopt) {
    const std::optional<glm::vec2> point = ButtonCentre(window, operation, argument);
    if (!point) {
      return false;
    }
    world_->Input().FeedPointerDown(*point);
    world_->Step(kMenuDt);
    world_->Input().FeedPointerUp(*point);
    world_->Step(kMenuDt);
    StepFixed(0.3f);  // the next window takes input once its show has played
    return true;
  }

  // True when a press on the top piece's centre would pick it.
  bool PiecesPickable() {
    for (Board_Puzzle* board : world_->FindObjectsOfType<Board_Puzzle>()) {
      if (!board->IsSetUp() || board->texPuzzle == nullptr || board->groups.empty()) {
        continue;
      }
      const Cell& piece = *board->groups.rbegin()->second->cells.at(0);
      if (!piece.mesh->Owner().ActiveInHierarchy()) {
        continue;
      }
      const glm::vec3 screen =
          boards::MainCamera(*world_).WorldToScreenPoint(piece.mesh->Owner().WorldPosition());
      return boards::PickGroup(*world_, {screen.x, screen.y}) != nullptr;
    }
    return false;
  }

 private:
  void Render(engine::World& world) {
    overlay_.Clear();
    engine::BuildUiDrawList(world, overlay_);
    const glm::ivec2 size = stage_.platform->DrawableSize();
    drew_ = false;
    if (stage_.renderer->NeedsRender(world, size)) {
      drew_ = stage_.renderer->RenderFrame(world, size, &overlay_);
      stage_.platform->Present();
    }
  }

  bench::HeadlessStage& stage_;
  std::unique_ptr<engine::World> world_;
  engine::DrawList overlay_;
  bool ok_ = false;
  bool drew_ = false;
};

// Steps on as the desktop loop would, from `last`, until a frame draws nothing; the end of the
// last frame that drew, or nothing if the screen is not still within `limit` seconds of `start`.
std::optional<Clock::time_point> StillAt(MainScene& scene, Clock::time_point start,
                                         Clock::time_point last, double limit) {
  Clock::time_point drewUntil = last;
  Clock::time_point previous = last;
  while (std::chrono::duration<double>(Clock::now() - start).count() < limit) {
    std::this_thread::sleep_until(previous + std::chrono::microseconds(16667));
    const Clock::time_point before = Clock::now();
    scene.World().Step(std::min(0.25f, std::chrono::duration<float>(before - previous).count()));
    previous = before;
    if (!scene.Drew()) {
      return drewUntil;
    }
    drewUntil = Clock::now();
  }
  return std::nullopt;
}

// One game pick in twenty asks for a rewarded video first; this run has no ad SDK, so nothing
// opens (a notice says so) and the player picks again.
bool OpenGameMenu(MainScene& scene) {
  for (int pick = 0; pick < 20; ++pick) {
    if (!scene.Tap("Win_Classify", "SelectGame", 1)) {
      return false;
    }
    if (scene.ButtonCentre("Win_GameMenu", "SelectImage")) {
      return true;
    }
  }
  return false;
}

void TapToPickable(benchmark::State& state) {
  int frames = 0;
  double longestFrame = 0;
  double firstFrame = 0;
  double lastFrame = 0;
  double still = 0;
  for (auto _ : state) {
    MainScene scene;
    if (!scene.Ok()) {
      state.SkipWithError("the main scene did not load");
      return;
    }
    scene.StepFixed(2.1f);  // past the start-up notice
    if (!scene.Tap("Win_MainMenu", "OnCklickChoosePattern", 1) || !OpenGameMenu(scene)) {
      state.SkipWithError("no way to the landscape jigsaw's menu");
      return;
    }
    Game::piecesX = kPieces;
    Game::piecesY = kPieces;
    const std::optional<glm::vec2> picture = scene.ButtonCentre("Win_GameMenu", "SelectImage");
    if (!picture) {
      state.SkipWithError("no picture to tap");
      return;
    }
    engine::World& world = scene.World();
    world.Input().FeedPointerDown(*picture);
    world.Step(kMenuDt);
    world.Input().FeedPointerUp(*picture);

    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    Clock::time_point nextFrame = start;
    float dt = kMenuDt;
    frames = 0;
    longestFrame = 0;
    while (true) {
      const Clock::time_point before = Clock::now();
      world.Step(dt);
      ++frames;
      const Clock::time_point after = Clock::now();
      const double seconds = std::chrono::duration<double>(after - before).count();
      longestFrame = std::max(longestFrame, seconds);
      firstFrame = frames == 1 ? seconds : firstFrame;
      lastFrame = seconds;
      if (scene.PiecesPickable()) {
        break;
      }
      if (std::chrono::duration<double>(after - start).count() > 5.0) {
        state.SkipWithError("the pieces never became pickable");
        return;
      }
      nextFrame += std::chrono::microseconds(16667);
      nextFrame = std::max(nextFrame, Clock::now());
      std::this_thread::sleep_until(nextFrame);
      const Clock::time_point now = Clock::now();
      dt = std::min(0.25f, std::chrono::duration<float>(now - last).count());
      last = now;
    }
    const Clock::time_point pickable = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(pickable - start).count());
    state.PauseTiming();
    const std::optional<Clock::time_point> stillAt = StillAt(scene, start, pickable, 3.0);
    still = stillAt ? std::chrono::duration<double>(*stillAt - start).count() : 3.0;
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["longest_frame_ms"] = longestFrame * 1000.0;
  state.counters["first_frame_ms"] = firstFrame * 1000.0;
  state.counters["last_frame_ms"] = lastFrame * 1000.0;
  state.counters["still_ms"] = still * 1000.0;  // 3000: not still within 3 s
}

}  // namespace

BENCHMARK(TapToPickable)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
