#pragma once

#include "game/boards/board_base.h"

// The bake the three boards share: every piece drawn once through its masks by the drawing
// camera, copied on the GPU into one atlas, then shown as a plain quad sampling its block of it.
namespace boards {

// Before the wait: the drawing camera on, any old atlas gone, the pieces laid out before it.
void LayOutForBake(BoardBase& board);

// After the wait: what the drawing camera rendered, copied into the atlas on the GPU; the
// camera off and its target's image freed.
void ReadBackAtlas(BoardBase& board);

// Every piece leaves its drawing object behind and shows its display quad on the atlas.
void ShowDisplayQuads(BoardBase& board);

// The mosaic's and logic board's shuffle: 100 random raises of a group to the top key.
void ShuffleStack(BoardBase& board);

}  // namespace boards
