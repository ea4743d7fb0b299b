#pragma once

#include <cstdint>
#include <map>

#include "engine/core/args.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
class GameType;

// The catalogue: gathers the GameType of each direct child by its ID and opens the game menu
// of a selected kind.
class Content : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Content>& type);

  // The kind most recently opened in the game menu.
  static engine::Ref<GameType> currentGame;

  void OnCreate() override;
  void GameSelect(const engine::Args& args);

  // Null when the id is not in the catalogue.
  GameType* Find(int32_t id) const;

  std::map<int32_t, engine::Ref<GameType>> games;

 private:
  // Fills `games` from the direct children; false (logged) at the first child without a
  // GameType or with an id already taken.
  bool CollectGames();
};
