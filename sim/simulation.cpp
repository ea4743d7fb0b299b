#include "sim/simulation.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sim/ad_overlay.h"
#include "sim/android_views.h"
#include "sim/host_activity.h"
#include "sim/sdk.h"
#include "sim/sim_context.h"

namespace sim {
namespace {

constexpr std::size_t kDumpedCalls = 20;

// The overlay's objects are made on the main thread the first time something is shown.
void WatchScreen(const std::shared_ptr<SimContext>& context) {
  // The flag lets only the first screen change through, so a burst of changes posts one creation.
  // The callback is stored in the context's own screen, so it captures the context weakly; a
  // strong pointer would keep the context alive through itself.
  auto requested = std::make_shared<std::atomic<bool>>(false);
  std::weak_ptr<SimContext> weak = context;
  context->screen->SetOnChange([weak, requested] {
    auto alive = weak.lock();
    if (!alive || requested->exchange(true)) {
      return;
    }
    // The context may be gone by the time the main thread runs this, hence the second lock. An
    // overlay already in the world is kept, not doubled.
    alive->world.MainThread().Post([weak] {
      if (auto still = weak.lock(); still && !still->world.FindObjectOfType<AdOverlay>()) {
        AdOverlay::Create(still->world, still->screen);
      }
    });
  });
}

}  // namespace

Simulation::Simulation(engine::World& world, SimOptions options)
    : world_(world),
      runtime_(std::make_shared<engine::JavaRuntime>()),
      context_(std::make_shared<SimContext>(world, std::move(options))) {
  context_->runtime = runtime_.get();
  RegisterAndroidClasses(context_);
  RegisterHostActivity(context_);
  RegisterSdkListeners(context_);
  RegisterSdkEntry(context_);
  RegisterSdkBanner(context_);
  RegisterSdkFullScreenAds(context_);
  RegisterSdkSplash(context_);
  // The registry belongs to the world, which may have had a simulation before this one, so the
  // type can be registered already.
  if (!world.Registry().Find("AdOverlay")) {
    world.Registry().Register<AdOverlay>("AdOverlay");
  }
  WatchScreen(context_);
  // Set before the world gets its bridge, so that on a driven clock nothing the game posts starts
  // ahead of the first Settle.
  SetThreadsHeld(context_->clock.GetSource() == SimClock::Source::Driven);
  world.SetJava(runtime_);
  engine::Log("Android simulation: ads " + AdsModeName(context_->options.mode) + ", SDK package " +
              context_->options.sdkPackage + ", " +
              (context_->clock.GetSource() == SimClock::Source::Driven ? "frame clock"
                                                                       : "real-time clock"));
}

Simulation::~Simulation() {
  // The world may hold another bridge by now; only this simulation's own is taken away.
  if (world_.Java() == runtime_.get()) {
    world_.SetJava(nullptr);
  }
  // The callback goes before the threads stop, so a task still finishing cannot ask for an overlay
  // any more. A post to a thread already stopped is dropped.
  context_->screen->SetOnChange(nullptr);
  context_->sdk.Stop();
  context_->ui.Stop();
}

void Simulation::BeforeStep(double frameSeconds) {
  if (context_->clock.GetSource() != SimClock::Source::Driven) {
    return;
  }
  // Time moves while the threads are still held, so each one then sees the whole frame's due tasks
  // at once and runs them in order of due time.
  context_->clock.Advance(frameSeconds);
  Settle();
}

void Simulation::Settle() {
  SetThreadsHeld(false);
  for (;;) {
    // One pass is not enough, since an SDK task may post to the UI thread just found idle. Say the
    // count is 7: that SDK task makes it 8, so a second pass runs the UI task and makes it 9; the
    // third starts and ends at 9, and both threads are idle.
    const int64_t before = context_->activity.load();
    context_->ui.WaitIdle();
    context_->sdk.WaitIdle();
    if (context_->activity.load() == before) {
      break;
    }
  }
  SetThreadsHeld(context_->clock.GetSource() == SimClock::Source::Driven);
}

void Simulation::SetThreadsHeld(bool held) {
  context_->ui.SetHeld(held);
  context_->sdk.SetHeld(held);
}

const SimOptions& Simulation::Options() const {
  return context_->options;
}

SimClock& Simulation::Clock() {
  return context_->clock;
}

AdScreen& Simulation::Screen() {
  return *context_->screen;
}

TaskThread& Simulation::UiThread() {
  return context_->ui;
}

TaskThread& Simulation::SdkThread() {
  return context_->sdk;
}

nlohmann::json Simulation::State() const {
  nlohmann::json views = nlohmann::json::array();
  const AdScreenState screen = context_->screen->State();
  for (const ShownAdView& view : screen.views) {
    views.push_back({{"id", view.id},
                     {"kind", AdKindName(view.visual.kind)},
                     {"countdown", view.visual.countdown},
                     {"closable", view.visual.closable}});
  }
  // One clock reading serves both threads. At 2.0 a task due at 3.5 shows 1.5, and an overdue one
  // shows 0.
  const double now = context_->clock.Now();
  auto pending = [now](const TaskThread& thread) {
    nlohmann::json due = nlohmann::json::array();
    for (double at : thread.PendingDue()) {
      due.push_back(std::max(0.0, at - now));
    }
    return due;
  };
  nlohmann::json lastCalls = nlohmann::json::array();
  const auto calls = runtime_->Calls();
  // The size test keeps the unsigned subtraction from wrapping: 5 calls start at 0, 50 start at
  // 30.
  for (std::size_t i = calls.size() > kDumpedCalls ? calls.size() - kDumpedCalls : 0;
       i < calls.size(); ++i) {
    lastCalls.push_back(calls[i].Text());
  }
  // Indexed by sdkInit, which must stay within 0 to 3 in this order.
  static constexpr const char* kInit[] = {"not started", "pending", "succeeded", "failed"};
  return {{"mode", AdsModeName(context_->options.mode)},
          {"clock", now},
          {"sdkInit", kInit[context_->sdkInit.load()]},
          {"views", std::move(views)},
          {"toast", screen.toast},
          {"lastToast", context_->screen->LastToast()},
          {"pendingUi", pending(context_->ui)},
          {"pendingSdk", pending(context_->sdk)},
          {"callCount", runtime_->CallCount()},
          {"lastCalls", std::move(lastCalls)}};
}

void Simulation::AddToInspector(engine::World& world) const {
  world.Inspector().AddStatic("AndroidSim", [this] { return State(); });
}

}  // namespace sim
