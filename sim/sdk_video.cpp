/*
 * Runs interstitials, rewarded videos and full-screen videos through one cycle of load, show and
 * close. Making an ad starts a load; its fill permits one show, which puts the layer up on the UI
 * thread and starts Step on the SDK thread. Step follows the clock, updates the visual and unlocks
 * the close control until the ad's time is up. After Close the next load is started. The flags are
 * atomic because the Java calls read and set them too.
 */
#include <atomic>
#include <cmath>

#include "engine/core/log.h"
#include "sim/sdk.h"
#include "sim/sim_context.h"

namespace sim {
namespace {

using engine::JavaArgs;
using engine::JavaClass;
using engine::JavaRef;
using engine::JavaValue;

constexpr double kStep = 0.25;  // how often a playing ad updates its countdown and progress

// The listener methods of one kind; empty: the interface has none.
struct Callbacks {
  const char* loaded;
  const char* failed;
  const char* shown;
  const char* clicked;
  const char* closed;
};

// The two video kinds differ in the click method. onVideoAdComplete is not in the table because
// its arguments depend on the kind and on how the show ended.
Callbacks CallbacksFor(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return {"onInterstitialLoaded", "onInterstitialLoadFailed", "", "onInterstitialClicked",
              "onInterstitialClosed"};
    case AdKind::FullScreenVideo:
      return {"onVideoAdLoaded", "onVideoAdFailed", "onVideoAdShow", "onAdVideoBarClick",
              "onVideoAdClosed"};
    default:
      return {"onVideoAdLoaded", "onVideoAdFailed", "onVideoAdShow", "onVideoAdClicked",
              "onVideoAdClosed"};
  }
}

// An interstitial, rewarded video or full-screen video: loads itself when made and again after
// each show, shows as a full-screen layer.
class SdkFullScreenAd : public engine::JavaInstance {
 public:
  SdkFullScreenAd(std::string className, AdKind kind, std::string posId, JavaRef listener)
      : JavaInstance(std::move(className)),
        kind(kind),
        posId(std::move(posId)),
        listener(std::move(listener)) {}
  const AdKind kind;
  const std::string posId;
  const JavaRef listener;
  // The layer's node, made once in Make and used again for every show.
  int view = 0;
  // One fill allows one show: Show clears it and the next fill sets it.
  std::atomic<bool> loaded{false};
  std::atomic<bool> loading{false};
  std::atomic<bool> showing{false};
  // Keeps Step from reporting completion twice in a show, and tells Close whether a full-screen
  // video was skipped.
  std::atomic<bool> completed{false};
  // The close state last shown, kept here so that OnPress can ignore a close press while the ad is
  // locked.
  std::atomic<bool> closable{false};
  std::atomic<int> play{0};  // the current show; steps of an older one stop
};

using Weak = std::weak_ptr<SimContext>;
using WeakAd = std::weak_ptr<SdkFullScreenAd>;

// Rounds up, so the count stays at 1 until time is up: 2.75 gives "3". The small amount taken off
// absorbs floating-point error: 3.0000000001 gives "3" as well, not "4".
std::string Seconds(double remaining) {
  return std::to_string(static_cast<int>(std::ceil(remaining - 1e-6)));
}

void Load(const std::shared_ptr<SimContext>& context, const std::shared_ptr<SdkFullScreenAd>& ad) {
  const double delay = ad->kind == AdKind::Interstitial ? context->options.timings.interstitialLoad
                                                        : context->options.timings.videoLoad;
  const LoadAnswer answer = AnswerLoad(*context, delay);
  // The order matters: a silent answer must return before exchange sets loading, since no task
  // would clear it and later loads would be refused.
  if (answer.outcome == LoadOutcome::Silent || ad->loading.exchange(true)) {
    return;
  }
  Weak weak = context;
  WeakAd weakAd = ad;
  context->sdk.PostAfter(answer.delay, [weak, weakAd, answer] {
    auto alive = weak.lock();
    auto ad = weakAd.lock();
    if (!alive || !ad) {
      return;
    }
    ad->loading = false;
    const Callbacks callbacks = CallbacksFor(ad->kind);
    if (answer.outcome == LoadOutcome::Fail) {
      alive->Notify(ad->listener, callbacks.failed, {answer.message});
      return;
    }
    // Set before the listener is called, so the game can call show from inside the loaded
    // callback.
    ad->loaded = true;
    alive->Notify(ad->listener, callbacks.loaded);
  });
}

// Runs on the SDK thread, from Step or from a press. It does not start the next load; both callers
// do that right after it.
void Close(SimContext& context, const std::shared_ptr<SdkFullScreenAd>& ad, bool byPlayer) {
  if (!ad->showing) {
    return;
  }
  // Skipping a full-screen video reports completion with true before the closed callback. A
  // rewarded video closed early gets the closed callback alone.
  if (ad->kind == AdKind::FullScreenVideo && byPlayer && !ad->completed) {
    context.Notify(ad->listener, "onVideoAdComplete", {true});  // skipped
  }
  // A step already posted carries the old number and returns at its first check, so it cannot
  // touch the next show.
  ++ad->play;
  ad->showing = false;
  context.screen->HideLayer(ad->view);
  context.Notify(ad->listener, CallbacksFor(ad->kind).closed);
}

// One step of a show that began at `start` on the clock, on the SDK thread.
void Step(const Weak& weak, const WeakAd& weakAd, int play, double start, double elapsed) {
  // Each run draws one state of the ad and posts the next run. `elapsed` grows by exactly kStep
  // per run and does not measure how late the task was.
  auto context = weak.lock();
  auto ad = weakAd.lock();
  if (!context || !ad || ad->play != play) {
    return;
  }
  const SimTimings& timings = context->options.timings;
  const bool video = ad->kind != AdKind::Interstitial;
  // Checked before the completion code below, so with closeEarlyAfter shorter than the video, the
  // listener gets the closed callback without onVideoAdComplete.
  if (video && context->options.mode == AdsMode::CloseEarly && elapsed >= timings.closeEarlyAfter) {
    Close(*context, ad, false);  // the player left before the end
    Load(context, ad);
    return;
  }
  AdVisual visual;
  bool more = true;
  if (!video) {
    const double remaining = timings.interstitialLock - elapsed;
    more = remaining > 0;
    visual.countdown = more ? "Close in " + Seconds(remaining) + " s" : "";
    visual.closable = !more;
  } else {
    const double length =
        ad->kind == AdKind::RewardVideo ? timings.rewardVideoLength : timings.fullVideoLength;
    const double remaining = length - elapsed;
    more = remaining > 0;
    // The last step can pass the end: a length of 1.1 s is first exceeded at 1.25 s, where the
    // ratio would be about 1.14, so progress is set to 1.
    visual.progress = static_cast<float>(more ? elapsed / length : 1.0);
    if (ad->kind == AdKind::RewardVideo) {
      visual.countdown = more ? "Reward in " + Seconds(remaining) + " s" : "Reward earned";
      visual.closable = !more;
    } else {
      // The skip lock runs apart from the length: with 5 s and 15 s, closing opens at 5 s while
      // progress goes on to 15 s. The lock must not be longer than the video, because no step runs
      // after the end to open it.
      const double lock = timings.fullVideoSkipAfter - elapsed;
      visual.closable = lock <= 0;
      visual.countdown = visual.closable ? "" : "Skip in " + Seconds(lock) + " s";
    }
  }
  ad->closable = visual.closable;
  // Just the three changing members are copied; the creative and the action stay as Show set them.
  context->screen->Update(ad->view, [&visual](AdVisual& shown) {
    shown.countdown = visual.countdown;
    shown.closable = visual.closable;
    shown.progress = visual.progress;
  });
  if (more) {
    // Due times build on `start`, so late tasks do not add up: a show begun at 20 has steps due at
    // 20.25, 20.5 and 20.75.
    context->sdk.PostAt(start + elapsed + kStep, [weak, weakAd, play, start, elapsed] {
      Step(weak, weakAd, play, start, elapsed + kStep);
    });
    return;
  }
  // The false passed for a full-screen video means it was not skipped. The layer stays up after
  // this until the player closes it.
  if (video && !ad->completed.exchange(true)) {
    if (ad->kind == AdKind::RewardVideo) {
      context->Notify(ad->listener, "onVideoAdComplete");
    } else {
      context->Notify(ad->listener, "onVideoAdComplete", {false});
    }
  }
}

void OnPress(const Weak& weak, const WeakAd& weakAd, AdControl control) {
  auto context = weak.lock();
  if (!context) {
    return;
  }
  // Handled on the SDK thread, where Step and Close run as well, so a press cannot fall in the
  // middle of a step.
  context->sdk.Post([weak, weakAd, control] {
    auto alive = weak.lock();
    auto ad = weakAd.lock();
    if (!alive || !ad || !ad->showing) {
      return;
    }
    if (control == AdControl::Action) {
      alive->Notify(ad->listener, CallbacksFor(ad->kind).clicked);
    } else if (ad->closable) {
      // Close comes first, so the ad is no longer showing and its closed callback has been sent
      // before the next load begins.
      Close(*alive, ad, true);
      Load(alive, ad);
    }
  });
}

JavaValue Show(const std::shared_ptr<SimContext>& context,
               const std::shared_ptr<SdkFullScreenAd>& ad) {
  // An early show, or a second one during a show, is logged and dropped without an exception or a
  // listener call.
  if (!ad->loaded || ad->showing) {
    engine::Log("Tessaly SDK: " + std::string(AdKindName(ad->kind)) + " " + ad->posId +
                " is not ready; show ignored");
    return {};
  }
  // The flags are reset before any task is posted, so the first step and early presses see the new
  // show's state.
  ad->loaded = false;
  ad->showing = true;
  ad->completed = false;
  ad->closable = false;
  const int play = ++ad->play;
  // The node still holds the last show's countdown, progress and close control, so it gets a fresh
  // creative first.
  context->screen->Update(ad->view,
                          [kind = ad->kind](AdVisual& shown) { shown = CreativeFor(kind); });
  Weak weak = context;
  WeakAd weakAd = ad;
  context->ui.Post([weak, view = ad->view] {
    if (auto alive = weak.lock()) {
      alive->screen->ShowLayer(view);
    }
  });
  context->sdk.Post([weak, weakAd, play] {
    auto alive = weak.lock();
    auto shown = weakAd.lock();
    if (!alive || !shown) {
      return;
    }
    // The interstitial's name is empty, as its listener declares no such method. For videos this
    // callback comes before the first step.
    if (const char* method = CallbacksFor(shown->kind).shown; *method != '\0') {
      alive->Notify(shown->listener, method);
    }
    // The show's time starts when this task runs on the SDK thread, not when the game called show.
    Step(weak, weakAd, play, alive->clock.Now(), 0.0);
  });
  return {};
}

std::shared_ptr<SdkFullScreenAd> Make(const std::shared_ptr<SimContext>& context,
                                      const std::string& name, AdKind kind, const JavaArgs& args,
                                      std::size_t listenerIndex) {
  JavaRef listener = engine::JavaObjectArg(args, listenerIndex);
  RequireListener(listener, name + ".<init>");
  auto ad =
      context->runtime->Make<SdkFullScreenAd>(name, kind, engine::JavaString(args, 1), listener);
  // The view and its handler are in place before Load, because a fill makes show possible and Show
  // relies on the view.
  ad->view = context->screen->NewView(CreativeFor(kind));
  Weak weak = context;
  WeakAd weakAd = ad;
  context->screen->SetControlHandler(
      ad->view, [weak, weakAd](AdControl control) { OnPress(weak, weakAd, control); });
  engine::Log("Tessaly SDK: " + std::string(AdKindName(kind)) + " " + ad->posId + " loading");
  Load(context, ad);
  return ad;
}

JavaClass AdClass(const std::shared_ptr<SimContext>& context, const std::string& name, AdKind kind,
                  engine::JavaParams params) {
  // The listener is the last parameter: index 2, or 3 for the full-screen video, which has an
  // orientation before it. Read here because params is moved away below.
  const std::size_t listenerIndex = params.size() - 1;
  JavaClass javaClass(name);
  javaClass.Extends("java.lang.Object")
      .Constructor(
          std::move(params),
          [context, name, kind, listenerIndex](const JavaArgs& args) -> JavaRef {
            // Checked before Make, so a refused orientation creates no view and starts no load. A
            // value that is not an int32_t is reported as null.
            if (kind == AdKind::FullScreenVideo) {
              const auto* orientation = std::get_if<int32_t>(&args[2]);
              if (orientation == nullptr) {
                throw engine::JavaException(
                    "java.lang.NullPointerException: orientation is null (" + name + ".<init>)");
              }
              if (*orientation != 1 && *orientation != 2) {
                throw engine::JavaException("java.lang.IllegalArgumentException: orientation " +
                                            std::to_string(*orientation) +
                                            " is neither VERTICAL (1) nor "
                                            "HORIZONTAL (2) (" +
                                            name + ".<init>)");
              }
            }
            return Make(context, name, kind, args, listenerIndex);
          })
      .Method("show", {}, [context](const JavaRef& self, const JavaArgs&) {
        return Show(context, std::static_pointer_cast<SdkFullScreenAd>(self));
      });
  // Interstitials get no isReady; the game learns of a fill from onInterstitialLoaded.
  if (kind != AdKind::Interstitial) {
    javaClass.Method("isReady", {}, [](const JavaRef& self, const JavaArgs&) -> JavaValue {
      const auto& ad = static_cast<const SdkFullScreenAd&>(*self);
      return ad.loaded && !ad.showing;
    });
  }
  return javaClass;
}

}  // namespace

void RegisterSdkFullScreenAds(const std::shared_ptr<SimContext>& context) {
  engine::JavaRuntime& runtime = *context->runtime;
  runtime.Register(
      AdClass(context, context->SdkClass("TessalyInterstitial"), AdKind::Interstitial,
              {kActivity, kString, context->SdkListener("OnTyInterstitialAdListener")}));
  runtime.Register(
      AdClass(context, context->SdkClass("TessalyRewardVideo"), AdKind::RewardVideo,
              {kActivity, kString, context->SdkListener("OnTyRewardVideoAdListener")}));
  runtime.Register(AdClass(context, context->SdkClass("TessalyFullScreenVideo"),
                           AdKind::FullScreenVideo,
                           {kActivity, kString, "java.lang.Integer",
                            context->SdkListener("OnTyFullScreenVideoAdListener")}));
}

}  // namespace sim
