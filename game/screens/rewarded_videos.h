#pragma once

#include <string>

// What the menus ask of the ads: whether they are on, and a rewarded video that grants
// `videoType` when watched. The ad manager, a layer above the windows, implements it; a window
// looks through the scene for one that is on.
class RewardedVideos {
 public:
  virtual bool AdsOn() const = 0;
  virtual void ShowRewardVideo(std::string videoType) = 0;

 protected:
  ~RewardedVideos() = default;
};
