#pragma once

#include "game/ads/ad_manager_orvane.h"

namespace test {

// Whether the current ad manager has been asked for an interstitial or a rewarded video. Off
// Android the SDK never initialises, so the first request of each kind makes its ad object.
inline bool InterstitialRequested() {
  const AdManager_Orvane* ads = AdManager_Orvane::Instence_.Get();
  return ads != nullptr && (ads->interstitial != nullptr || ads->IsShowInter > 0);
}

inline bool RewardVideoRequested() {
  const AdManager_Orvane* ads = AdManager_Orvane::Instence_.Get();
  return ads != nullptr && ads->rewardVideo != nullptr;
}

}  // namespace test
