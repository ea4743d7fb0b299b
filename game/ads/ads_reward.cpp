/*
 * Links the host activity's callbacks and keys to the game. The first instance to start becomes
 * instence and initialises the host route; the static flag makes later ones skip both. The host's
 * result string then arrives in RewardedVideo, which resumes the game and grants the reward.
 */
#include "game/ads/ads_reward.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "game/ads/ad_manager_andriod.h"
#include "game/ads/back_key.h"
#include "game/base/event_dispatcher.h"
#include "game/screens/ui_root.h"

engine::Ref<adsReward> adsReward::instence;
bool adsReward::hasInitAds = false;

namespace {

// Every ";" splits, so empty fields count.
std::vector<std::string> SplitFields(const std::string& status) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  // "true;OpenGame" gives two fields, "true;" gives "true" and an empty one, and an empty status
  // gives one empty field, so fields[0] exists for any input.
  for (std::size_t end; (end = status.find(';', start)) != std::string::npos; start = end + 1) {
    fields.push_back(status.substr(start, end - start));
  }
  fields.push_back(status.substr(start));
  return fields;
}

}  // namespace

void adsReward::Describe(engine::TypeBuilder<adsReward>& type) {
  type.Operation("RewardedVideo", &adsReward::RewardedVideo);
}

void adsReward::OnCreate() {
  GetWorld().DontDestroyOnLoad(Owner());
}

void adsReward::OnStart() {
  if (hasInitAds) {
    return;
  }
  instence = this;
  AdManagerAndriod::InitSDK();
  // Set last: if InitSDK throws, a later start tries again.
  hasInitAds = true;
}

void adsReward::Tick() {
  engine::World& world = GetWorld();
  if (world.Java() == nullptr) {
    return;
  }
  if (world.Input().KeyDown(engine::Key::Back)) {
    GoBackFromCurrentWindow([] { AdManagerAndriod::onExit(); });
  }
  if (world.Input().KeyDown(engine::Key::Home)) {
    AdManagerAndriod::onExit();
  }
}

void adsReward::RewardedVideo(std::string status) {
  // Comes before the status is examined, so a failed or malformed result also resumes the game.
  GetWorld().SetTimeScale(1.0f);
  engine::Log("=========callback status=======" + status);
  const std::vector<std::string> fields = SplitFields(status);
  // Without a ";" there is no kind: nothing to grant.
  if (fields[0] != "true" || fields.size() < 2 || fields[1].empty()) {
    return;
  }
  if (fields[1] == "OpenGame") {
    UIRoot::CloseAll();
    EventDispatcher::SendEvent(EventName::GameSelect,
                               engine::Args{UIRoot::Instence_->ChosseEnsureGameId});
  }
}
