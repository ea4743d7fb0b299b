/*
 * Plays the part of the game's Android activity, with its banner, full-screen ads and exit. The ad
 * methods post their work to the UI queue and return at once; there the banner's view number and
 * the state of each running ad are kept. A full-screen ad starts in Play, is advanced by Step
 * every quarter second, and ends in Finish, after a close press or in close-early mode. Video
 * results travel back through the main-thread queue as a RewardedVideo message, while
 * interstitials report nothing.
 */
#include "sim/host_activity.h"

#include <any>
#include <atomic>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/message.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "sim/android_views.h"
#include "sim/sdk.h"
#include "sim/sim_context.h"

namespace sim {
namespace {

using engine::JavaArgs;
using engine::JavaClass;
using engine::JavaRef;
using engine::JavaValue;

using Weak = std::weak_ptr<SimContext>;

// Depth-first, a node before its children, so when names repeat the first one in tree order wins.
engine::SceneObject* FindByName(engine::SceneObject& node, const std::string& name) {
  if (node.Name() == name) {
    return &node;
  }
  for (engine::SceneObject* child : node.Children()) {
    if (auto* found = FindByName(*child, name)) {
      return found;
    }
  }
  return nullptr;
}

// The same walk, matching the type name of a component and returning the object that owns it.
engine::SceneObject* FindByComponent(engine::SceneObject& node, const std::string& type) {
  for (engine::Component* component : node.Components()) {
    if (component->TypeName() == type) {
      return &node;
    }
  }
  for (engine::SceneObject* child : node.Children()) {
    if (auto* found = FindByComponent(*child, type)) {
      return found;
    }
  }
  return nullptr;
}

// On the main thread: the message by name to the receiver, as the engine's player would.
void Deliver(engine::World& world, const std::string& receiver, const std::string& status) {
  engine::SceneObject* target = nullptr;
  for (engine::SceneObject* root : world.Roots()) {
    // Once a target is set the conditional keeps it, and the remaining roots are not searched.
    target = target ? target : FindByName(*root, receiver);
  }
  // Component types count only if no object under any root has the name, so a name match in the
  // last root beats a component match in the first.
  for (engine::SceneObject* root : world.Roots()) {
    target = target ? target : FindByComponent(*root, receiver);
  }
  if (target == nullptr) {
    engine::LogError("Host activity: no scene object '" + receiver + "' to receive RewardedVideo(" +
                     status + ")");
    return;
  }
  engine::SendMessage(*target, "RewardedVideo", std::any(status));
}

// Callable from the UI thread, since the scene is touched only in the posted task. The receiver is
// looked up when that task runs, so an object created after the ad ended can still be found.
void Answer(SimContext& context, const std::string& status) {
  engine::Log("Host activity: RewardedVideo " + status);
  engine::World& world = context.world;
  context.world.MainThread().Post([&world, receiver = context.options.hostReceiver, status] {
    Deliver(world, receiver, status);
  });
}

// One of the host's own full-screen ads, played on the UI thread.
struct HostShow {
  AdKind kind = AdKind::Interstitial;
  std::string type;  // the video type named by the game
  int view = 0;
  // Step writes closable and completed: the first decides whether a close press counts, the second
  // becomes the true or false of the answer. Once ended is set, Step and Finish do nothing more
  // for this ad.
  std::atomic<bool> closable{false};
  std::atomic<bool> completed{false};
  std::atomic<bool> ended{false};
};

void Finish(SimContext& context, HostShow& show) {
  // The exchange lets only the first call through, so two queued close presses still hide the
  // layer and answer once.
  if (show.ended.exchange(true)) {
    return;
  }
  context.screen->HideLayer(show.view);
  if (show.kind != AdKind::Interstitial) {
    // A video of type "coins" answers "true;coins" when watched to the end and "false;coins" when
    // closed before that.
    Answer(context, std::string(show.completed ? "true" : "false") + ";" + show.type);
  }
}

// Shows the ad as it stands at `elapsed` seconds and queues the next step. Elapsed is counted in
// steps, not read from the clock, and each step is due at a time measured from `start`, so one
// late step does not push back those after it.
void Step(const Weak& weak, const std::shared_ptr<HostShow>& show, double start, double elapsed) {
  auto context = weak.lock();
  // This ends the chain of steps: a step still queued when the ad is closed finds ended set and
  // queues no other.
  if (!context || show->ended) {
    return;
  }
  const SimTimings& timings = context->options.timings;
  // Tested before completed is updated, so the answer is "false" as long as the early-close time
  // falls within the video.
  if (show->kind != AdKind::Interstitial && context->options.mode == AdsMode::CloseEarly &&
      elapsed >= timings.closeEarlyAfter) {
    Finish(*context, *show);
    return;
  }
  const double length = show->kind == AdKind::Interstitial  ? timings.interstitialLock
                        : show->kind == AdKind::RewardVideo ? timings.rewardVideoLength
                                                            : timings.fullVideoLength;
  const double remaining = length - elapsed;
  // Rounds up, so 3.75 s left shows 4. The small subtraction keeps a rounding error such as
  // 3.0000001 from showing 4 instead of 3.
  const int seconds = static_cast<int>(std::ceil(remaining - 1e-6));
  const bool more = remaining > 0;
  show->completed = !more && show->kind != AdKind::Interstitial;
  // A full-screen video can be skipped once the skip time is reached, and then answers "false"
  // because completed is not yet set. Reward videos and interstitials unlock only at their full
  // length.
  const bool closable =
      !more || (show->kind == AdKind::FullScreenVideo && elapsed >= timings.fullVideoSkipAfter);
  show->closable = closable;
  context->screen->Update(show->view, [&](AdVisual& visual) {
    visual.closable = closable;
    if (show->kind == AdKind::Interstitial) {
      visual.countdown = more ? "Close in " + std::to_string(seconds) + " s" : "";
    } else {
      // With a length of 20 s, 5 s elapsed gives 0.25. A zero length never reaches the division,
      // because `more` is then false.
      visual.progress = static_cast<float>(more ? elapsed / length : 1.0);
      visual.countdown =
          show->kind == AdKind::RewardVideo
              ? (more ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned")
              : "";
    }
  });
  // The last step queues nothing and does not finish the ad: it stays up, now closable, until the
  // player closes it.
  if (more) {
    context->ui.PostAt(start + elapsed + 0.25,
                       [weak, show, start, elapsed] { Step(weak, show, start, elapsed + 0.25); });
  }
}

// Runs on the UI thread, where the Java methods post it.
void Play(const std::shared_ptr<SimContext>& context, AdKind kind, const std::string& type) {
  if (context->options.mode == AdsMode::Offline) {
    return;  // the host's network never answers either
  }
  if (context->options.mode == AdsMode::NoFill) {
    engine::Log("Host activity: no " + std::string(AdKindName(kind)) + " to show");
    // A video that cannot be shown still answers "false" after the failure delay, so the game is
    // not left waiting; an interstitial is dropped with only the log line.
    if (kind != AdKind::Interstitial) {
      Weak weak = context;
      context->ui.PostAfter(context->options.timings.failure, [weak, type] {
        if (auto alive = weak.lock()) {
          Answer(*alive, "false;" + type);
        }
      });
    }
    return;
  }
  auto show = std::make_shared<HostShow>();
  show->kind = kind;
  show->type = type;
  show->view = context->screen->NewView(CreativeFor(kind));
  Weak weak = context;
  context->screen->SetControlHandler(show->view, [weak, show](AdControl control) {
    auto alive = weak.lock();
    if (!alive || control != AdControl::Close) {
      return;
    }
    // The press comes in on the main thread and is handed to the UI queue. There closable is
    // tested when the task runs, so a press made while the ad is locked is normally ignored.
    alive->ui.Post([weak, show] {
      auto still = weak.lock();
      if (still && show->closable) {
        Finish(*still, *show);
      }
    });
  });
  // Posted after the handler is set, so the ad can take presses from the moment it appears. The
  // start time is read when the layer is shown, not when the game asked for it.
  context->ui.Post([weak, show] {
    if (auto alive = weak.lock()) {
      alive->screen->ShowLayer(show->view);
      Step(weak, show, alive->clock.Now(), 0.0);
    }
  });
}

void ShowBanner(const std::shared_ptr<SimContext>& context, int* bannerView,
                const std::string& position) {
  if (context->options.mode == AdsMode::Offline || context->options.mode == AdsMode::NoFill) {
    engine::Log("Host activity: no banner to show");
    return;
  }
  // The view is made once and used again: closing detaches it but keeps its number, and the next
  // showBls adds the same view back.
  if (*bannerView == 0) {
    *bannerView = context->screen->NewView(CreativeFor(AdKind::Banner));
    Weak weak = context;
    const int view = *bannerView;
    context->screen->SetControlHandler(view, [weak, view](AdControl control) {
      if (auto alive = weak.lock(); alive && control == AdControl::Close) {
        alive->ui.Post([weak, view] {
          if (auto still = weak.lock()) {
            still->screen->RemoveChild(AdScreen::kContentView, view);
          }
        });
      }
    });
  }
  // 81 is 80 | 1, the bottom edge centred horizontally; every other position, even an empty one,
  // gives 49, which is 48 | 1, the top edge.
  const int gravity = position == "bottom" ? 81 : 49;
  context->screen->AddChild(AdScreen::kContentView, *bannerView, gravity);  // no-op when up
}

}  // namespace

// The activity extends a class that RegisterAndroidClasses registers, and the content view is made
// as an object of another.
void RegisterHostActivity(const std::shared_ptr<SimContext>& context) {
  engine::JavaRuntime& runtime = *context->runtime;
  // Shared by the showBls and closeBls handlers, which keep it alive. It is read and written only
  // inside UI tasks, so it needs no lock.
  auto bannerView = std::make_shared<int>(0);  // the host's banner: one view, on the UI thread
  Weak weak = context;
  // The context is checked once at the call and again when the task runs, so `work` always
  // receives a live one.
  auto onUi = [weak](std::function<void(const std::shared_ptr<SimContext>&)> work) {
    if (auto alive = weak.lock()) {
      alive->ui.Post([weak, work = std::move(work)] {
        if (auto still = weak.lock()) {
          work(still);
        }
      });
    }
  };
  runtime.Register(
      JavaClass(kHostActivity)
          .Extends(kActivity)
          .Method("showBls", {kString},
                  [onUi, bannerView](const JavaRef&, const JavaArgs& args) -> JavaValue {
                    const std::string position = engine::JavaString(args, 0);
                    onUi([bannerView, position](const std::shared_ptr<SimContext>& alive) {
                      ShowBanner(alive, bannerView.get(), position);
                    });
                    return {};
                  })
          .Method("closeBls", {},
                  [onUi, bannerView](const JavaRef&, const JavaArgs&) -> JavaValue {
                    onUi([bannerView](const std::shared_ptr<SimContext>& alive) {
                      // Before the first showBls the number is 0, which is no child of the content
                      // view, so nothing happens.
                      alive->screen->RemoveChild(AdScreen::kContentView, *bannerView);
                    });
                    return {};
                  })
          .StaticMethod("showIns", {},
                        [onUi](const JavaArgs&) -> JavaValue {
                          onUi([](const std::shared_ptr<SimContext>& alive) {
                            // The type stays empty because an interstitial sends no answer that
                            // would carry it.
                            Play(alive, AdKind::Interstitial, "");
                          });
                          return {};
                        })
          .StaticMethod("onExit", {},
                        [weak](const JavaArgs&) -> JavaValue {
                          if (auto alive = weak.lock()) {
                            engine::Log("Host activity: onExit, finishing the activity");
                            engine::World& world = alive->world;
                            // Quitting goes to the main thread's queue, not the UI queue, so
                            // onExit returns before it happens.
                            world.MainThread().Post([&world] { world.Quit(); });
                          }
                          return {};
                        })
          .StaticMethod("showVideo", {kString},
                        [onUi](const JavaArgs& args) -> JavaValue {
                          const std::string type = engine::JavaString(args, 0);
                          onUi([type](const std::shared_ptr<SimContext>& alive) {
                            Play(alive, AdKind::RewardVideo, type);
                          });
                          return {};
                        })
          .StaticMethod("onShowFullVideo", {kString}, [onUi](const JavaArgs& args) -> JavaValue {
            const std::string type = engine::JavaString(args, 0);
            onUi([type](const std::shared_ptr<SimContext>& alive) {
              Play(alive, AdKind::FullScreenVideo, type);
            });
            return {};
          }));

  context->currentActivity = runtime.Make<engine::JavaInstance>(kHostActivity);
  // Wraps the screen's fixed content node instead of asking for a new one, so views added to what
  // findViewById returns count as attached.
  context->contentView = runtime.Make<SimView>(kFrameLayout, AdScreen::kContentView);
  runtime.Register(JavaClass(engine::kPlayerClass)
                       .Extends("java.lang.Object")
                       .StaticField(engine::kCurrentActivityField, [weak]() -> JavaValue {
                         auto alive = weak.lock();
                         return alive ? alive->currentActivity : JavaRef{};
                       }));
}

}  // namespace sim
