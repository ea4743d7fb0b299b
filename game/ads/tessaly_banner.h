#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/java_bridge.h"

class TessalyContext;

// A banner placement: the SDK's Java banner is made on the Android UI thread, and its view is
// shown at the top centre of the screen once loaded (see the banner listener).
class TessalyBanner {
 public:
  // Android layout values.
  static constexpr int32_t MATCH_PARENT = -1;
  static constexpr int32_t WRAP_CONTENT = -2;
  static constexpr int32_t GRAVITY_CENTER_TIGHT = 21;
  static constexpr int32_t GRAVITY_TOP = 48;
  static constexpr int32_t GRAVITY_TOP_CENTER = 49;
  static constexpr int32_t GRAVITY_BOTTOM = 80;
  static constexpr int32_t GRAVITY_CENTER_BOTTOM = 81;
  static constexpr int32_t GRAVITY_RIGHT_BOTTOM = 85;

  explicit TessalyBanner(std::string posId);
  void loadBanner();

  const std::string posId;

 private:
  std::shared_ptr<TessalyContext> context_;
  // Filled on the UI thread, read there only; shared so that work already posted outlives
  // this object.
  std::shared_ptr<engine::JavaRef> banner;
};
