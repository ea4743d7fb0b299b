#pragma once

#include <memory>
#include <string>

#include "engine/platform/java_bridge.h"

class TessalyContext;

// A splash placement: made and loaded on the UI thread in a frame layout of its own over the
// activity's content; the splash listener takes the layout away again. Nobody keeps this
// object: the listener held by the SDK keeps what the splash needs.
class TessalySplash {
 public:
  explicit TessalySplash(std::string posId);

  const std::string posId;

 private:
  std::shared_ptr<TessalyContext> context_;
  // Filled on the UI thread.
  std::shared_ptr<engine::JavaRef> tessalySplash;
};
