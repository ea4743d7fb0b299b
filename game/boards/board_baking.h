#pragma once

#include "engine/core/routine.h"
#include "game/boards/board_base.h"

// The bake the three boards share: every piece drawn once through its masks by the drawing
// camera, copied on the GPU into one atlas, then shown as a plain quad sampling its block of it.
namespace boards {

// Game time between laying the pieces out for the drawing camera and showing them baked.
constexpr double kBakeWaitSeconds = 0.1;

// Before the wait: the drawing camera on, any old atlas gone, the pieces laid out before it.
void LayOutForBake(BoardBase& board);

// co_await right after LayOutForBake: resumes when the bake's wait is over, with the atlas
// copied. The copy is made as soon as the bake has been drawn, early in the wait, so that the
// rest of the wait draws no bake again and the first frame of play has no copy to make.
engine::WaitUntil BakeAndCopyAtlas(BoardBase& board);

// Every piece leaves its drawing object behind and shows its display quad on the atlas.
void ShowDisplayQuads(BoardBase& board);

// The mosaic's and logic board's shuffle: 100 random raises of a group to the top key.
void ShuffleStack(BoardBase& board);

}  // namespace boards
