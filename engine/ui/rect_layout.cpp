/*
 * Plain arithmetic that turns anchors, pivot, position and size delta into rects, and edge offsets
 * back into position and size.
 */
#include "engine/ui/rect_layout.h"

namespace engine {

glm::vec2 RectPlacement::AnchorReference(const Rect2& parentRect) const {
  // With a parent from -100 to 100, anchors 0 and 1 and a pivot of 0.25, the reference is -50.
  return parentRect.min + parentRect.size * glm::mix(anchorMin, anchorMax, pivot);
}

glm::vec2 RectPlacement::PivotInParent(const Rect2& parentRect) const {
  return AnchorReference(parentRect) + anchoredPosition;
}

glm::vec2 RectPlacement::Size(const Rect2& parentRect) const {
  return parentRect.size * (anchorMax - anchorMin) + sizeDelta;
}

Rect2 RectPlacement::LocalRect(const Rect2& parentRect) const {
  const glm::vec2 size = Size(parentRect);
  return Rect2{-pivot * size, size};
}

glm::vec2 RectPlacement::OffsetMin() const {
  return anchoredPosition - sizeDelta * pivot;
}

glm::vec2 RectPlacement::OffsetMax() const {
  return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot);
}

void RectPlacement::SetOffsetMin(glm::vec2 offsetMin) {
  // The opposite edge must be read before sizeDelta changes. From position 0, size 100 and pivot
  // 0.5, a new minimum of -30 gives size 80 and position 10, leaving the maximum at 50.
  const glm::vec2 offsetMax = OffsetMax();
  sizeDelta = offsetMax - offsetMin;
  anchoredPosition = offsetMin + sizeDelta * pivot;
}

void RectPlacement::SetOffsetMax(glm::vec2 offsetMax) {
  const glm::vec2 offsetMin = OffsetMin();
  sizeDelta = offsetMax - offsetMin;
  anchoredPosition = offsetMin + sizeDelta * pivot;
}

}  // namespace engine
