#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// The main menu (category buttons) and the classify window (game buttons and a way back).
class Win_MainMenu : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Win_MainMenu>& type);

  void OnStart() override;

  void OnCklickChoosePattern(int32_t Value);
  void SelectGame(int32_t value);
  void BackMainMenu();
};
