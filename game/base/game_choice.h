#pragma once

#include <cstdint>
#include <memory>

namespace engine {
class Picture;
}  // namespace engine

// What the player has chosen: the game kind, the picture and the piece counts. The menus write
// it and the boards are built from it, so it sits below both; `Game` derives from it, which
// keeps the names `Game::image` and the like for the game state that owns it.
struct GameChoice {
  static int32_t gameID;
  static std::shared_ptr<engine::Picture> image;
  static int32_t piecesX;
  static int32_t piecesY;
};
