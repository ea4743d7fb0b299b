/*
 * Tints a graphic by pointer state and runs the bindings of a button on a click. SetState records
 * hover and press, and ApplyTint turns them, together with `interactable`, into one colour. Click
 * resolves the target and receiver of each binding only at that moment, the receiver by its type
 * name, and hands the argument over as a std::any. A binding that cannot be resolved is logged and
 * skipped, and the loop goes on with the next.
 */
#include "engine/ui/button.h"

#include "engine/audio/audio_module.h"
#include "engine/audio/sound.h"
#include "engine/core/log.h"
#include "engine/core/message.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_dump.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& type) {
  type.Field("bindings", &Button::bindings)
      .Field("interactable", &Button::interactable)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("hoverColor", &Button::hoverColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("clickSound", &Button::clickSound)
      .DumpExtra([](const Button& button, nlohmann::json& entry) {
        nlohmann::json list = nlohmann::json::array();
        for (const ButtonBinding& binding : button.bindings) {
          SceneObject* target = binding.target.Get();
          // A binding without a target is dumped with null, so its other parts still show.
          list.push_back({{"target", target != nullptr ? nlohmann::json(target->Path()) : nullptr},
                          {"component", binding.component},
                          {"operation", binding.operation},
                          {"argument", binding.argument.ToJson()}});
        }
        entry["bindings"] = std::move(list);
        AddScreenRect(button, entry);
      });
}

void Button::OnStart() {
  // The first tint has to come from here: SetState returns early while both flags keep their
  // initial false.
  ApplyTint();
}

void Button::Click() {
  if (!interactable) {
    return;
  }
  PlaySound(GetWorld(), clickSound);
  // A binding may close the window this button lives in; the copy keeps the loop safe.
  const std::vector<ButtonBinding> toRun = bindings;
  for (const ButtonBinding& binding : toRun) {
    SceneObject* target = binding.target.Get();
    if (target == nullptr) {
      LogError("Button '" + Owner().Path() + "': binding " + binding.component + "." +
               binding.operation + " has no target");
      continue;
    }
    Component* receiver = nullptr;
    for (Component* component : target->Components()) {
      // The names must be equal, and the first match in component order receives the call, even if
      // the object has several of that type.
      if (component->TypeName() == binding.component) {
        receiver = component;
        break;
      }
    }
    if (receiver == nullptr) {
      LogError("Button '" + Owner().Path() + "': no component " + binding.component + " on '" +
               target->Path() + "'");
      continue;
    }
    InvokeOperation(*receiver, binding.operation, binding.argument.ToAny());
  }
}

void Button::SetState(bool hovered, bool pressed) {
  // The tint is worked out again only when hover or press changes; `interactable` is read at that
  // time.
  if (hovered == hovered_ && pressed == pressed_) {
    return;
  }
  hovered_ = hovered;
  pressed_ = pressed;
  ApplyTint();
}

void Button::ApplyTint() {
  Graphic* graphic = targetGraphic.Get();
  // The graphic found on the own object is not stored in targetGraphic, so it is looked up afresh
  // each time.
  if (graphic == nullptr) {
    graphic = Owner().GetComponent<Graphic>();
  }
  if (graphic == nullptr) {
    return;
  }
  glm::vec4 tint = normalColor;
  // Disabled wins over pressed, and pressed over hovered: a button with both flags set shows
  // pressedColor.
  if (!interactable) {
    tint = disabledColor;
  } else if (pressed_) {
    tint = pressedColor;
  } else if (hovered_) {
    tint = hoverColor;
  }
  graphic->SetTint(tint);
}

}  // namespace engine
