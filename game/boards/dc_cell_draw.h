#pragma once

#include <cstdint>
#include <vector>

// The edge shape of a piece's four sides, in side order (entry = side number - 1: top, right,
// bottom, left). Empty lists until the board cuts the edges; the mosaic board never does.
struct DC_CellDraw {
  std::vector<int32_t> joints;  // index into the piece's edge masks; 0 = straight
  std::vector<bool> invs;       // true = socket (the neighbour owns the tab)

  bool operator==(const DC_CellDraw&) const = default;

  template <class B>
  static void Describe(B& b) {
    b.Field("joints", &DC_CellDraw::joints).Field("invs", &DC_CellDraw::invs);
  }
};
