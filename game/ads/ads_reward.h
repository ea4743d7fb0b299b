#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// The host-activity route's receiver: takes the host activity at start, handles the Android
// back and home keys, and receives the host's "RewardedVideo" callback as a message by name.
class adsReward : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<adsReward>& type);

  static engine::Ref<adsReward> instence;
  static bool hasInitAds;

  void OnCreate() override;
  void OnStart() override;
  void Tick() override;

  // `status`: the result, ";", the kind ("true;OpenGame").
  void RewardedVideo(std::string status);
};
