/*
 * Turns button presses in the menu windows into window changes and a game id.
 * OnCklickChoosePattern stores the pressed category in the shared UIRoot, and SelectGame later
 * reads it back to work out the id it sends as a GameSelect event. When an ad is shown instead,
 * SelectGame returns before both the event and the close.
 */
#include "game/screens/win_main_menu.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "game/base/event_dispatcher.h"
#include "game/screens/rewarded_videos.h"
#include "game/screens/ui_root.h"

namespace {

// The offset is added to the button's value, so value 1 becomes id 1, 4 or 7 for categories 1, 2
// and 3. An unlisted category adds nothing.
int32_t CategoryOffset(int32_t classifyId) {
  switch (classifyId) {
    case 2:
      return 3;
    case 3:
      return 6;
    default:
      return 0;
  }
}

// The ads when they are on; without an ad manager in the scene they count as switched off.
RewardedVideos* AdsOn(const engine::World& world) {
  for (RewardedVideos* ads : world.FindObjectsOfType<RewardedVideos>()) {
    if (ads->AdsOn()) {
      return ads;
    }
  }
  return nullptr;
}

}  // namespace

void Win_MainMenu::Describe(engine::TypeBuilder<Win_MainMenu>& type) {
  type.Operation("OnCklickChoosePattern", &Win_MainMenu::OnCklickChoosePattern)
      .Operation("SelectGame", &Win_MainMenu::SelectGame)
      .Operation("BackMainMenu", &Win_MainMenu::BackMainMenu);
}

void Win_MainMenu::OnStart() {
  UIRoot::Show(&Owner(), 0.0f, nullptr);
}

void Win_MainMenu::OnCklickChoosePattern(int32_t Value) {
  UIRoot::Instence_->ClassifyId = Value;
  UIRoot::Close(&Owner(), 0.0f, nullptr);
  UIRoot::Load(WindowName::Win_Classify, nullptr);
}

void Win_MainMenu::SelectGame(int32_t value) {
  UIRoot::ChooseEnsureGameName = WindowName::Win_GameMenu;
  const int32_t gameId = value + CategoryOffset(UIRoot::Instence_->ClassifyId);
  UIRoot::Instence_->ChosseEnsureGameId = gameId;
  const int roll = GetWorld().Random().Range(0, 20);
  if (RewardedVideos* ads = roll == 0 ? AdsOn(GetWorld()) : nullptr) {
    ads->ShowRewardVideo("OpenGame");
    return;
  }
  // The argument must stay an int32_t, because the listeners read it with any_cast<int32_t>, which
  // throws on another integer type.
  EventDispatcher::SendEvent(EventName::GameSelect, engine::Args{gameId});
  UIRoot::Close(&Owner(), 0.0f, nullptr);
  engine::Log("=======Rate============" + std::to_string(roll));
}

void Win_MainMenu::BackMainMenu() {
  UIRoot::Close(&Owner(), 0.0f, nullptr);
  UIRoot::Load(WindowName::Win_MainMenu, nullptr);
}
