/*
 * Pairs each component class with a text name in the caller's registry. The two are written
 * separately, so renaming a class leaves its registered name as it was until the string is changed
 * too.
 */
#include "game/boards/board_components.h"

#include "engine/core/reflection.h"
#include "game/boards/board.h"
#include "game/boards/board_mosaic.h"
#include "game/boards/board_puzzle.h"
#include "game/boards/board_puzzle_logic.h"
#include "game/boards/cell.h"
#include "game/boards/cell_draw.h"
#include "game/boards/cell_group.h"

void RegisterBoardComponents(engine::ComponentRegistry& registry) {
  registry.Register<Cell>("Cell");
  registry.Register<CellDraw>("CellDraw");
  registry.Register<CellGroup>("CellGroup");
  registry.Register<Board>("Board");
  registry.Register<Board_Puzzle>("Board_Puzzle");
  registry.Register<Board_Mosaic>("Board_Mosaic");
  registry.Register<Board_PuzzleLogic>("Board_PuzzleLogic");
}
