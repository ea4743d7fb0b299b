/*
 * Turns the banner callbacks into view changes on the Android UI thread and a new banner cycle on
 * the game thread. A load stores the view in bannerView and adds it to parentContainer; a close
 * takes it out again. bannerView doubles as the state that the failure and close handlers read to
 * decide whether to restart.
 */
#include "game/ads/on_ty_banner_ad_listener_proxy.h"

#include "game/ads/ad_manager_orvane.h"
#include "game/ads/java_value_cast.h"
#include "game/ads/log_utils.h"
#include "game/ads/sdk_names.h"
#include "game/ads/tessaly_banner.h"
#include "game/ads/tessaly_context.h"
#include "game/ads/toast_utils.h"

OnTyBannerAdListenerProxy::OnTyBannerAdListenerProxy(std::shared_ptr<TessalyContext> context,
                                                     engine::JavaRef parentContainer)
    : ListenerProxy(std::move(context), SdkListener("OnTyBannerAdListener")),
      parentContainer(std::move(parentContainer)) {
  On("onBannerLoaded", [this](const engine::JavaArgs& args) {
    const engine::JavaRef view = JavaObjectArg(args, 0, "onBannerLoaded view");
    LogUtils::print("Banner loaded");
    // shared_from_this works here because the callback runs after construction, when a shared_ptr
    // owns the proxy. The captured self keeps the proxy alive until the posted work has run.
    context_->RunOnUIThread([self = shared_from_this(), view] {
      self->bannerView = view;
      engine::JavaBridge& java = *self->context_->Java();
      engine::JavaRef params =
          java.NewObject("android.widget.FrameLayout$LayoutParams",
                         {TessalyBanner::WRAP_CONTENT, TessalyBanner::WRAP_CONTENT,
                          TessalyBanner::GRAVITY_TOP_CENTER});
      java.Call(self->parentContainer, "addView", {view, params});
    });
  });
  On("onBannerFailed", [this](const engine::JavaArgs& args) {
    const std::string message = JavaStringArg(args, 0, "onBannerFailed message");
    LogUtils::print("Banner onBannerLoadFailed:" + message);
    ToastUtils::showToast("onBannerLoadFailed：" + message);
    // A banner that never showed will never be closed: restart the cycle as a close would.
    context_->RunOnUIThread([self = shared_from_this()] {
      // A failure while an earlier banner is still up restarts nothing: closing that banner will.
      if (!self->bannerView) {
        self->RestartBannerCycle();
      }
    });
  });
  On("onBannerClicked", [](const engine::JavaArgs&) { LogUtils::print("Banner Clicked"); });
  On("onBannerClosed", [this](const engine::JavaArgs&) {
    context_->RunOnUIThread([self = shared_from_this()] {
      if (!self->parentContainer || !self->bannerView) {
        return;
      }
      // The local reference keeps the view for removeView after the member is cleared.
      engine::JavaRef view = std::move(self->bannerView);
      self->bannerView = nullptr;  // a second close restarts nothing more
      self->context_->Java()->Call(self->parentContainer, "removeView", {view});
      self->RestartBannerCycle();
    });
    LogUtils::print("close Banner");
  });
}

void OnTyBannerAdListenerProxy::RestartBannerCycle() {
  context_->RunOnGameThread([] {
    // Looked up when the queued work runs, since the manager may be gone by then.
    AdManager_Orvane* ads = AdManager_Orvane::Instence_.Get();
    if (ads != nullptr) {
      ads->StartRoutine(ads->ReStartBanner());
    }
  });
}
