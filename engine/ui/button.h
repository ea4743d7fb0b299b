#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button_binding.h"

namespace engine {

template <class T>
class TypeBuilder;
class Graphic;
class Sound;

// A clickable element: a press and a release over the same button (while its groups catch the
// pointer) calls every binding in order, each inside the engine guard. Hover and press tint the
// target graphic (the graphic on the same object unless set). A click sound, when set, plays
// on every click that runs the bindings.
class Button : public Component {
 public:
  static void Describe(TypeBuilder<Button>& type);

  void OnStart() override;

  // Runs the bindings (what a click does); nothing when not interactable.
  void Click();
  void SetState(bool hovered, bool pressed);
  bool Hovered() const { return hovered_; }
  bool Pressed() const { return pressed_; }

  std::vector<ButtonBinding> bindings;
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  glm::vec4 normalColor{1.0f};
  glm::vec4 hoverColor{0.92f, 0.92f, 0.92f, 1.0f};
  glm::vec4 pressedColor{0.75f, 0.75f, 0.75f, 1.0f};
  glm::vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
  std::shared_ptr<Sound> clickSound;

 private:
  void ApplyTint();
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine
