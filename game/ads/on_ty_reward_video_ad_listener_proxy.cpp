/*
 * Carries the rewarded video's callbacks to the ad manager. A failure invokes VideoShowFail, a
 * completion VideoShowSuccess, and a close calls ShowVideoNoOutcome, each as work posted to the
 * game thread. The other callbacks only log or toast.
 */
#include "game/ads/on_ty_reward_video_ad_listener_proxy.h"

#include "game/ads/ad_manager_orvane.h"
#include "game/ads/java_value_cast.h"
#include "game/ads/log_utils.h"
#include "game/ads/sdk_names.h"
#include "game/ads/tessaly_context.h"
#include "game/ads/toast_utils.h"

OnTyRewardVideoAdListenerProxy::OnTyRewardVideoAdListenerProxy(
    std::shared_ptr<TessalyContext> context)
    : ListenerProxy(std::move(context), SdkListener("OnTyRewardVideoAdListener")) {
  On("onVideoAdLoaded", [](const engine::JavaArgs&) {
    ToastUtils::showToast("视频广告加载完毕");
    LogUtils::print("-onVideoAdLoaded-");
  });
  On("onVideoAdShow", [](const engine::JavaArgs&) { LogUtils::print("-onVideoAdShow-"); });
  On("onVideoAdFailed", [this](const engine::JavaArgs& args) {
    const std::string message = JavaStringArg(args, 0, "onVideoAdFailed message");
    ToastUtils::showToast("onVideoAdFailed：" + message);
    LogUtils::print("-onVideoAdFailed-：" + message);
    // The manager is touched only inside the game-thread work and looked up when that work runs,
    // so a manager gone by then is skipped.
    context_->RunOnGameThread([] {
      if (AdManager_Orvane* ads = AdManager_Orvane::Instence_.Get()) {
        ads->VideoShowFail.Invoke();
      }
    });
  });
  On("onVideoAdClicked", [](const engine::JavaArgs&) { LogUtils::print("-onVideoAdClicked-"); });
  On("onVideoAdClosed", [this](const engine::JavaArgs&) {
    LogUtils::print("-onVideoAdClosed-");
    // This handler does not know whether onVideoAdComplete came before it, so ShowVideoNoOutcome
    // is posted either way.
    context_->RunOnGameThread([] {
      if (AdManager_Orvane* ads = AdManager_Orvane::Instence_.Get()) {
        ads->ShowVideoNoOutcome();
      }
    });
  });
  On("onVideoAdComplete", [this](const engine::JavaArgs&) {
    context_->RunOnGameThread([] {
      if (AdManager_Orvane* ads = AdManager_Orvane::Instence_.Get()) {
        ads->VideoShowSuccess.Invoke();
      }
    });
  });
}
