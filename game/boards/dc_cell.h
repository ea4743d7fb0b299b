#pragma once

#include <cstdint>

// One piece's place in the grid and the sizes of board, picture and cell. Made once by the
// board at set-up and never changed; every component of the piece keeps its own copy.
struct DC_Cell {
  int32_t posX = 0;        // column, 0 = leftmost
  int32_t posY = 0;        // row, 0 = top
  int32_t sizeBoardX = 0;  // pieces across
  int32_t sizeBoardY = 0;  // pieces down
  float sizePictX = 0;     // shown picture width in board units
  float sizePictY = 0;     // shown picture height in board units
  int32_t sizeCellX = 0;   // trunc(sizePictX) / sizeBoardX
  int32_t sizeCellY = 0;   // trunc(sizePictY) / sizeBoardY

  bool operator==(const DC_Cell&) const = default;

  template <class B>
  static void Describe(B& b) {
    b.Field("posX", &DC_Cell::posX)
        .Field("posY", &DC_Cell::posY)
        .Field("sizeBoardX", &DC_Cell::sizeBoardX)
        .Field("sizeBoardY", &DC_Cell::sizeBoardY)
        .Field("sizePictX", &DC_Cell::sizePictX)
        .Field("sizePictY", &DC_Cell::sizePictY)
        .Field("sizeCellX", &DC_Cell::sizeCellX)
        .Field("sizeCellY", &DC_Cell::sizeCellY);
  }
};
