#pragma once

#include "engine/core/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// The overlay shown during play: only a way back to the game menu.
class Win_Board : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Win_Board>& type);

  void OnStart() override;
  void BackGameMenu();
};

// Closes every window and reopens the game menu of the kind being played.
void BackToGameMenu();
