/*
 * Starts the ads once the SDK reports success: the handler hops to the game thread, sets the
 * banner flag and asks the manager for an interstitial and a rewarded video. A failure only leaves
 * a log line.
 */
#include "game/ads/on_ty_init_listener_proxy.h"

#include "game/ads/ad_manager_orvane.h"
#include "game/ads/log_utils.h"
#include "game/ads/sdk_names.h"
#include "game/ads/tessaly_context.h"

OnTyInitListenerProxy::OnTyInitListenerProxy(std::shared_ptr<TessalyContext> context)
    : ListenerProxy(std::move(context), SdkListener("OnTyInitListener")) {
  On("onSucceed", [this](const engine::JavaArgs&) {
    LogUtils::print("=====初始化成功=====");
    context_->RunOnGameThread([] {
      AdManager_Orvane* ads = AdManager_Orvane::Instence_.Get();
      if (ads == nullptr) {
        return;
      }
      ads->IsShowBanner = true;
      ads->LoadInterstitial();
      ads->LoadRewardVideo();
    });
  });
  // The SDK's message is not shown.
  On("onFailed", [](const engine::JavaArgs&) { LogUtils::print("=====初始化失败====="); });
}
