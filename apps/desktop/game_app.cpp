#include "apps/desktop/game_app.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "apps/desktop/control_session.h"
#include "apps/desktop/field_override_apply.h"
#include "apps/desktop/frame_outputs.h"
#include "apps/desktop/input_script.h"
#include "apps/desktop/modules.h"
#include "apps/desktop/scene_start.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_audio.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_draw.h"
#include "game/game_statics.h"
#include "sim/simulation.h"

namespace app {
namespace {

constexpr double kFrameInterval = 1.0 / 60.0;
// A real frame time longer than this (a breakpoint, a suspended laptop) counts as this much,
// so timers do not leap.
constexpr double kMaxRealFrameTime = 0.25;
// An idle loop still steps this often, for per-frame timers that no event announces. The frame
// after an idle sleep may be this much longer than kMaxRealFrameTime, so game time stays exact.
constexpr double kLongestIdleSleep = 1.0;

void Inject(engine::Platform& platform, const ScriptEvent& event) {
  switch (event.kind) {
    case ScriptEvent::Kind::Down:
      platform.InjectPointer(engine::PointerAction::Down, event.position);
      break;
    case ScriptEvent::Kind::Move:
      platform.InjectPointer(engine::PointerAction::Move, event.position);
      break;
    case ScriptEvent::Kind::Up:
      platform.InjectPointer(engine::PointerAction::Up, event.position);
      break;
    case ScriptEvent::Kind::KeyBack:
      platform.InjectBackKey();
      break;
    case ScriptEvent::Kind::KeyHome:
      platform.InjectHomeKey();
      break;
  }
}

// The game's static state (the chosen picture, the bus) can hold textures with GPU copies: it is
// let go on the way out while the GL context still exists, not at process exit after it.
struct GameStaticsRelease {
  GameStaticsRelease() = default;
  GameStaticsRelease(const GameStaticsRelease&) = delete;
  GameStaticsRelease& operator=(const GameStaticsRelease&) = delete;
  ~GameStaticsRelease() { ResetGameStatics(); }
};

class FrameLoop {
 public:
  FrameLoop(const CommandLine& options, engine::Platform& platform, engine::Renderer& renderer,
            engine::World& world, sim::Simulation* simulation, std::vector<ScriptEvent> script,
            ControlSession* control)
      : options_(options),
        platform_(platform),
        renderer_(renderer),
        world_(world),
        simulation_(simulation),
        script_(std::move(script)),
        control_(control),
        outputs_(options.screenshots, options.dumps),
        countsFrames_(options.frames || !options.inputPath.empty() ||
                      !options.screenshots.empty() || !options.dumps.empty()) {
    world_.SetRenderHook([this](engine::World& w) { Render(w); });
    world_.MainThread().SetWakeUp([&platform] { platform.Wake(); });
    renderer_.SetScreenKeepsFrame(platform_.KeepsBackBuffer());
  }
  ~FrameLoop() {
    world_.MainThread().SetWakeUp({});
    world_.SetRenderHook({});
  }

  // Returns true when every requested output was written.
  bool Run() {
    const double started = platform_.Seconds();
    double last = started;
    nextFrameAt_ = started;
    int64_t frame = 1;
    for (;; ++frame) {
      std::vector<ScriptEvent> events = script_.EventsFor(frame);
      if (control_ != nullptr) {
        std::optional<std::vector<ScriptEvent>> commanded = control_->BeforeFrame(frame - 1);
        if (!commanded) {
          --frame;  // told to stop before this frame
          break;
        }
        events = std::move(*commanded);
      }
      for (const ScriptEvent& event : events) {
        Inject(platform_, event);
      }
      if (!platform_.PollEvents(world_.Input(), world_.Screen())) {
        engine::Log("Window closed");
        --frame;  // this frame was never stepped
        break;
      }
      const double now = platform_.Seconds();
      const double longest = kMaxRealFrameTime + std::exchange(idleSleep_, 0.0);
      const double dt = options_.dt ? *options_.dt : std::clamp(now - last, 0.0, longest);
      last = now;

      forceRender_ = outputs_.WantsScreenshot(frame);
      rendered_ = false;
      changed_ = false;
      if (simulation_ != nullptr) {
        simulation_->BeforeStep(dt);
      }
      world_.Step(static_cast<float>(dt));
      if (rendered_) {
        outputs_.WriteScreenshots(frame, renderer_);
      }
      if (changed_) {
        Present();
        ++presented_;
      }
      outputs_.WriteDumps(frame, world_, &renderer_);

      if (options_.frames && frame >= *options_.frames) {
        break;
      }
      if (world_.QuitRequested()) {
        engine::Log("Quit requested");
        break;
      }
      Pace(now);
    }
    if (control_ != nullptr) {
      control_->Ended(frame);
    }
    outputs_.ReportUnwritten(frame);
    // Benchmarks read this line: how much drawing the run cost.
    engine::Log("Frames: " + std::to_string(frame) + " stepped, " + std::to_string(presented_) +
                " presented in " + std::to_string(platform_.Seconds() - started) + " s");
    return !outputs_.Failed();
  }

 private:
  void Render(engine::World& world) {
    // The UI list is built every frame: building it is what notices that the UI changed.
    overlay_.Clear();
    engine::BuildUiDrawList(world, overlay_);
    const glm::ivec2 size = platform_.DrawableSize();
    if (!forceRender_ && !renderer_.NeedsRender(world, size)) {
      renderer_.FrameSkipped(world);
      return;
    }
    changed_ = renderer_.RenderFrame(world, size, &overlay_);
    rendered_ = true;
  }

