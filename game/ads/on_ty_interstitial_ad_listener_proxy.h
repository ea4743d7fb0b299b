#pragma once

#include <memory>

#include "game/ads/listener_proxy.h"

// The interstitial's listener: logging only.
class OnTyInterstitialAdListenerProxy : public ListenerProxy {
 public:
  explicit OnTyInterstitialAdListenerProxy(std::shared_ptr<TessalyContext> context);
};
