#pragma once

#include <cstdint>

// Events of the game bus, with the argument array each one carries.
enum class EventName : std::int32_t {
  None = 0,
  ShowAds = 1,
  GameSelect = 2,       // {int game id}
  GameSelectImage = 3,  // {picture}
  GameOver = 4,         // {}
  ModalMessage = 5,
  BoardCellSelect = 6,
  BoardStartGame = 7,    // {picture}
  BoardNextPicture = 8,  // {}: a board of the current kind's picture after Game.image
};
