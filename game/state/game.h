#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/args.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Picture;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine
class Content;

// The game state (chosen kind, picture, piece counts) and the reactions that turn a choice
// into a board: opens the main menu at start, builds boards, opens the game-over window.
class Game : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Game>& type);

  static int32_t gameID;
  static std::shared_ptr<engine::Picture> image;
  static int32_t piecesX;
  static int32_t piecesY;

  void OnCreate() override;
  void OnStart() override;

  void GameSelect(const engine::Args& args);
  void BoardStartGame(const engine::Args& args);
  void GameOver();

  engine::Ref<Content> content;
  // Parent of the current board; everything under it belongs to the game state.
  engine::Ref<engine::SceneObject> rootScene;
};
