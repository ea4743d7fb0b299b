/*
 * Keeps the canvas rect equal to the screen and brings the layouts below it up to date. Tick does
 * this before the pointer is processed, so that the pointer meets current rects, and LateTick does
 * it again to take in changes made since. The list of graphics is cached and refilled when the
 * structure version of the world differs.
 */
#include "engine/ui/canvas.h"

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/column_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/ui_pointer.h"

namespace engine {
namespace {

void UpdateSubtree(SceneObject& node) {
  // An inactive object ends the walk here, so nothing below it is arranged or synced.
  if (!node.ActiveSelf()) {
    return;
  }
  // Layouts run before the descent because they place the children: a nested layout must find its
  // own rect settled before it arranges its rows.
  if (auto* grid = node.GetComponent<GridLayout>(); grid != nullptr && grid->Enabled()) {
    grid->Arrange();
  }
  if (auto* column = node.GetComponent<ColumnLayout>(); column != nullptr && column->Enabled()) {
    column->Arrange();
  }
  if (auto* rect = node.GetComponent<LayoutRect>()) {
    rect->Sync();
  }
  for (SceneObject* child : node.Children()) {
    UpdateSubtree(*child);
  }
}

}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& type) {
  type.Field("sortOrder", &Canvas::sortOrder);
}

void Canvas::OnCreate() {
  // FitToScreen does nothing without a LayoutRect, so one is added first.
  if (Owner().GetComponent<LayoutRect>() == nullptr) {
    Owner().AddComponent<LayoutRect>();
  }
  FitToScreen();
}

void Canvas::FitToScreen() {
  auto* rect = Owner().GetComponent<LayoutRect>();
  if (rect == nullptr) {
    return;
  }
  const glm::vec2 screen = GetWorld().Screen().Size();
  // Compared first because this runs on every layout update; a canvas that already fits is not
  // written to.
  if (rect->anchorMin != glm::vec2(0) || rect->anchorMax != glm::vec2(0) ||
      rect->pivot != glm::vec2(0) || rect->sizeDelta != screen ||
      rect->AnchoredPosition() != glm::vec2(0)) {
    rect->SetPlacement(
        RectPlacement{glm::vec2(0), glm::vec2(0), glm::vec2(0), glm::vec2(0), screen});
  }
  if (Owner().LocalScale() != glm::vec3(1) || Owner().LocalRotation() != glm::quat(1, 0, 0, 0)) {
    Owner().SetLocalScale(glm::vec3(1));
    Owner().SetLocalRotation(glm::quat(1, 0, 0, 0));
  }
}

void Canvas::UpdateLayout() {
  FitToScreen();
  UpdateSubtree(Owner());
}

const std::vector<Graphic*>& Canvas::Graphics() {
  const std::uint64_t version = GetWorld().StructureVersion();
  // The flag covers the first call, when the version could equal the initial 0 of
  // `graphicsVersion_`. A refill replaces the contents behind references returned earlier.
  if (!graphicsFilled_ || graphicsVersion_ != version) {
    graphics_ = Owner().GetComponentsInChildren<Graphic>(false);
    graphicsVersion_ = version;
    graphicsFilled_ = true;
  }
  return graphics_;
}

void Canvas::Tick() {
  UpdateLayout();
  ProcessPointer(*this);
}

void Canvas::LateTick() {
  UpdateLayout();
}

}  // namespace engine
