#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/anchored_position.h"
#include "engine/core/component.h"
#include "engine/ui/rect_layout.h"

namespace engine {

template <class T>
class TypeBuilder;

// The layout rectangle of a UI element. It places its scene object inside the parent's
// rectangle (anchors, pivot, anchored position, size delta) and keeps the object's local
// position in step: the local position's x and y are the pivot's place in the parent, z is
// anchoredPosition3D's z. Moving the object through its transform (re-parenting, Lib's reset)
// is respected: the anchored position is then read back from the transform, as it would be
// from any other setter.
//
// Units are canvas units: screen pixels under a Canvas, multiplied by the local scales of the
// ancestors in between (the window root is scaled by the game).
class LayoutRect : public Component, public IAnchoredPosition {
 public:
  static void Describe(TypeBuilder<LayoutRect>& type);

  void OnCreate() override;

  glm::vec2 AnchorMin() const { return anchorMin; }
  glm::vec2 AnchorMax() const { return anchorMax; }
  glm::vec2 Pivot() const { return pivot; }
  glm::vec2 SizeDelta() const { return sizeDelta; }
  void SetAnchorMin(glm::vec2 anchor);
  void SetAnchorMax(glm::vec2 anchor);
  void SetPivot(glm::vec2 pivot);
  void SetSizeDelta(glm::vec2 sizeDelta);
  // Point anchors make this the rect's size; stretched anchors add it to their span.
  void SetSize(glm::vec2 size);

  glm::vec2 AnchoredPosition() const;
  glm::vec3 AnchoredPosition3D() const;
  void SetAnchoredPosition(glm::vec2 position);
  void SetAnchoredPosition3D(const glm::vec3& position) override;

  glm::vec2 OffsetMin() const;
  glm::vec2 OffsetMax() const;
  void SetOffsetMin(glm::vec2 offset);
  void SetOffsetMax(glm::vec2 offset);

  // The rect in the object's own local space (pivot at the origin), in local units.
  Rect2 LocalRect() const;
  // The rect of the parent element this one is laid out in; a zero rect at the parent's origin
  // when the parent has no layout rectangle.
  Rect2 ParentRect() const;
  // Where the pivot belongs in the parent's space (x, y), with the transform's z.
  glm::vec3 ResolvedLocalPosition() const;
  // Writes ResolvedLocalPosition into the transform when it differs.
  void Sync();

  // Applies the authored values as they are (after a template or test wrote the fields).
  void Refresh() { Apply(Placement()); }
  // Sets every placement value at once.
  void SetPlacement(const RectPlacement& placement) { Apply(placement); }
  RectPlacement Placement() const;

  // From this object's local space to the space of its canvas (screen pixels, origin
  // bottom-left); from local space to the world when it lies under no canvas.
  glm::mat4 CanvasMatrix() const;
  // The axis-aligned bounds of the rect in screen pixels, origin bottom-left.
  Rect2 ScreenRect() const;

  // Authored values (templates); at run time use the setters, which keep the transform and
  // the idle-frame flag in step.
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

 private:
  // The anchored position as it stands, taking an external move of the transform into account.
  glm::vec2 CurrentAnchoredPosition(const Rect2& parentRect) const;
  // Changes the placement; the elements beneath keep their own anchored positions.
  void Apply(const RectPlacement& placement);
  // Fixes the anchored positions of this subtree as they read now (before a rect changes).
  void Freeze();
  void SyncSubtree();

  std::optional<glm::vec2> written_;  // last x, y written into the transform
};

// The rect of `object` in its own local space, or nullopt when it has no layout rectangle.
std::optional<Rect2> ElementRect(const class SceneObject& object);

}  // namespace engine
