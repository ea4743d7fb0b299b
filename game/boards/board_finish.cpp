/*
 * Announces the end of a game, looking the ad manager up afresh on each call instead of keeping
 * it.
 */
#include "game/boards/board_finish.h"

#include "engine/core/args.h"
#include "game/ads/ad_manager_orvane.h"
#include "game/base/event_dispatcher.h"

namespace boards {

void AnnounceGameOver() {
  EventDispatcher::SendEvent(EventName::GameOver, engine::Args{});
  AdManager_Orvane* ads = AdManager_Orvane::Instence_.Get();
  if (ads != nullptr && !ads->BeBugAd) {
    ads->ShowInterstitial();
  }
}

}  // namespace boards
