#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

template <class T>
class TypeBuilder;

// Lays the active children out in a grid of equal cells, row by row from the top, centred
// across; with fitContent the own rect grows downwards to hold every row (a scroll view's
// content area).
class GridLayout : public Component {
 public:
  static void Describe(TypeBuilder<GridLayout>& type);

  void Arrange();

  glm::vec2 cellSize{160.0f, 160.0f};
  glm::vec2 spacing{12.0f, 12.0f};
  glm::vec4 padding{12.0f, 12.0f, 12.0f, 12.0f};  // left, right, top, bottom
  int columns = 0;                                // 0: as many as fit
  bool fitContent = true;
};

}  // namespace engine
