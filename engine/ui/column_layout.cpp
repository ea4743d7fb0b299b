/*
 * Places the active child rects as a column and scales them by one common factor. A first pass
 * measures the unscaled stack height and the widest row; the tightest of height, width and
 * maxScale then gives the factor. A second pass goes from the top down and writes position and
 * scale where they differ.
 */
#include "engine/ui/column_layout.h"

#include <algorithm>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/ui/layout_rect.h"

namespace engine {
namespace {

// Below this the rows would be unreadable anyway; it keeps the transforms invertible.
constexpr float kSmallestScale = 0.05f;

}  // namespace

void ColumnLayout::Describe(TypeBuilder<ColumnLayout>& type) {
  type.Field("padding", &ColumnLayout::padding)
      .Field("spacing", &ColumnLayout::spacing)
      .Field("maxScale", &ColumnLayout::maxScale)
      .Field("spareAbove", &ColumnLayout::spareAbove);
}

void ColumnLayout::Arrange() {
  auto* own = Owner().GetComponent<LayoutRect>();
  if (own == nullptr) {
    return;
  }
  std::vector<LayoutRect*> rows;
  for (SceneObject* child : Owner().Children()) {
    if (child->ActiveSelf() && !child->IsDestroyPending()) {
      if (auto* rect = child->GetComponent<LayoutRect>()) {
        rows.push_back(rect);
      }
    }
  }
  if (rows.empty()) {
    return;
  }
  const Rect2 area = own->LocalRect();
  // Relies on the early return above: size() is unsigned, so with no rows the subtraction would
  // wrap.
  float stackHeight = spacing * static_cast<float>(rows.size() - 1);
  float widest = 0.0f;
  for (const LayoutRect* row : rows) {
    stackHeight += row->sizeDelta.y;
    widest = std::max(widest, row->Placement().Size(area).x);
  }
  const glm::vec2 room(area.size.x - padding.x - padding.y, area.size.y - padding.z - padding.w);
  float scale = maxScale;
  // Three rows of height 100 with spacing 10 make a stack of 320; with 240 of room the factor is
  // at most 0.75. The checks here and below also avoid a division by zero.
  if (stackHeight > 0.0f) {
    scale = std::min(scale, room.y / stackHeight);
  }
  if (widest > 0.0f) {
    scale = std::min(scale, room.x / widest);
  }
  scale = std::max(scale, kSmallestScale);

  // If 400 of room holds that stack of 320 at scale 1, 80 is spare and spareAbove 0.5 starts the
  // first row 40 further down. A stack held at the smallest scale can exceed the room; the spare
  // height is then 0.
  const float spare = std::max(0.0f, room.y - stackHeight * scale);
  float top = -(padding.z + spare * std::clamp(spareAbove, 0.0f, 1.0f));
  for (LayoutRect* row : rows) {
    RectPlacement placement = row->Placement();
    // With anchor and pivot on the top edge, anchoredPosition.y is the top of the row measured
    // from the top of the own rect, hence negative going down.
    placement.anchorMin.y = 1.0f;
    placement.anchorMax.y = 1.0f;
    placement.pivot.y = 1.0f;
    placement.anchoredPosition = {row->AnchoredPosition().x, top};
    if (placement.anchorMin != row->anchorMin || placement.anchorMax != row->anchorMax ||
        placement.pivot != row->pivot || placement.anchoredPosition != row->AnchoredPosition()) {
      row->SetPlacement(placement);
    }
    SceneObject& object = row->Owner();
    const glm::vec3 rowScale(scale, scale, object.LocalScale().z);
    if (object.LocalScale() != rowScale) {
      object.SetLocalScale(rowScale);
    }
    // Spacing shrinks with the rows: at 0.75, a row of 100 and a gap of 10 move the next top down
    // by 82.5.
    top -= (row->sizeDelta.y + spacing) * scale;
  }
}

}  // namespace engine
