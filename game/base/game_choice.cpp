/*
 * Defines the shared choice, starting at 2 x 2 pieces with no picture.
 */
#include "game/base/game_choice.h"

int32_t GameChoice::gameID = 0;
std::shared_ptr<engine::Picture> GameChoice::image;
int32_t GameChoice::piecesX = 2;
int32_t GameChoice::piecesY = 2;
