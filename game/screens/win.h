#pragma once

#include "engine/core/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// A window without behaviour of its own: shows itself and closes on its close button.
class Win : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Win>& type);

  void OnStart() override;
  void Close();
};
