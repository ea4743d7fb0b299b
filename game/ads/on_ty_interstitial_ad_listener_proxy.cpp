/*
 * Registers handlers for the interstitial's callbacks: a load is toasted and logged, a failure and
 * a close are logged. None of them changes the game's state or requests another ad.
 */
#include "game/ads/on_ty_interstitial_ad_listener_proxy.h"

#include "game/ads/java_value_cast.h"
#include "game/ads/log_utils.h"
#include "game/ads/sdk_names.h"
#include "game/ads/toast_utils.h"

OnTyInterstitialAdListenerProxy::OnTyInterstitialAdListenerProxy(
    std::shared_ptr<TessalyContext> context)
    : ListenerProxy(std::move(context), SdkListener("OnTyInterstitialAdListener")) {
  On("onInterstitialLoaded", [](const engine::JavaArgs&) {
    ToastUtils::showToast("插屏广告加载完毕");
    LogUtils::print("interstitial loaded---");
  });
  On("onInterstitialLoadFailed", [](const engine::JavaArgs& args) {
    LogUtils::print("interstitial onInterstitialLoadFailed---：" +
                    JavaStringArg(args, 0, "onInterstitialLoadFailed message"));
  });
  // Registered although it does nothing: without an entry, Invoke would throw a JavaException for
  // this callback.
  On("onInterstitialClicked", [](const engine::JavaArgs&) {});
  On("onInterstitialClosed",
     [](const engine::JavaArgs&) { LogUtils::print("close interstitial"); });
}
