/*
 * Places the active children that have a LayoutRect in rows of equal cells, from the top left.
 * Arrange settles the column count first, since the row count, the centring and the fitted height
 * follow from it. Rects are written only where they differ, so a settled grid causes no further
 * changes.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/ui/layout_rect.h"

namespace engine {

void GridLayout::Describe(TypeBuilder<GridLayout>& type) {
  type.Field("cellSize", &GridLayout::cellSize)
      .Field("spacing", &GridLayout::spacing)
      .Field("padding", &GridLayout::padding)
      .Field("columns", &GridLayout::columns)
      .Field("fitContent", &GridLayout::fitContent);
}

void GridLayout::Arrange() {
  auto* own = Owner().GetComponent<LayoutRect>();
  if (own == nullptr) {
    return;
  }
  std::vector<LayoutRect*> cells;
  for (SceneObject* child : Owner().Children()) {
    if (child->ActiveSelf() && !child->IsDestroyPending()) {
      if (auto* rect = child->GetComponent<LayoutRect>()) {
        cells.push_back(rect);
      }
    }
  }
  const float width = own->LocalRect().size.x;
  const float inner = width - padding.x - padding.y;
  int cols = columns;
  if (cols <= 0) {
    // N cells need N - 1 gaps, so one gap is added to the width: 320 inside, cells of 100 and gaps
    // of 10 give 330 / 110 = 3.
    cols = static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x)));
  }
  cols = std::max(1, cols);
  // Rounds up: 7 cells in 3 columns make 3 rows, and no cells make 0.
  const int rows = (static_cast<int>(cells.size()) + cols - 1) / cols;
  const float used =
      static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
  // Spare width is split evenly on both sides; a grid wider than the space starts at the left
  // padding instead.
  const float startX = padding.x + std::max(0.0f, (inner - used) * 0.5f);

  // Only with equal vertical anchors is sizeDelta.y the height itself.
  if (fitContent && own->anchorMin.y == own->anchorMax.y) {
    const float height = padding.z + padding.w + static_cast<float>(rows) * cellSize.y +
                         static_cast<float>(std::max(0, rows - 1)) * spacing.y;
    if (own->sizeDelta.y != height) {
      own->SetSizeDelta({own->sizeDelta.x, height});
    }
  }
  for (size_t i = 0; i < cells.size(); ++i) {
    LayoutRect* cell = cells[i];
    const int col = static_cast<int>(i) % cols;
    const int row = static_cast<int>(i) / cols;
    // Anchored at the top-left corner of the grid's rect.
    const glm::vec2 position(
        startX + static_cast<float>(col) * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
        -(padding.z + static_cast<float>(row) * (cellSize.y + spacing.y) + cellSize.y * 0.5f));
    // The centre pivot is why positions include half a cell, and y is negative because it runs
    // down from the top anchor: top padding 10 and height 100 put the first row at -60.
    if (cell->anchorMin != glm::vec2(0, 1) || cell->anchorMax != glm::vec2(0, 1) ||
        cell->pivot != glm::vec2(0.5f) || cell->sizeDelta != cellSize ||
        cell->AnchoredPosition() != position) {
      cell->SetPlacement(
          RectPlacement{glm::vec2(0, 1), glm::vec2(0, 1), glm::vec2(0.5f), position, cellSize});
    }
  }
}

}  // namespace engine
