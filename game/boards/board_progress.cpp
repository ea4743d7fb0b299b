#include "game/boards/board_base.h"
#include "game/boards/cell_group.h"

// Pieces of placed groups; a joined piece counts once its group is placed.
BoardProgress BoardBase::Progress() const {
  BoardProgress progress{0, sizeBoardX * sizeBoardY};
  for (const auto& [key, group] : groups) {
    if (group && group->setted) {
      progress.placed += static_cast<int32_t>(group->cells.size());
    }
  }
  return progress;
}
