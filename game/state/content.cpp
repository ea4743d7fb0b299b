/*
 * Keeps the game kinds found under its own object and answers GameSelect events by opening the
 * game menu for the chosen one. OnCreate fills the map first and subscribes afterwards, so
 * selections run against a finished catalogue. GameSelect publishes its choice in the static
 * currentGame, which Game::BoardNextPicture uses to find the next picture.
 */
#include "game/state/content.h"

#include <any>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "game/base/event_dispatcher.h"
#include "game/screens/ui_root.h"
#include "game/state/game_type.h"

engine::Ref<GameType> Content::currentGame;

void Content::Describe(engine::TypeBuilder<Content>&) {}

void Content::OnCreate() {
  // A broken catalogue keeps the entries before the bad child but takes no selections.
  if (!CollectGames()) {
    return;
  }
  EventDispatcher::Add(EventName::GameSelect, this,
                       [this](const engine::Args& args) { GameSelect(args); });
}

bool Content::CollectGames() {
  games.clear();
  for (engine::SceneObject* child : Owner().Children()) {
    auto* entry = child->GetComponent<GameType>();
    if (entry == nullptr) {
      engine::LogError("Content: catalogue child " + child->Name() + " has no GameType");
      return false;
    }
    // Checked before the insert, because the assignment below would silently replace the earlier
    // entry with the same id.
    if (games.contains(entry->ID)) {
      engine::LogError("Content: game id " + std::to_string(entry->ID) + " of " + child->Name() +
                       " is already in the catalogue");
      return false;
    }
    games[entry->ID] = entry;
  }
  return true;
}

GameType* Content::Find(int32_t id) const {
  auto it = games.find(id);
  return it != games.end() ? it->second.Get() : nullptr;
}

void Content::GameSelect(const engine::Args& args) {
  const int32_t id = std::any_cast<int32_t>(args.at(0));
  GameType* entry = Find(id);
  if (entry == nullptr) {
    // Fails the dispatch, so the sender stops too: the window that asked stays open.
    throw std::out_of_range("Content: no game kind with id " + std::to_string(id));
  }
  // Set only after the lookup succeeded, so a failed selection leaves the previous kind current.
  currentGame = entry;
  UIRoot::Load(WindowName::Win_GameMenu, engine::Args{entry->title, entry->images});
}
