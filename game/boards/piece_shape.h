#pragma once

#include <glm/vec2.hpp>

#include "game/boards/dc_cell_draw.h"

namespace boards {

// How much of a piece's display quad its baked picture covers at `quad` (0..1 across the quad
// that is two cells wide and high, v up): the four edge masks combined as the bake draws them.
// A record without joints (the mosaic's tiles) has four straight sides.
float PieceCoverage(const DC_CellDraw& shape, glm::vec2 quad);

}  // namespace boards
