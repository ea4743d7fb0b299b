#pragma once

#include <memory>

#include "game/ads/listener_proxy.h"

// The full-screen video's listener: logging and toasts only.
class OnTyFullScreenVideoAdListenerProxy : public ListenerProxy {
 public:
  explicit OnTyFullScreenVideoAdListenerProxy(std::shared_ptr<TessalyContext> context);
};
