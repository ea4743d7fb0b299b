/*
 * Registers the banner class with the simulated Java runtime and answers its load requests on the
 * SDK thread. A load settles its answer at once through AnswerLoad; a delayed task then reports
 * the failure or hands the listener the banner's view. Presses on that view are posted to the same
 * thread, so the listener is called from there in both cases. Tasks and handlers hold the context
 * and the banner weakly and do nothing once either is gone.
 */
#include <atomic>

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

class SdkBanner : public engine::JavaInstance {
 public:
  SdkBanner(std::string className, std::string posId, JavaRef listener)
      : JavaInstance(std::move(className)),
        posId(std::move(posId)),
        listener(std::move(listener)) {}
  const std::string posId;
  const JavaRef listener;
  // True from an answered request until its task runs; loadAd ignores calls in between.
  std::atomic<bool> loading{false};
  // Lets onBannerClosed through once per fill; the next fill clears it.
  std::atomic<bool> closed{false};
  JavaRef view;  // made on the SDK thread at the first fill, then kept
};

// The banner view is the SDK's; the player's presses on it reach the listener.
void OnPress(const std::weak_ptr<SimContext>& weak, const std::weak_ptr<SdkBanner>& weakBanner,
             AdControl control) {
  auto context = weak.lock();
  if (!context) {
    return;
  }
  context->sdk.Post([weak, weakBanner, control] {
    auto alive = weak.lock();
    auto banner = weakBanner.lock();
    if (!alive || !banner) {
      return;
    }
    // Clicks are reported every time, while exchange passes on just the first close since the last
    // fill.
    if (control == AdControl::Action) {
      alive->Notify(banner->listener, "onBannerClicked");
    } else if (!banner->closed.exchange(true)) {
      alive->Notify(banner->listener, "onBannerClosed");
    }
  });
}

void Load(const std::shared_ptr<SimContext>& context, const std::shared_ptr<SdkBanner>& banner) {
  const LoadAnswer answer = AnswerLoad(*context, context->options.timings.bannerLoad);
  // Returns before loading is set: no task would clear it, and every later loadAd would be
  // ignored.
  if (answer.outcome == LoadOutcome::Silent) {
    return;
  }
  banner->loading = true;
  std::weak_ptr<SimContext> weak = context;
  std::weak_ptr<SdkBanner> weakBanner = banner;
  context->sdk.PostAfter(answer.delay, [weak, weakBanner, answer] {
    auto alive = weak.lock();
    auto banner = weakBanner.lock();
    if (!alive || !banner) {
      return;
    }
    banner->loading = false;
    if (answer.outcome == LoadOutcome::Fail) {
      alive->Notify(banner->listener, "onBannerFailed", {answer.message});
      return;
    }
    // The node and its handler are made once, so a reload passes the same view to the listener
    // again.
    if (!banner->view) {
      const int node = alive->screen->NewView(CreativeFor(AdKind::Banner));
      alive->screen->SetControlHandler(
          node, [weak, weakBanner](AdControl control) { OnPress(weak, weakBanner, control); });
      banner->view = alive->runtime->Make<SimView>(alive->SdkClass("widget.TyBannerView"), node);
    }
    // Cleared before the listener hears of the fill, so a press on the refilled banner can report
    // a close again.
    banner->closed = false;
    alive->Notify(banner->listener, "onBannerLoaded", {banner->view});
  });
}

}  // namespace

void RegisterSdkBanner(const std::shared_ptr<SimContext>& context) {
  engine::JavaRuntime& runtime = *context->runtime;
  runtime.Register(JavaClass(context->SdkClass("widget.TyBannerView")).Extends(kFrameLayout));
  const std::string name = context->SdkClass("TessalyBanner");
  runtime.Register(
      JavaClass(name)
          .Extends("java.lang.Object")
          .Constructor({kActivity, kString, context->SdkListener("OnTyBannerAdListener")},
                       [context, name](const JavaArgs& args) -> JavaRef {
                         // Checked before the object is made, so a missing listener throws out of
                         // the Java constructor.
                         RequireListener(engine::JavaObjectArg(args, 2), name + ".<init>");
                         return context->runtime->Make<SdkBanner>(name, engine::JavaString(args, 1),
                                                                  engine::JavaObjectArg(args, 2));
                       })
          .Method("loadAd", {}, [context](const JavaRef& self, const JavaArgs&) -> JavaValue {
            auto banner = std::static_pointer_cast<SdkBanner>(self);
            engine::Log("Tessaly SDK: banner loadAd posId=" + banner->posId);
            if (banner->loading) {
              return {};  // one request at a time, as the SDK does
            }
            Load(context, banner);
            return {};
          }));
}

}  // namespace sim
