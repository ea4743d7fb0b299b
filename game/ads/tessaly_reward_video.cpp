/*
 * Creates the Java rewarded video on the constructing thread and shows it on the UI thread if it
 * is ready. If it is not, the ad manager gets the same ShowVideoNoOutcome call on the game thread
 * that the listener makes on a close.
 */
#include "game/ads/tessaly_reward_video.h"

#include "game/ads/ad_manager_orvane.h"
#include "game/ads/java_value_cast.h"
#include "game/ads/log_utils.h"
#include "game/ads/on_ty_reward_video_ad_listener_proxy.h"
#include "game/ads/sdk_names.h"
#include "game/ads/tessaly_context.h"

TessalyRewardVideo::TessalyRewardVideo(std::string posId)
    : posId(std::move(posId)), context_(TessalyContext::Instance()) {
  engine::JavaBridge* java = context_->Java();
  if (java == nullptr) {
    return;
  }
  auto proxy = std::make_shared<OnTyRewardVideoAdListenerProxy>(context_);
  videoAd = java->NewObject(SdkClass("TessalyRewardVideo"), {context_->GetActivity(), this->posId,
                                                             NewJavaListener(*context_, proxy)});
}

void TessalyRewardVideo::show() {
  context_->RunOnUIThread([context = context_, ad = videoAd] {
    if (ad && JavaBoolOf(context->Java()->Call(ad, "isReady", {}), "isReady")) {
      context->Java()->Call(ad, "show", {});
      // From here the listener's callbacks report the outcome, so the fallback below must not run
      // as well.
      return;
    }
    LogUtils::print("请先初始化广告");
    // No video will report an outcome: the game must not stay paused.
    context->RunOnGameThread([] {
      if (AdManager_Orvane* ads = AdManager_Orvane::Instence_.Get()) {
        ads->ShowVideoNoOutcome();
      }
    });
  });
}
