/*
 * Ties each of the game's component classes to the string under which templates name it, in a
 * single pass over the registry. Board components are added by a function of their own, called
 * last.
 */
#include "game/game_components.h"

#include "engine/core/reflection.h"
#include "game/ads/ad_manager_orvane.h"
#include "game/ads/ads_reward.h"
#include "game/boards/board_components.h"
#include "game/boards/board_controls.h"
#include "game/boards/confetti.h"
#include "game/screens/fcm_controller.h"
#include "game/screens/sound_switch.h"
#include "game/screens/text_spacing.h"
#include "game/screens/ui_group.h"
#include "game/screens/ui_image_item.h"
#include "game/screens/ui_root.h"
#include "game/screens/win.h"
#include "game/screens/win_board.h"
#include "game/screens/win_game_menu.h"
#include "game/screens/win_game_over.h"
#include "game/screens/win_main_menu.h"
#include "game/screens/window_backdrop.h"
#include "game/state/content.h"
#include "game/state/game.h"
#include "game/state/game_type.h"

// The strings are the contract with the templates, not the class names: a class can be renamed in
// the code alone, but a changed string no longer matches the templates that use it. A new
// component type needs its line here or in RegisterBoardComponents.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<Game>("Game");
  registry.Register<Confetti>("Confetti");
  registry.Register<SoundSwitch>("SoundSwitch");
  registry.Register<BoardControls>("BoardControls");
  registry.Register<Content>("Content");
  registry.Register<GameType>("GameType");
  registry.Register<UIRoot>("UIRoot");
  registry.Register<UIGroup>("UIGroup");
  registry.Register<Win>("Win");
  registry.Register<Win_MainMenu>("Win_MainMenu");
  registry.Register<Win_GameMenu>("Win_GameMenu");
  registry.Register<Win_Board>("Win_Board");
  registry.Register<Win_GameOver>("Win_GameOver");
  registry.Register<UIImageItem>("UIImageItem");
  registry.Register<FCMController>("FCMController");
  registry.Register<WindowBackdrop>("WindowBackdrop");
  // Spelled with a small first letter, as is adsReward below; the string has to keep that form.
  registry.Register<textSpacing>("textSpacing");
  registry.Register<AdManager_Orvane>("AdManager_Orvane");
  registry.Register<adsReward>("adsReward");
  RegisterBoardComponents(registry);
}
