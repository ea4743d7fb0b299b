#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/ads/signal.h"
#include "game/ads/tessaly_banner.h"
#include "game/ads/tessaly_context.h"
#include "game/ads/tessaly_interstitial.h"
#include "game/ads/tessaly_reward_video.h"
#include "game/screens/rewarded_videos.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// The game's advertising: initialises the SDK, loads a banner on a game-time timer, paces
// interstitials, gates rewarded videos with the game paused, and handles the Android back and
// home keys. While no scene holds one (Instence_ empty) the ads count as switched off.
class AdManager_Orvane : public engine::Component, public RewardedVideos {
 public:
  static void Describe(engine::TypeBuilder<AdManager_Orvane>& type);

  static engine::Ref<AdManager_Orvane> Instence_;

  void OnCreate() override;
  void OnStart() override;
  void Tick() override;

  void InitSDK();
  void InitAd();
  void LoadBanner();
  void ReStartLoadBanner();
  engine::Routine ReStartBanner();
  void LoadSplash();
  void LoadInterstitial();
  void ShowInterstitial();
  void LoadRewardVideo();
  void ShowRewardVideo(std::string VideoType) override;
  // Only the current manager (Instence_, the last one made) speaks for the ads: off while
  // BeBugAd is set.
  bool AdsOn() const override { return Instence_.Get() == this && !BeBugAd; }
  void ShowVideoSuccessReward(std::string VideoType);
  void ShowVideoFialReward(std::string VideoType);
  // A shown video that reports neither completion nor failure (none ready, closed early):
  // the game time runs again, nothing is granted, and a completion still to come grants.
  void ShowVideoNoOutcome();

  std::string bannerId;
  std::string InterId;
  std::string VideoId;
  std::string SplashId;
  std::string AppId;
  std::shared_ptr<TessalyContext> adContext;
  std::unique_ptr<TessalyBanner> banner;
  std::unique_ptr<TessalyInterstitial> interstitial;
  std::unique_ptr<TessalyRewardVideo> rewardVideo;
  Signal VideoShowFail;
  Signal VideoShowSuccess;
  bool IsShowBanner = false;
  int32_t InterShowCount = 3;
  bool BeBugAd = false;
  int32_t IsShowInter = 0;
  float BannerTimer = 0.0f;
};