  // Only the regions redrawn, where the platform can show part of a frame.
  void Present() {
    presentRegions_.clear();
    for (const engine::PixelRect& r : renderer_.RedrawnRegions()) {
      presentRegions_.push_back({r.x, r.y, r.width, r.height});
    }
    platform_.PresentRegions(presentRegions_);
  }

  // Waits until the next frame is due, never spinning. With a fixed --dt the loop steps every dt
  // (headless: as fast as it can, for tests and benchmarks). In real time frames follow the
  // display's refresh, at most one per refresh whatever woke the loop (vsync does not pace
  // every display server); once frames have drawn nothing, the loop sleeps until an event comes
  // or a routine is due.
  void Pace(double frameStart) {
    if (options_.dt) {
      const double left = *options_.dt - (platform_.Seconds() - frameStart);
      if (left > 0 && !platform_.Headless()) {
        platform_.WaitForEvents(left);
      }
      return;
    }
    const double interval = platform_.RefreshInterval();
    double now = platform_.Seconds();
    nextFrameAt_ += interval;
    if (nextFrameAt_ < now - interval) {
      nextFrameAt_ = now;  // after a long frame the grid starts again instead of catching up
    }
    quietFrames_ = rendered_ ? 0 : quietFrames_ + 1;
    if (MaySleepUntilDue()) {
      const double due = std::min(kLongestIdleSleep, world_.SecondsUntilDue());
      if (frameStart + due > nextFrameAt_) {
        idleSleep_ = due;
        platform_.WaitForEvents(frameStart + due - now);
        now = platform_.Seconds();
        nextFrameAt_ = std::max(nextFrameAt_, now);
      }
    }
    if (nextFrameAt_ > now) {
      std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameAt_ - now));
    }
  }

  // Two frames in a row that drew nothing (the second shows that the first one's input changed
  // nothing either), and no run that counts frames (a script, outputs by frame, --frames).
  bool MaySleepUntilDue() const {
    return quietFrames_ >= 2 && !countsFrames_ && !platform_.Headless();
  }

  const CommandLine& options_;
  engine::Platform& platform_;
  engine::Renderer& renderer_;
  engine::World& world_;
  sim::Simulation* simulation_;
  ScriptPlayer script_;
  ControlSession* control_;
  FrameOutputs outputs_;
  engine::DrawList overlay_;
  std::vector<engine::ScreenRegion> presentRegions_;
  bool forceRender_ = false;
  bool rendered_ = false;  // the world changed and was rendered
  bool changed_ = false;   // ... and the screen with it: presented
  int64_t presented_ = 0;
  double nextFrameAt_ = 0;
  double idleSleep_ = 0;
  int quietFrames_ = 0;
  bool countsFrames_ = false;
};

// The Android stand-ins, unless --ads off. A fixed --dt drives their clock by frames.
std::unique_ptr<sim::Simulation> StartSimulation(engine::World& world, const CommandLine& options) {
  if (options.ads == sim::AdsMode::Off) {
    engine::Log("Ads off: no Java bridge, the game is not on Android");
    return nullptr;
  }
  const auto clock = options.dt ? sim::SimClock::Source::Driven : sim::SimClock::Source::Real;
  auto simulation = std::make_unique<sim::Simulation>(world, sim::OptionsFor(options.ads, clock));
  simulation->AddToInspector(world);
  return simulation;
}

}  // namespace

int RunGame(const CommandLine& options, const std::filesystem::path& assetsRoot) {
  if (!options.logPath.empty() && !engine::SetLogFile(options.logPath)) {
    return kExitUsage;
  }
  std::vector<ScriptEvent> script;
  if (!options.inputPath.empty()) {
    InputScriptResult read = ReadInputScript(options.inputPath);
    if (!read.events) {
      engine::LogError("--input: " + read.error);
      return kExitUsage;
    }
    script = std::move(*read.events);
  }

  engine::PlatformOptions platformOptions;
  platformOptions.headless = options.headless;
  platformOptions.width = options.width;
  platformOptions.height = options.height;
  if (options.dpi) {
    platformOptions.dpi = *options.dpi;
  }
  std::unique_ptr<engine::Platform> platform = engine::Platform::Create(platformOptions);
  if (!platform) {
    engine::LogError("Cannot start: no window or GL context (see above)");
    return kExitFailure;
  }
  std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateGl();
  if (!renderer) {
    engine::LogError("Cannot start: the renderer could not be created (see above)");
    return kExitFailure;
  }

  engine::World world;
  const GameStaticsRelease releaseStatics;
  world.MakeCurrent();
  world.Store().SetRoot(assetsRoot);
  RegisterModules(world);
  world.SetAudio(engine::OpenAudio(platform->Headless()));
  if (options.seed) {
    world.Random().Seed(*options.seed);
  }
  const glm::ivec2 drawable = platform->DrawableSize();
  world.Screen().SetSize(drawable.x, drawable.y);
  world.Screen().SetDpi(platform->Dpi());

  // Before the scene starts, so the game's creation calls find the Java bridge; after the
  // world, so it goes (threads joined, bridge taken back) while the world is still there.
  std::unique_ptr<sim::Simulation> simulation = StartSimulation(world, options);

  if (!StartScene(world, options.scene)) {
    return kExitFailure;
  }
  if (std::string error = ApplyFieldOverrides(world, options.overrides); !error.empty()) {
    engine::LogError(error);
    return kExitUsage;
  }

  std::optional<ControlSession> control;
  if (options.control) {
    control.emplace(std::cin, std::cout, world, *renderer, options.headless);
  }
  FrameLoop loop(options, *platform, *renderer, world, simulation.get(), std::move(script),
                 control ? &*control : nullptr);
  return loop.Run() ? kExitOk : kExitFailure;
}

}  // namespace app
