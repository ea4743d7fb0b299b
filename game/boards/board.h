#pragma once

#include "engine/core/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// The marker through which the catalogue refers to a board template; cloning the component
// clones the whole template. The board behaviour is a Board_* component beside it.
class Board : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Board>&) {}
};
