/*
 * Forwards ad and exit requests to the host activity by method name. InitSDK has to run first on
 * Android: it stores the activity in ajo, which is the receiver of instance calls and supplies the
 * class name for static ones. Without a Java bridge the requests are dropped, but a current world
 * is still required.
 */
#include "game/ads/ad_manager_andriod.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/ads/java_value_cast.h"

engine::JavaRef AdManagerAndriod::ajo;

namespace {

engine::World& CurrentWorld() {
  engine::World* world = engine::World::Current();
  if (world == nullptr) {
    throw std::logic_error("AdManagerAndriod: no world is running");
  }
  return *world;
}

// Null when the game is not running on Android.
engine::JavaBridge* Java() {
  return CurrentWorld().Java();
}

const engine::JavaRef& HostActivity() {
  // Callers get here only with a bridge, so a request made before InitSDK throws on Android and
  // passes silently elsewhere.
  if (!AdManagerAndriod::ajo) {
    throw engine::JavaException("AdManagerAndriod: no host activity (InitSDK has not run)");
  }
  return AdManagerAndriod::ajo;
}

void CallHost(const std::string& method, const engine::JavaArgs& args) {
  if (engine::JavaBridge* java = Java()) {
    java->Call(HostActivity(), method, args);
  }
}

// The host's static methods live on the activity's own class.
void CallHostStatic(const std::string& method, const engine::JavaArgs& args) {
  if (engine::JavaBridge* java = Java()) {
    java->CallStatic(HostActivity()->ClassName(), method, args);
  }
}

}  // namespace

void AdManagerAndriod::InitSDK() {
  engine::JavaBridge* java = Java();
  if (java == nullptr) {
    return;
  }
  engine::Log("=========android int call start========");
  // A Java null leaves ajo empty, and later requests then throw in HostActivity. The second
  // argument only labels the error.
  ajo = JavaObjectOf(java->GetStatic(engine::kPlayerClass, engine::kCurrentActivityField),
                     std::string(engine::kPlayerClass) + "." + engine::kCurrentActivityField);
  engine::Log("=========android int call end========");
}

void AdManagerAndriod::showBanner() {
  CallHost("showBls", {std::string("top")});
}

void AdManagerAndriod::closeBanner() {
  CallHost("closeBls", {});
}

void AdManagerAndriod::showIns() {
  CallHostStatic("showIns", {});
}

void AdManagerAndriod::onExit() {
  CallHostStatic("onExit", {});
}

void AdManagerAndriod::onShowVedioAds(const std::string& type) {
  // Game time stops before the host is asked; adsReward::RewardedVideo sets the scale back to 1.
  CurrentWorld().SetTimeScale(0.0f);
  CallHostStatic("showVideo", {type});
}

void AdManagerAndriod::onShowFullVideo(const std::string& type) {
  CurrentWorld().SetTimeScale(0.0f);
  CallHostStatic("onShowFullVideo", {type});
}
