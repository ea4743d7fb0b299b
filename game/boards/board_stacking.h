#pragma once

#include "game/boards/board_base.h"

// The stacking the boards share over their `groups` table: keys 0..N-1, each group's index
// equal to its key, a higher key drawn in front.
namespace boards {

// Raise: `curGroup` to the top key, every group above its old key down by one.
void RaiseCurrentGroup(BoardBase& board);

// Lower after placing: `curGroup` (at the top) exchanges keys with the bottom group.
void ExchangeTopAndBottom(BoardBase& board);

}  // namespace boards
