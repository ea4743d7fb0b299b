/*
 * Registers the fields of a game kind and steps through its pictures as a ring.
 */
#include "game/state/game_type.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/render/picture.h"
#include "game/boards/board.h"

void GameType::Describe(engine::TypeBuilder<GameType>& type) {
  type.Field("ID", &GameType::ID)
      .Field("title", &GameType::title)
      .Field("GamgeTypeName", &GameType::GamgeTypeName)
      .Field("board", &GameType::board)
      .Field("images", &GameType::images);
}

std::shared_ptr<engine::Picture> GameType::GetNextPic(
    const std::shared_ptr<engine::Picture>& curImage) {
  if (images.empty()) {
    engine::LogError("GameType " + std::to_string(ID) + ": no pictures to choose from");
    return nullptr;
  }
  // Pictures are compared by pointer, not by content, and the first match decides. With three
  // pictures, a match at index 2 tests 3 < 3, which fails, so images[0] follows.
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (images[i] == curImage) {
      return i + 1 < images.size() ? images[i + 1] : images[0];
    }
  }
  return images[0];
}
