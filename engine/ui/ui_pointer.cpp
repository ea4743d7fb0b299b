#include "engine/ui/ui_pointer.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_space.h"

namespace engine {
namespace {

// The graphic under the point when it belongs to this canvas.
Graphic* HitOnCanvas(Canvas& canvas, glm::vec2 point) {
  Graphic* hit = UiQuery::GraphicAt(canvas.GetWorld(), point);
  return hit != nullptr && FindCanvas(hit->Owner()) == &canvas ? hit : nullptr;
}

Button* ButtonOf(Graphic* hit) {
  if (hit == nullptr) {
    return nullptr;
  }
  Button* button = hit->Owner().GetComponentInParent<Button>();
  return button != nullptr && button->Enabled() && button->interactable ? button : nullptr;
}

// Movement that turns a press into a drag: about a finger's wobble.
float DragThreshold(World& world) {
  const float dpi = world.Screen().Dpi();
  return 10.0f * std::max(1.0f, dpi / 160.0f);
}

}  // namespace

void ProcessPointer(Canvas& canvas) {
  World& world = canvas.GetWorld();
  const Input& input = world.Input();
  PointerState& state = canvas.Pointer();
  const glm::vec2 point = input.PointerPosition();

  if (input.PointerDown()) {
    Graphic* hit = HitOnCanvas(canvas, point);
    state.pressed = ButtonOf(hit);
    state.scroll = hit != nullptr ? hit->Owner().GetComponentInParent<ScrollView>() : nullptr;
    state.downPosition = point;
    state.dragging = false;
  }
  if (input.PointerHeld() || input.PointerUp()) {
    if (ScrollView* scroll = state.scroll.Get()) {
      if (!state.dragging && glm::distance(point, state.downPosition) > DragThreshold(world)) {
        state.dragging = true;
        state.pressed = nullptr;  // a drag is no click
        scroll->BeginDrag(state.downPosition);
      }
      if (state.dragging) {
        scroll->Drag(point);
      }
    }
  }
  if (input.PointerUp()) {
    if (state.dragging) {
      if (ScrollView* scroll = state.scroll.Get()) {
        scroll->EndDrag();
      }
    } else if (Button* pressed = state.pressed.Get()) {
      if (ButtonOf(HitOnCanvas(canvas, point)) == pressed) {
        pressed->SetState(false, false);
        pressed->Click();
      }
    }
    state.pressed = nullptr;
    state.scroll = nullptr;
    state.dragging = false;
  }

  // Hover follows the pointer (a mouse; a finger only while it is down). A button that comes
  // to lie under a pointer at rest (a window opening beneath a lifted finger) is not lit up.
  Button* hovered = state.dragging ? nullptr : ButtonOf(HitOnCanvas(canvas, point));
  const bool active = point != state.lastPosition || input.PointerDown() || input.PointerHeld() ||
                      input.PointerUp();
  if (!active && hovered != state.hovered.Get()) {
    hovered = nullptr;
  }
  state.lastPosition = point;
  if (Button* previous = state.hovered.Get(); previous != nullptr && previous != hovered) {
    previous->SetState(false, false);
  }
  if (hovered != nullptr) {
    const bool pressing = input.PointerHeld() && state.pressed.Get() == hovered;
    hovered->SetState(true, pressing);
  }
  state.hovered = hovered;
}

}  // namespace engine
