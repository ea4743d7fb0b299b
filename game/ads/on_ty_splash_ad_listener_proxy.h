#pragma once

#include <memory>

#include "engine/platform/java_bridge.h"
#include "game/ads/listener_proxy.h"

// The splash's listener: takes the splash's frame layout off the content view once the splash
// is dismissed, failed or clicked. Held by the SDK, it keeps the splash's views alive.
class OnTySplashAdListenerProxy : public ListenerProxy,
                                  public std::enable_shared_from_this<OnTySplashAdListenerProxy> {
 public:
  OnTySplashAdListenerProxy(std::shared_ptr<TessalyContext> context,
                            engine::JavaRef parentContainer, engine::JavaRef splashContainer);

  const engine::JavaRef parentContainer;
  const engine::JavaRef splashContainer;

 private:
  void RemoveSplash();
};
