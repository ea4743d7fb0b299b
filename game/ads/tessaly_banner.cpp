/*
 * Creates the SDK's Java banner and asks it to load, both as UI-thread work that shares one slot
 * for the Java object.
 */
#include "game/ads/tessaly_banner.h"

#include "game/ads/log_utils.h"
#include "game/ads/on_ty_banner_ad_listener_proxy.h"
#include "game/ads/sdk_names.h"
#include "game/ads/tessaly_context.h"

TessalyBanner::TessalyBanner(std::string posId)
    : posId(std::move(posId)),
      context_(TessalyContext::Instance()),
      banner(std::make_shared<engine::JavaRef>()) {
  // Captures the slot and a copy of the id, not this. The id comes from the member because the
  // parameter has been moved from.
  context_->RunOnUIThread([context = context_, slot = banner, id = this->posId] {
    engine::JavaBridge* java = context->Java();
    if (java == nullptr) {
      return;
    }
    auto proxy = std::make_shared<OnTyBannerAdListenerProxy>(context, context->GetRootLayout());
    *slot = java->NewObject(SdkClass("TessalyBanner"),
                            {context->GetActivity(), id, NewJavaListener(*context, proxy)});
  });
}

void TessalyBanner::loadBanner() {
  LogUtils::print("loadBanner---");
  context_->RunOnUIThread([context = context_, slot = banner] {
    // Empty without a Java bridge or when the creation threw; the load is then skipped.
    if (*slot) {
      context->Java()->Call(*slot, "loadAd", {});
    }
  });
}
