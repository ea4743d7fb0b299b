/*
 * Declares the listener interfaces, registers the SDK's init call and decides how advert loads
 * end. The init call keeps its progress in the context's sdkInit and answers its listener from the
 * SDK thread after a delay. AnswerLoad reads that state when a load is requested, so a load made
 * before init has succeeded fails, unless the mode keeps it silent. The listener check and the
 * creatives are shared by the banner, splash and full-screen classes.
 */
#include "engine/core/log.h"
#include "sim/sdk.h"
#include "sim/sim_context.h"

namespace sim {
namespace {

using engine::JavaArgs;
using engine::JavaClass;
using engine::JavaValue;

JavaClass Interface(const std::string& name) {
  return JavaClass(name).AsInterface();
}

}  // namespace

// The names and parameters match the Notify calls of the advert classes. They differ between
// kinds: onVideoAdComplete takes a boolean for the full-screen video and nothing for the rewarded
// one.
void RegisterSdkListeners(const std::shared_ptr<SimContext>& context) {
  engine::JavaRuntime& runtime = *context->runtime;
  auto name = [&](const char* simple) { return context->SdkListener(simple); };
  runtime.Register(
      Interface(name("OnTyInitListener")).Declare("onSucceed", {}).Declare("onFailed", {kString}));
  runtime.Register(Interface(name("OnTyBannerAdListener"))
                       .Declare("onBannerLoaded", {kView})
                       .Declare("onBannerFailed", {kString})
                       .Declare("onBannerClicked", {})
                       .Declare("onBannerClosed", {}));
  runtime.Register(Interface(name("OnTyInterstitialAdListener"))
                       .Declare("onInterstitialLoaded", {})
                       .Declare("onInterstitialLoadFailed", {kString})
                       .Declare("onInterstitialClicked", {})
                       .Declare("onInterstitialClosed", {}));
  runtime.Register(Interface(name("OnTyRewardVideoAdListener"))
                       .Declare("onVideoAdLoaded", {})
                       .Declare("onVideoAdShow", {})
                       .Declare("onVideoAdFailed", {kString})
                       .Declare("onVideoAdClicked", {})
                       .Declare("onVideoAdClosed", {})
                       .Declare("onVideoAdComplete", {}));
  runtime.Register(Interface(name("OnTyFullScreenVideoAdListener"))
                       .Declare("onVideoAdLoaded", {})
                       .Declare("onVideoAdShow", {})
                       .Declare("onVideoAdFailed", {kString})
                       .Declare("onVideoAdClosed", {})
                       .Declare("onAdVideoBarClick", {})
                       .Declare("onVideoAdComplete", {"boolean"}));
  runtime.Register(Interface(name("OnTySplashAdListener"))
                       .Declare("onSplashDismissed", {})
                       .Declare("onSplashLoadFailed", {kString})
                       .Declare("onSplashClicked", {}));
}

// `where` goes into the message to show which Java call lacked its listener, such as the SDK class
// name followed by ".init".
void RequireListener(const engine::JavaRef& listener, const std::string& where) {
  if (!listener) {
    throw engine::JavaException("java.lang.NullPointerException: listener is null (" + where + ")");
  }
}

// The answer is fixed at the call, and callers carry it through the delay: a load requested while
// init is pending still fails if init succeeds before the answer arrives.
LoadAnswer AnswerLoad(const SimContext& context, double fillDelay) {
  const SimTimings& timings = context.options.timings;
  switch (context.options.mode) {
    // Tested before the init state, so these modes stay silent whether or not init was called.
    case AdsMode::Offline:
    case AdsMode::Off:
      return {LoadOutcome::Silent, 0, {}};
    case AdsMode::NoFill:
      // Before init has succeeded this mode falls to the check below, so the listener gets the
      // 40002 message after timings.failure instead of the 20001 message after fillDelay.
      if (context.sdkInit == kInitSucceeded) {
        return {LoadOutcome::Fail, fillDelay, "No ad to show (code 20001)"};
      }
      break;
    default:
      break;
  }
  if (context.sdkInit != kInitSucceeded) {
    return {LoadOutcome::Fail, timings.failure, "SDK not initialized (code 40002)"};
  }
  return {LoadOutcome::Fill, fillDelay, {}};
}

// Members left out keep the defaults of AdVisual. The banner is closable from here on; the splash
// gets that in Present, and the full-screen kinds get it from Step once their lock has run out.
AdVisual CreativeFor(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return {.kind = kind, .creative = "UI/ad_banner", .action = "Play", .closable = true};
    case AdKind::Interstitial:
      return {.kind = kind, .creative = "UI/ad_interstitial", .action = "Play free"};
    case AdKind::RewardVideo:
    case AdKind::FullScreenVideo:
      return {.kind = kind, .creative = "UI/ad_video", .action = "Install"};
    case AdKind::Splash:
      return {.kind = kind, .creative = "UI/ad_splash", .action = "Order now"};
  }
  return {};
}

void RegisterSdkEntry(const std::shared_ptr<SimContext>& context) {
  const std::string entry = context->SdkClass("TessalySDK");
  context->runtime->Register(
      JavaClass(entry)
          .Extends("java.lang.Object")
          .StaticMethod(
              "init", {kContext, kString, context->SdkListener("OnTyInitListener")},
              [context, entry](const JavaArgs& args) -> JavaValue {
                engine::JavaRef listener = engine::JavaObjectArg(args, 2);
                RequireListener(listener, entry + ".init");
                const std::string appId = engine::JavaString(args, 1);
                engine::Log("Tessaly SDK: init appId=" + appId);
                // The listener is checked even in this mode, but no task is posted and the state
                // stays pending.
                if (context->options.mode == AdsMode::Offline) {
                  context->sdkInit = kInitPending;
                  return {};  // the network never answers
                }
                const bool fails = context->options.mode == AdsMode::FailInit || appId.empty();
                // A repeated init keeps an earlier success, so loads are still filled while the
                // new answer is on its way.
                if (context->sdkInit != kInitSucceeded) {
                  context->sdkInit = kInitPending;
                }
                std::weak_ptr<SimContext> weak = context;
                // The task holds the listener itself, which keeps it alive until the answer, but
                // the context weakly.
                context->sdk.PostAfter(context->options.timings.init, [weak, listener, fails] {
                  auto alive = weak.lock();
                  if (!alive) {
                    return;
                  }
                  if (fails) {
                    // A failed repeat does not undo a success: after an init with an id and a
                    // second with an empty one, the listener gets onFailed and loads still fill.
                    if (alive->sdkInit != kInitSucceeded) {
                      alive->sdkInit = kInitFailed;
                    }
                    alive->Notify(listener, "onFailed",
                                  {std::string("Invalid app id (code 40001)")});
                  } else {
                    alive->sdkInit = kInitSucceeded;
                    alive->Notify(listener, "onSucceed");
                  }
                });
                return {};
              }));
}

}  // namespace sim
