/*
 * Makes the game's static state readable through the inspector and can put it back to its starting
 * values. RegisterGameStatics adds one small reader function per value, named after the class and
 * member it shows; the helpers above it turn pictures, component references and Java objects into
 * JSON, with null for whatever is not there. ResetGameStatics is the counterpart that writes.
 */
#include "game/game_statics.h"

#include <nlohmann/json.hpp>

#include "engine/core/inspector.h"
#include "engine/core/scene_object.h"
#include "engine/render/picture.h"
#include "game/ads/ad_manager_andriod.h"
#include "game/ads/ad_manager_orvane.h"
#include "game/ads/ads_reward.h"
#include "game/ads/tessaly_context.h"
#include "game/base/event_dispatcher.h"
#include "game/screens/ui_root.h"
#include "game/state/content.h"
#include "game/state/game.h"
#include "game/state/game_type.h"

namespace {

nlohmann::json PictureJson(const std::shared_ptr<engine::Picture>& picture) {
  if (!picture) {
    return nullptr;
  }
  // The store path tells pictures apart best; one without a path is shown by its name.
  return picture->StorePath().empty() ? picture->Name() : picture->StorePath();
}

// Shows a component as the path of the object it sits on, or null when the reference leads
// nowhere.
template <class C>
nlohmann::json PathJson(const engine::Ref<C>& ref) {
  C* target = ref.Get();
  if (target == nullptr) {
    return nullptr;
  }
  return target->Owner().Path();
}

// A Java object by its class name.
nlohmann::json JavaObjectJson(const engine::JavaRef& object) {
  return object ? nlohmann::json(object->ClassName()) : nlohmann::json(nullptr);
}

}  // namespace

void RegisterGameStatics(engine::Inspector& inspector) {
  // The readers capture nothing and look the static up when they run, so they can be registered
  // before the game has set any of these values.
  inspector.AddStatic("Game.gameID", [] { return nlohmann::json(Game::gameID); });
  inspector.AddStatic("Game.image", [] { return PictureJson(Game::image); });
  inspector.AddStatic("Game.piecesX", [] { return nlohmann::json(Game::piecesX); });
  inspector.AddStatic("Game.piecesY", [] { return nlohmann::json(Game::piecesY); });
  inspector.AddStatic("Content.currentGame", [] {
    GameType* game = Content::currentGame.Get();
    // Both arms are made JSON values so that the conditional has one type; an ID and a bare
    // nullptr would not agree.
    return game != nullptr ? nlohmann::json(game->ID) : nlohmann::json(nullptr);
  });
  inspector.AddStatic("UIRoot.size", [] { return nlohmann::json(UIRoot::size); });
  inspector.AddStatic("UIRoot.width", [] { return nlohmann::json(UIRoot::width); });
  inspector.AddStatic("UIRoot.height", [] { return nlohmann::json(UIRoot::height); });
  inspector.AddStatic("UIRoot.screenWidth", [] { return nlohmann::json(UIRoot::screenWidth); });
  inspector.AddStatic("UIRoot.screenHeight", [] { return nlohmann::json(UIRoot::screenHeight); });
  inspector.AddStatic("UIRoot.ChooseEnsureGameName",
                      [] { return nlohmann::json(WindowNameText(UIRoot::ChooseEnsureGameName)); });
  inspector.AddStatic("UIRoot.resPath", [] { return nlohmann::json(UIRoot::resPath); });
  inspector.AddStatic("UIRoot.Instence_", [] { return PathJson(UIRoot::Instence_); });
  // This value belongs to the UIRoot object and not to the class, so it reads as null while there
  // is no root.
  inspector.AddStatic("UIRoot.Instence_.ClassifyId", [] {
    UIRoot* root = UIRoot::Instence_.Get();
    return root != nullptr ? nlohmann::json(root->ClassifyId) : nlohmann::json(nullptr);
  });
  inspector.AddStatic("UIRoot.Instence_.ChosseEnsureGameId", [] {
    UIRoot* root = UIRoot::Instence_.Get();
    return root != nullptr ? nlohmann::json(root->ChosseEnsureGameId) : nlohmann::json(nullptr);
  });
  inspector.AddStatic("AdManager_Orvane.Instence_",
                      [] { return PathJson(AdManager_Orvane::Instence_); });
  inspector.AddStatic("AdManager_Orvane.IsShowInter", [] {
    AdManager_Orvane* ads = AdManager_Orvane::Instence_.Get();
    return ads != nullptr ? nlohmann::json(ads->IsShowInter) : nlohmann::json(nullptr);
  });
  inspector.AddStatic("AdManagerAndriod.ajo", [] { return JavaObjectJson(AdManagerAndriod::ajo); });
  inspector.AddStatic("adsReward.instence", [] { return PathJson(adsReward::instence); });
  inspector.AddStatic("adsReward.hasInitAds", [] { return nlohmann::json(adsReward::hasInitAds); });
  inspector.AddStatic("TessalyContext._TessalyContext.currentActivity", [] {
    // The local shared pointer keeps the context alive until its activity has been read.
    std::shared_ptr<TessalyContext> context = TessalyContext::_TessalyContext;
    return context ? JavaObjectJson(context->CurrentActivity()) : nlohmann::json(nullptr);
  });
}

// Clears state that would otherwise carry over from one world to the next within a process. A new
// static with a run-time value needs a line here too, whether or not the inspector shows it.
void ResetGameStatics() {
  EventDispatcher::ResetForTests();
  Game::gameID = 0;
  Game::image.reset();
  // The grid starts at 2 by 2, not at zero like the sizes below.
  Game::piecesX = 2;
  Game::piecesY = 2;
  Content::currentGame.Reset();
  UIRoot::size = 0.0f;
  UIRoot::width = 0;
  UIRoot::height = 0;
  UIRoot::screenWidth = 0;
  UIRoot::screenHeight = 0;
  // The root is held in two separate statics, and both have to be let go; only Instence_ appears
  // in the inspector.
  UIRoot::_instance.Reset();
  UIRoot::Instence_.Reset();
  UIRoot::ChooseEnsureGameName = WindowName::Win_MainMenu;
  UIRoot::resPath.clear();
  AdManager_Orvane::Instence_.Reset();
  AdManagerAndriod::ajo.reset();
  adsReward::instence.Reset();
  adsReward::hasInitAds = false;
  TessalyContext::ResetForTests();
}
