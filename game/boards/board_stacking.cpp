/*
 * Reorders the groups table in place, changing key and index together and then calling UpdateIndex
 * on each moved group; curGroup must be set.
 */
#include "game/boards/board_stacking.h"

#include <cstdint>

#include "game/boards/cell_group.h"

namespace boards {

void RaiseCurrentGroup(BoardBase& board) {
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

void ExchangeTopAndBottom(BoardBase& board) {
  const int32_t last = static_cast<int32_t>(board.groups.size()) - 1;
  // Overwrites the top entry, so curGroup must already be there: A, B, C with C current becomes C,
  // B, A.
  board.groups[last] = board.groups.at(0);
  board.groups[last]->index = last;
  board.groups[last]->UpdateIndex();
  board.groups[0] = board.curGroup;
  board.curGroup->index = 0;
  board.curGroup->UpdateIndex();
}

}  // namespace boards
