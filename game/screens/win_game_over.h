#pragma once

#include "engine/core/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// Shown over the finished board: replay, next picture, game menu, main menu.
class Win_GameOver : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Win_GameOver>& type);

  void OnStart() override;
  void Replay();
  void NextPic();
  void BackGameMenu();
  void BackMainMenu();
};
