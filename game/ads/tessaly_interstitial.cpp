/*
 * Creates the Java interstitial on the constructing thread and hands its show call to the UI
 * thread.
 */
#include "game/ads/tessaly_interstitial.h"

#include "game/ads/on_ty_interstitial_ad_listener_proxy.h"
#include "game/ads/sdk_names.h"
#include "game/ads/tessaly_context.h"

TessalyInterstitial::TessalyInterstitial(std::string posId)
    : posId(std::move(posId)), context_(TessalyContext::Instance()) {
  engine::JavaBridge* java = context_->Java();
  if (java == nullptr) {
    // interstitialAd stays null here, which show tests before it calls Java.
    return;
  }
  auto proxy = std::make_shared<OnTyInterstitialAdListenerProxy>(context_);
  // Uses this->posId because the parameter of that name has already been moved from.
  interstitialAd =
      java->NewObject(SdkClass("TessalyInterstitial"),
                      {context_->GetActivity(), this->posId, NewJavaListener(*context_, proxy)});
}

void TessalyInterstitial::show() {
  context_->RunOnUIThread([context = context_, ad = interstitialAd] {
    if (ad) {
      context->Java()->Call(ad, "show", {});
    }
  });
}
