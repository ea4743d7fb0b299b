#pragma once

#include <memory>

#include "game/ads/listener_proxy.h"

// The rewarded video's listener: completion and failure reach the ad manager's signals, and a
// close lets the game time run again, all on the main thread.
class OnTyRewardVideoAdListenerProxy : public ListenerProxy {
 public:
  explicit OnTyRewardVideoAdListenerProxy(std::shared_ptr<TessalyContext> context);
};
