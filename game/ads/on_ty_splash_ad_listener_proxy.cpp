/*
 * Removes the splash's layout once the splash is over. A dismissal, a failed load and a click all
 * lead to RemoveSplash, which posts one removeView call for the two views given to the
 * constructor.
 */
#include "game/ads/on_ty_splash_ad_listener_proxy.h"

#include "game/ads/java_value_cast.h"
#include "game/ads/log_utils.h"
#include "game/ads/sdk_names.h"
#include "game/ads/tessaly_context.h"

OnTySplashAdListenerProxy::OnTySplashAdListenerProxy(std::shared_ptr<TessalyContext> context,
                                                     engine::JavaRef parentContainer,
                                                     engine::JavaRef splashContainer)
    : ListenerProxy(std::move(context), SdkListener("OnTySplashAdListener")),
      parentContainer(std::move(parentContainer)),
      splashContainer(std::move(splashContainer)) {
  On("onSplashDismissed", [this](const engine::JavaArgs&) {
    LogUtils::print("splash clo loaded");
    RemoveSplash();
  });
  On("onSplashLoadFailed", [this](const engine::JavaArgs& args) {
    // Requested before the message argument is read, so a problem with that argument cannot keep
    // the layout on screen.
    RemoveSplash();
    LogUtils::print("splash onSplashLoadFailed" +
                    JavaStringArg(args, 0, "onSplashLoadFailed message"));
  });
  On("onSplashClicked", [this](const engine::JavaArgs&) {
    RemoveSplash();
    LogUtils::print("onSplashClicked");
  });
}

void OnTySplashAdListenerProxy::RemoveSplash() {
  // May run twice for one splash, for example on a click and then a dismissal; Android's
  // removeView ignores a view that is no longer a child.
  context_->RunOnUIThread([self = shared_from_this()] {
    self->context_->Java()->Call(self->parentContainer, "removeView", {self->splashContainer});
  });
}
