#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// Stand-in for the ad manager until the advertising work lands: callers compile against it,
// and while no scene holds one (Instence_ empty) the ads count as switched off.
class AdManager_Orvane : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AdManager_Orvane>& type);

  static engine::Ref<AdManager_Orvane> Instence_;

  void OnCreate() override;
  void ShowRewardVideo(std::string VideoType);
  void ShowInterstitial();

  bool BeBugAd = false;
};
