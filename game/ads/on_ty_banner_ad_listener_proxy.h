#pragma once

#include <memory>

#include "engine/platform/java_bridge.h"
#include "game/ads/listener_proxy.h"

// The banner's listener: adds the loaded banner view at the top centre of the content view,
// removes it when the player closes it, and restarts the ad manager's banner cycle after a
// close or a failed load. The two views are touched on the Android UI thread only.
class OnTyBannerAdListenerProxy : public ListenerProxy,
                                  public std::enable_shared_from_this<OnTyBannerAdListenerProxy> {
 public:
  OnTyBannerAdListenerProxy(std::shared_ptr<TessalyContext> context,
                            engine::JavaRef parentContainer);

  engine::JavaRef parentContainer;
  engine::JavaRef bannerView;

 private:
  void RestartBannerCycle();
};
