#pragma once

#include <string>

#include "engine/platform/java_bridge.h"

// The route to the game's own host activity: ad and exit requests by method name. Every
// operation but the time-scale pause reaches the host only while the game runs on Android,
// and all of them run on the main thread.
class AdManagerAndriod {
 public:
  // The host activity, read by InitSDK.
  static engine::JavaRef ajo;

  static void InitSDK();
  static void showBanner();
  static void closeBanner();
  static void showIns();
  static void onExit();
  static void onShowVedioAds(const std::string& type);
  static void onShowFullVideo(const std::string& type);
};
