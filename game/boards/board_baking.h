#pragma once

#include "game/boards/board_base.h"

// The bake the three boards share: every piece drawn once through its masks by the drawing
// camera, copied on the GPU into one atlas, then shown as a plain quad sampling its block of it.
namespace boards {

// Game time between laying the pieces out for the drawing camera and showing them baked.
constexpr double kBakeWaitSeconds = 0.1;

// Before the wait: the drawing camera on, any old atlas gone, the pieces laid out before it.
void LayOutForBake(BoardBase& board);

// True once a renderer has drawn the laid-out pieces into the drawing target (the GPU renderer
// makes a target's image when it first draws into it; each set-up makes a new target).
bool BakeDrawn(const BoardBase& board);

// What the drawing camera rendered, copied into the atlas on the GPU; the camera off and its
// target's image freed. Done as soon as the bake has been drawn, early in the wait: the rest of
// the wait then draws no bake again, and the first frame of play has no copy to make.
void ReadBackAtlas(BoardBase& board);

// Game time of the bake's wait still to come, for a lay-out at game time `laidOutAt`; zero once
// the wait is over (as the routines' own clock rounds it).
double BakeWaitLeft(const BoardBase& board, double laidOutAt);

// Every piece leaves its drawing object behind and shows its display quad on the atlas.
void ShowDisplayQuads(BoardBase& board);

// The mosaic's and logic board's shuffle: 100 random raises of a group to the top key.
void ShuffleStack(BoardBase& board);

}  // namespace boards
