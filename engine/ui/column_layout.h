#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

template <class T>
class TypeBuilder;

// Stacks the active children as rows from the top of the own rect, each at its own height
// (sizeDelta.y; the layout gives every row a top anchor and pivot) and horizontal placement,
// and scales them all by one factor so that the stack fits the rect less the padding, never
// above maxScale. A window authored for one height keeps its proportions on shorter or
// narrower screens instead of letting rows run into each other. Unused height is split above
// and below the stack by spareAbove (0: the rows sit at the top, 0.5: centred, 1: at the
// bottom). Rows should not animate their own scale.
class ColumnLayout : public Component {
 public:
  static void Describe(TypeBuilder<ColumnLayout>& type);

  void Arrange();

  glm::vec4 padding{0.0f};  // left, right, top, bottom, in own units
  float spacing = 0.0f;     // between rows, in row units (scaled with them)
  float maxScale = 1.0f;
  float spareAbove = 0.5f;
};

}  // namespace engine
