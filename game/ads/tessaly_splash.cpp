/*
 * Builds the splash in one piece of UI-thread work: a frame layout is added to the content view,
 * then the SDK's splash object loads the ad into it.
 */
#include "game/ads/tessaly_splash.h"

#include "game/ads/log_utils.h"
#include "game/ads/on_ty_splash_ad_listener_proxy.h"
#include "game/ads/sdk_names.h"
#include "game/ads/tessaly_context.h"

TessalySplash::TessalySplash(std::string posId)
    : posId(std::move(posId)),
      context_(TessalyContext::Instance()),
      tessalySplash(std::make_shared<engine::JavaRef>()) {
  context_->RunOnUIThread([context = context_, slot = tessalySplash, id = this->posId] {
    engine::JavaBridge* java = context->Java();
    if (java == nullptr) {
      return;
    }
    const engine::JavaRef activity = context->GetActivity();
    engine::JavaRef layout = java->NewObject("android.widget.FrameLayout", {activity});
    const engine::JavaRef content = context->GetRootLayout();
    java->Call(content, "addView", {layout});
    // The proxy gets the same two views that addView has just joined, since its removeView call
    // needs exactly this pair.
    auto proxy = std::make_shared<OnTySplashAdListenerProxy>(context, content, layout);
    *slot = java->NewObject(SdkClass("TessalySplash"), {});
    java->Call(*slot, "loadSplashAd", {activity, layout, id, NewJavaListener(*context, proxy)});
    LogUtils::print("splash load posId = " + id);
  });
}
