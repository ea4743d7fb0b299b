/*
 * Keeps anchored placement and the scene object's local position in agreement in both directions.
 * written_ holds the last x and y put into the transform; a different value there means something
 * else moved the object, and the anchored position is then worked out from the transform. The
 * setters take a copy of the placement, replace a value and hand it to Apply, which freezes the
 * subtree, stores the values and syncs the subtree again. Rects are computed on demand up the
 * parent chain and are not cached.
 */
#include "engine/ui/layout_rect.h"

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_dump.h"
#include "engine/ui/ui_space.h"

namespace engine {

void LayoutRect::Describe(TypeBuilder<LayoutRect>& type) {
  type.Field("anchorMin", &LayoutRect::anchorMin)
      .Field("anchorMax", &LayoutRect::anchorMax)
      .Field("pivot", &LayoutRect::pivot)
      .Field("anchoredPosition", &LayoutRect::anchoredPosition)
      .Field("sizeDelta", &LayoutRect::sizeDelta)
      .DumpExtra([](const LayoutRect& rect, nlohmann::json& entry) {
        entry["screenRect"] = ScreenRectJson(rect);
      });
}

void LayoutRect::OnCreate() {
  // written_ is still empty here, so the authored anchored position wins over whatever the
  // transform holds.
  Sync();
}

RectPlacement LayoutRect::Placement() const {
  return RectPlacement{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
}

std::optional<Rect2> ElementRect(const SceneObject& object) {
  if (const auto* rect = object.GetComponent<LayoutRect>()) {
    return rect->LocalRect();
  }
  return std::nullopt;
}

Rect2 LayoutRect::ParentRect() const {
  const SceneObject* parent = Owner().Parent();
  // An element with its own Canvas starts a new layout root. Against a zero rect the anchors have
  // no effect and the size is sizeDelta alone.
  if (parent == nullptr || Owner().GetComponent<Canvas>() != nullptr) {
    return Rect2{};
  }
  return ElementRect(*parent).value_or(Rect2{});
}

Rect2 LayoutRect::LocalRect() const {
  return Placement().LocalRect(ParentRect());
}

glm::vec2 LayoutRect::CurrentAnchoredPosition(const Rect2& parentRect) const {
  const glm::vec2 local(Owner().LocalPosition());
  // The comparison is exact because written_ is the very value Sync stored. In a parent whose left
  // edge is at -100, with both anchors at 0, an object moved to x = -70 reads back as an anchored
  // x of 30.
  if (written_ && *written_ != local) {
    return local - Placement().AnchorReference(parentRect);
  }
  return anchoredPosition;
}

glm::vec3 LayoutRect::ResolvedLocalPosition() const {
  const Rect2 parentRect = ParentRect();
  RectPlacement placement = Placement();
  placement.anchoredPosition = CurrentAnchoredPosition(parentRect);
  return glm::vec3(placement.PivotInParent(parentRect), Owner().LocalPosition().z);
}

void LayoutRect::Sync() {
  const Rect2 parentRect = ParentRect();
  // An outside move must be taken over before the position is resolved; otherwise the stale field
  // would put the object back.
  anchoredPosition = CurrentAnchoredPosition(parentRect);
  const glm::vec3 resolved(Placement().PivotInParent(parentRect), Owner().LocalPosition().z);
  if (resolved != Owner().LocalPosition()) {
    Owner().SetLocalPosition(resolved);
  }
  written_ = glm::vec2(resolved);
}

// Clearing written_ makes the stored field the authority. If it stayed set, a moved element would
// be read back in the following Sync against the changed rect, and a newly applied position could
// be lost to the old transform.
void LayoutRect::Freeze() {
  anchoredPosition = AnchoredPosition();
  written_.reset();
  for (SceneObject* child : Owner().Children()) {
    // The walk stops at a child without a layout rect: elements beneath it are laid out in a zero
    // rect, so a change here does not affect their placement.
    if (auto* rect = child->GetComponent<LayoutRect>()) {
      rect->Freeze();
    }
  }
}

void LayoutRect::SyncSubtree() {
  Sync();
  for (SceneObject* child : Owner().Children()) {
    if (auto* rect = child->GetComponent<LayoutRect>()) {
      rect->SyncSubtree();
    }
  }
}

// The placement must be a copy, not a view of the members, because Freeze overwrites
// anchoredPosition before the values are stored.
void LayoutRect::Apply(const RectPlacement& placement) {
  // The subtree keeps its anchored positions, read against the rects as they are now.
  Freeze();
  anchorMin = placement.anchorMin;
  anchorMax = placement.anchorMax;
  pivot = placement.pivot;
  anchoredPosition = placement.anchoredPosition;
  sizeDelta = placement.sizeDelta;
  SyncSubtree();
  Owner().GetWorld().MarkChanged();
}

void LayoutRect::SetAnchorMin(glm::vec2 anchor) {
  RectPlacement p = Placement();
  // The field may be out of date after an outside move, so the current position is read first. The
  // number is kept, not the place: in a parent 200 wide with pivot 0.5, moving anchorMin.x from
  // 0.5 to 0 shifts the pivot 50 to the left and widens the rect by 100.
  p.anchoredPosition = AnchoredPosition();
  p.anchorMin = anchor;
  Apply(p);
}

void LayoutRect::SetAnchorMax(glm::vec2 anchor) {
  RectPlacement p = Placement();
  p.anchoredPosition = AnchoredPosition();
  p.anchorMax = anchor;
  Apply(p);
}

void LayoutRect::SetPivot(glm::vec2 newPivot) {
  RectPlacement p = Placement();
  p.anchoredPosition = AnchoredPosition();
  // The pivot point stays where it is under point anchors and the rect moves around it: at a width
  // of 100, going from 0.5 to 0 shifts the rect 50 to the right.
  p.pivot = newPivot;
  Apply(p);
}

void LayoutRect::SetSizeDelta(glm::vec2 delta) {
  RectPlacement p = Placement();
  p.anchoredPosition = AnchoredPosition();
  p.sizeDelta = delta;
  Apply(p);
}

void LayoutRect::SetSize(glm::vec2 size) {
  // With anchors at 0 and 1 in a parent 300 wide, a size of 280 gives a delta of -20.
  SetSizeDelta(size - ParentRect().size * (anchorMax - anchorMin));
}

glm::vec2 LayoutRect::AnchoredPosition() const {
  return CurrentAnchoredPosition(ParentRect());
}

glm::vec3 LayoutRect::AnchoredPosition3D() const {
  return glm::vec3(AnchoredPosition(), Owner().LocalPosition().z);
}

void LayoutRect::SetAnchoredPosition(glm::vec2 position) {
  RectPlacement p = Placement();
  p.anchoredPosition = position;
  Apply(p);
}

void LayoutRect::SetAnchoredPosition3D(const glm::vec3& position) {
  RectPlacement p = Placement();
  p.anchoredPosition = glm::vec2(position);
  Apply(p);
  // Read after Apply, so x and y are those Sync has just written. Putting back older ones would
  // look like an outside move.
  glm::vec3 local = Owner().LocalPosition();
  if (local.z != position.z) {
    local.z = position.z;
    Owner().SetLocalPosition(local);  // z is the transform's own; x and y stay as written
  }
}

glm::vec2 LayoutRect::OffsetMin() const {
  RectPlacement p = Placement();
  p.anchoredPosition = AnchoredPosition();
  return p.OffsetMin();
}

glm::vec2 LayoutRect::OffsetMax() const {
  RectPlacement p = Placement();
  p.anchoredPosition = AnchoredPosition();
  return p.OffsetMax();
}

void LayoutRect::SetOffsetMin(glm::vec2 offset) {
  RectPlacement p = Placement();
  p.anchoredPosition = AnchoredPosition();
  p.SetOffsetMin(offset);
  Apply(p);
}

void LayoutRect::SetOffsetMax(glm::vec2 offset) {
  RectPlacement p = Placement();
  p.anchoredPosition = AnchoredPosition();
  p.SetOffsetMax(offset);
  Apply(p);
}

glm::mat4 LayoutRect::CanvasMatrix() const {
  return UiCanvasMatrix(Owner());
}

Rect2 LayoutRect::ScreenRect() const {
  return TransformRect(CanvasMatrix(), LocalRect());
}

}  // namespace engine
