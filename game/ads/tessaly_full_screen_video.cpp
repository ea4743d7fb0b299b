/*
 * Creates the Java video object on the constructing thread and shows it through UI-thread work.
 * Without a Java bridge videoAd stays null, and show only logs its message.
 */
#include "game/ads/tessaly_full_screen_video.h"

#include "game/ads/java_value_cast.h"
#include "game/ads/log_utils.h"
#include "game/ads/on_ty_full_screen_video_ad_listener_proxy.h"
#include "game/ads/sdk_names.h"
#include "game/ads/tessaly_context.h"

TessalyFullScreenVideo::TessalyFullScreenVideo(std::string posId)
    : posId(std::move(posId)), context_(TessalyContext::Instance()) {
  engine::JavaBridge* java = context_->Java();
  if (java == nullptr) {
    return;
  }
  auto proxy = std::make_shared<OnTyFullScreenVideoAdListenerProxy>(context_);
  videoAd = java->NewObject(
      SdkClass("TessalyFullScreenVideo"),
      {context_->GetActivity(), this->posId, VERTICAL, NewJavaListener(*context_, proxy)});
}

void TessalyFullScreenVideo::show() {
  // The reference is captured by value, so the work does not need this object to exist when it
  // runs.
  context_->RunOnUIThread([context = context_, ad = videoAd] {
    if (ad && JavaBoolOf(context->Java()->Call(ad, "isReady", {}), "isReady")) {
      context->Java()->Call(ad, "show", {});
      return;
    }
    LogUtils::print("请先初始化广告");
  });
}
