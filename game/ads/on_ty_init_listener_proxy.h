#pragma once

#include <memory>

#include "game/ads/listener_proxy.h"

// The SDK initialisation's outcome: success switches the banner timer on and makes the
// interstitial and rewarded-video objects (on the main thread).
class OnTyInitListenerProxy : public ListenerProxy {
 public:
  explicit OnTyInitListenerProxy(std::shared_ptr<TessalyContext> context);
};
