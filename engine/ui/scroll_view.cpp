/*
 * Slides a content rect under a dragging pointer and lets it glide on after release. BeginDrag,
 * Drag and EndDrag come in that order and share the last pointer position and a smoothed velocity,
 * which Tick uses up once the drag is over. Dragging and gliding both move the content through
 * ScrollBy, which drops the disabled axes and ends in Clamp. Clamp closes gaps at the viewport's
 * edges and stops the motion when it has to correct.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/ui_dump.h"
#include "engine/ui/ui_space.h"

namespace engine {

void ScrollView::Describe(TypeBuilder<ScrollView>& type) {
  type.Field("content", &ScrollView::content)
      .Field("horizontal", &ScrollView::horizontal)
      .Field("vertical", &ScrollView::vertical)
      .Field("inertia", &ScrollView::inertia)
      .Field("decelerationRate", &ScrollView::decelerationRate)
      .DumpExtra([](const ScrollView& self, nlohmann::json& entry) { AddScreenRect(self, entry); });
}

float ScrollView::UnitsPerPixel() const {
  // A collapsed canvas scale would divide by almost zero, so it counts as one unit per pixel.
  const float ppu = PixelsPerUnit(UiCanvasMatrix(Owner()));
  return ppu > 1e-6f ? 1.0f / ppu : 1.0f;
}

void ScrollView::BeginDrag(glm::vec2 screenPoint) {
  dragging_ = true;
  lastPoint_ = screenPoint;
  velocity_ = glm::vec2(0.0f);
}

void ScrollView::Drag(glm::vec2 screenPoint) {
  if (!dragging_) {
    return;
  }
  const glm::vec2 delta = (screenPoint - lastPoint_) * UnitsPerPixel();
  lastPoint_ = screenPoint;
  const float dt = GetWorld().UnscaledDeltaTime();
  // A zero time step has no speed to measure. The half-and-half mix evens out jitter: a steady 100
  // units per second reads 50, 75, 87.5. It is done before ScrollBy because Clamp may reset the
  // velocity there.
  if (dt > 0) {
    velocity_ = glm::mix(velocity_, delta / dt, 0.5f);
  }
  ScrollBy(delta);
}

void ScrollView::EndDrag() {
  dragging_ = false;
  if (!inertia) {
    velocity_ = glm::vec2(0.0f);
  }
}

void ScrollView::Tick() {
  if (dragging_ || glm::length(velocity_) < 1.0f) {
    if (!dragging_) {
      velocity_ = glm::vec2(0.0f);
    }
    return;
  }
  const float dt = GetWorld().UnscaledDeltaTime();
  ScrollBy(velocity_ * dt);
  // The power makes the slowdown independent of frame rate: at 0.135, two ticks of half a second
  // keep about 0.37 each, together 0.135.
  velocity_ *= std::pow(decelerationRate, dt);
}

void ScrollView::ScrollBy(glm::vec2 delta) {
  LayoutRect* rect = content.Get();
  if (rect == nullptr) {
    return;
  }
  if (!horizontal) {
    delta.x = 0;
  }
  if (!vertical) {
    delta.y = 0;
  }
  rect->SetAnchoredPosition(rect->AnchoredPosition() + delta);
  Clamp();
}

void ScrollView::Clamp() {
  LayoutRect* rect = content.Get();
  auto* own = Owner().GetComponent<LayoutRect>();
  // Only a direct child qualifies, because its position is compared with this object's own local
  // rect.
  if (rect == nullptr || own == nullptr || rect->Owner().Parent() != &Owner()) {
    return;
  }
  const Rect2 view = own->LocalRect();
  const Rect2 local = rect->LocalRect();
  const glm::vec2 position(rect->ResolvedLocalPosition());
  const glm::vec2 low = position + local.min, high = position + local.Max();
  // With a view of 0 to 100 and content from -50 to 80 in y, the gap at the top gives a shift of
  // 20, and the content ends up at -30 to 100.
  glm::vec2 shift(0.0f);
  // Shorter content sticks to the top (y) and left (x); longer content may not show a gap.
  if (local.size.y <= view.size.y || high.y < view.Max().y) {
    shift.y = view.Max().y - high.y;
  } else if (low.y > view.min.y) {
    shift.y = view.min.y - low.y;
  }
  if (local.size.x <= view.size.x || low.x > view.min.x) {
    shift.x = view.min.x - low.x;
  } else if (high.x < view.Max().x) {
    shift.x = view.Max().x - high.x;
  }
  if (!horizontal) {
    shift.x = 0;
  }
  if (!vertical) {
    shift.y = 0;
  }
  if (shift != glm::vec2(0.0f)) {
    rect->SetAnchoredPosition(rect->AnchoredPosition() + shift);
    velocity_ = glm::vec2(0.0f);
  }
}

}  // namespace engine
