#pragma once

#include <memory>
#include <string>

#include "engine/platform/java_bridge.h"

class TessalyContext;

// An interstitial placement: making it is the SDK's load request; show runs on the UI thread.
class TessalyInterstitial {
 public:
  explicit TessalyInterstitial(std::string posId);
  void show();

  const std::string posId;

 private:
  std::shared_ptr<TessalyContext> context_;
  engine::JavaRef interstitialAd;
};
