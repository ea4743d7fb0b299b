#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle: min corner and size.
struct Rect2 {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 Max() const { return min + size; }
  glm::vec2 Center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
           point.y <= min.y + size.y;
  }
  bool operator==(const Rect2&) const = default;
};

// Placement of a layout rectangle inside its parent's rectangle. Anchors are fractions of the
// parent rect; the pivot is a fraction of the own rect; anchoredPosition is the pivot's offset
// from the anchor reference point; sizeDelta is how much larger the rect is than the span
// between its anchors.
struct RectPlacement {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  // The point of the parent rect (in the parent's local space) that anchoredPosition is
  // measured from.
  glm::vec2 AnchorReference(const Rect2& parentRect) const;
  // The pivot's position in the parent's local space.
  glm::vec2 PivotInParent(const Rect2& parentRect) const;
  glm::vec2 Size(const Rect2& parentRect) const;
  // The own rect in own local space (the pivot at the origin).
  Rect2 LocalRect(const Rect2& parentRect) const;

  // Edges relative to the anchors: lower-left corner minus the lower-left anchor point, and
  // upper-right corner minus the upper-right anchor point.
  glm::vec2 OffsetMin() const;
  glm::vec2 OffsetMax() const;
  // Each keeps the opposite corner where it is.
  void SetOffsetMin(glm::vec2 offsetMin);
  void SetOffsetMax(glm::vec2 offsetMax);
};

}  // namespace engine
