#pragma once

#include <memory>
#include <string>

#include "engine/platform/java_bridge.h"

class TessalyContext;

// A rewarded-video placement: making it is the SDK's load request; show runs on the UI thread
// and only if the SDK has a video ready.
class TessalyRewardVideo {
 public:
  explicit TessalyRewardVideo(std::string posId);
  void show();

  const std::string posId;

 private:
  std::shared_ptr<TessalyContext> context_;
  engine::JavaRef videoAd;
};
