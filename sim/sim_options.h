#pragma once

#include <string>

#include "sim/ads_mode.h"
#include "sim/sim_clock.h"

namespace sim {

// Delays of the simulated SDK and host activity, in seconds of the simulation clock.
struct SimTimings {
  double init = 0.5;
  double bannerLoad = 1.0;
  double interstitialLoad = 1.2;
  double videoLoad = 1.5;
  double splashLoad = 0.8;
  double failure = 0.6;           // a failed load answers after this
  double interstitialLock = 3.0;  // before its close control shows
  double rewardVideoLength = 5.0;
  double fullVideoLength = 6.0;
  double fullVideoSkipAfter = 3.0;
  double splashLength = 5.0;
  double closeEarlyAfter = 2.0;  // close-early: the player leaves a video this soon
  double toastShort = 2.0;
  double toastLong = 3.5;
};

SimTimings TimingsFor(AdsMode mode);

struct SimOptions {
  AdsMode mode = AdsMode::Fill;
  SimClock::Source clock = SimClock::Source::Real;
  // The SDK's Java package (a build setting the game's bridge shares).
  std::string sdkPackage = PUZZLE_SDK_PACKAGE;
  // The scene object the host activity sends "RewardedVideo" to; when no object has this
  // name, the first one holding a component of this type name receives it.
  std::string hostReceiver = "adsReward";
  SimTimings timings = TimingsFor(AdsMode::Fill);
};

SimOptions OptionsFor(AdsMode mode, SimClock::Source clock);

}  // namespace sim
