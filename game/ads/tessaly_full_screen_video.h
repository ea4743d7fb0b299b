#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/java_bridge.h"

class TessalyContext;

// A full-screen video placement (used by no game screen): making it is the SDK's load
// request; show runs on the UI thread and only if the SDK has a video ready.
class TessalyFullScreenVideo {
 public:
  static constexpr int32_t VERTICAL = 1;
  static constexpr int32_t HORIZONTAL = 2;

  explicit TessalyFullScreenVideo(std::string posId);
  void show();

  const std::string posId;

 private:
  std::shared_ptr<TessalyContext> context_;
  engine::JavaRef videoAd;
};
