#pragma once

#include <cstdint>

#include "game/boards/cell_group.h"

// The stacking the boards share over their `groups` table: keys 0..N-1, each group's index
// equal to its key, a higher key drawn in front.
namespace boards {

// Raise: `curGroup` to the top key, every group above its old key down by one.
template <class B>
void RaiseCurrentGroup(B& board) {
  const int32_t last = static_cast<int32_t>(board.groups.size()) - 1;
  for (int32_t i = board.curGroup->index; i < last; ++i) {
    board.groups[i] = board.groups.at(i + 1);
    board.groups[i]->index = i;
    board.groups[i]->UpdateIndex();
  }
  board.groups[last] = board.curGroup;
  board.curGroup->index = last;
  board.curGroup->UpdateIndex();
}

// Lower after placing: `curGroup` (at the top) exchanges keys with the bottom group.
template <class B>
void ExchangeTopAndBottom(B& board) {
  const int32_t last = static_cast<int32_t>(board.groups.size()) - 1;
  board.groups[last] = board.groups.at(0);
  board.groups[last]->index = last;
  board.groups[last]->UpdateIndex();
  board.groups[0] = board.curGroup;
  board.curGroup->index = 0;
  board.curGroup->UpdateIndex();
}

}  // namespace boards
