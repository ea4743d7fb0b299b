/*
 * Loads a splash, shows it in the game's container and counts it down. The load's answer comes on
 * the SDK thread; a fill moves to the UI thread, where Present builds and attaches the view, and
 * then returns to the SDK thread for Countdown. A press and the end of the countdown both finish
 * through End, which lets the first of them reach the listener. The steps share one SplashShow,
 * kept alive by pending tasks and the view's handler.
 */
#include <atomic>
#include <cmath>

#include "engine/core/log.h"
#include "sim/android_views.h"
#include "sim/sdk.h"
#include "sim/sim_context.h"

namespace sim {
namespace {

using engine::JavaArgs;
using engine::JavaClass;
using engine::JavaRef;
using engine::JavaValue;

// One splash load: its view goes into the game's container; it ends once, by timeout, skip or
// click.
struct SplashShow {
  JavaRef listener;
  int container = 0;
  int view = 0;
  // Also set by a failed load; Countdown stops when it finds it set.
  std::atomic<bool> ended{false};
};

using Weak = std::weak_ptr<SimContext>;

// Test and set are one step in exchange, so a later caller finds true and the listener hears one
// ending.
void End(SimContext& context, SplashShow& show, const char* method) {
  if (!show.ended.exchange(true)) {
    context.Notify(show.listener, method);
  }
}

// Shows secondsLeft and posts itself for the moment the next number is due. Started at 10 with 5
// seconds, `end` is 15: the step showing 5 posts the next for 15 - 5 + 1 = 11, and the step at 15
// gets 0 and dismisses the splash. Times are worked out from `end`, so a late step does not delay
// the later ones.
void Countdown(const Weak& weak, const std::shared_ptr<SplashShow>& show, double end,
               int secondsLeft) {
  auto context = weak.lock();
  if (!context || show->ended) {
    return;
  }
  if (secondsLeft <= 0) {
    End(*context, *show, "onSplashDismissed");
    return;
  }
  context->screen->Update(show->view, [secondsLeft](AdVisual& visual) {
    visual.countdown = "Skip " + std::to_string(secondsLeft);
  });
  context->sdk.PostAt(end - secondsLeft + 1, [weak, show, end, secondsLeft] {
    Countdown(weak, show, end, secondsLeft - 1);
  });
}

void Present(const Weak& weak, const std::shared_ptr<SplashShow>& show) {
  auto context = weak.lock();
  if (!context) {
    return;
  }
  AdVisual visual = CreativeFor(AdKind::Splash);
  visual.closable = true;  // a splash can be skipped at once
  show->view = context->screen->NewView(visual);
  // The press is posted to the SDK thread, where Countdown runs too, so the listener is called
  // from that thread.
  context->screen->SetControlHandler(show->view, [weak, show](AdControl control) {
    if (auto alive = weak.lock()) {
      alive->sdk.Post([weak, show, control] {
        if (auto still = weak.lock()) {
          End(*still, *show,
              control == AdControl::Action ? "onSplashClicked" : "onSplashDismissed");
        }
      });
    }
  });
  // An error is logged and the countdown still starts, so the listener still gets an ending.
  const std::string error = context->screen->AddChild(show->container, show->view, 17);
  if (!error.empty()) {
    engine::LogError("Tessaly SDK: splash view not added: " + error);
  }
  // Rounded up because the countdown works in whole seconds: a length of 4.2 gives 5.
  const int seconds = static_cast<int>(std::ceil(context->options.timings.splashLength));
  const double end = context->clock.Now() + seconds;
  context->sdk.Post([weak, show, end, seconds] { Countdown(weak, show, end, seconds); });
}

// A missing listener or container throws to the caller at once; a failed load is reported later
// through the listener.
JavaValue LoadSplash(const std::shared_ptr<SimContext>& context, const JavaArgs& args,
                     const std::string& where) {
  auto show = std::make_shared<SplashShow>();
  show->listener = engine::JavaObjectArg(args, 3);
  RequireListener(show->listener, where);
  const auto container = engine::JavaCast<SimView>(engine::JavaObjectArg(args, 1));
  if (!container) {
    throw engine::JavaException("java.lang.NullPointerException: container is null (" + where +
                                ")");
  }
  show->container = container->Node();
  engine::Log("Tessaly SDK: splash load posId=" + engine::JavaString(args, 2));
  const LoadAnswer answer = AnswerLoad(*context, context->options.timings.splashLoad);
  if (answer.outcome == LoadOutcome::Silent) {
    return {};
  }
  Weak weak = context;
  context->sdk.PostAfter(answer.delay, [weak, show, answer] {
    auto alive = weak.lock();
    if (!alive) {
      return;
    }
    if (answer.outcome == LoadOutcome::Fail) {
      show->ended = true;
      alive->Notify(show->listener, "onSplashLoadFailed", {answer.message});
      return;
    }
    alive->ui.Post([weak, show] { Present(weak, show); });  // views are the UI thread's
  });
  return {};
}

}  // namespace

// The Java object holds no state. Each loadSplashAd makes its own SplashShow, so loads from one
// object run independently.
void RegisterSdkSplash(const std::shared_ptr<SimContext>& context) {
  const std::string name = context->SdkClass("TessalySplash");
  context->runtime->Register(
      JavaClass(name)
          .Extends("java.lang.Object")
          .Constructor({},
                       [context, name](const JavaArgs&) -> JavaRef {
                         return context->runtime->Make<engine::JavaInstance>(name);
                       })
          .Method("loadSplashAd",
                  {kActivity, kViewGroup, kString, context->SdkListener("OnTySplashAdListener")},
                  [context, name](const JavaRef&, const JavaArgs& args) {
                    return LoadSplash(context, args, name + ".loadSplashAd");
                  }));
}

}  // namespace sim
