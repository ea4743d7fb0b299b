#include "game/ads/ad_manager_orvane.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"

engine::Ref<AdManager_Orvane> AdManager_Orvane::Instence_;

void AdManager_Orvane::Describe(engine::TypeBuilder<AdManager_Orvane>& type) {
  type.Field("BeBugAd", &AdManager_Orvane::BeBugAd)
      .Operation("ShowRewardVideo", &AdManager_Orvane::ShowRewardVideo)
      .Operation("ShowInterstitial", &AdManager_Orvane::ShowInterstitial);
}

void AdManager_Orvane::OnCreate() {
  Instence_ = this;
}

void AdManager_Orvane::ShowRewardVideo(std::string VideoType) {
  engine::Log("AdManager_Orvane: no rewarded video yet (" + VideoType + ")");
}

void AdManager_Orvane::ShowInterstitial() {
  engine::Log("AdManager_Orvane: no interstitial yet");
}
