/*
 * Returns the cached mesh until a flag, rect, colour or other input differs from the last build,
 * then rebuilds it and passes it through the object's mesh effects.
 */
#include "engine/ui/graphic.h"

#include "engine/core/guard.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/mesh_effect.h"

namespace engine {

void Graphic::SetTint(glm::vec4 value) {
  if (value != tint_) {
    tint_ = value;
    GetWorld().MarkChanged();
  }
}

const EditableMesh& Graphic::Mesh(const Rect2& rect, float pixelsPerUnit) {
  // Called outside the condition, since short-circuiting could skip it and leave the graphic's own
  // copy of its inputs out of date.
  const bool inputs = InputsChanged(pixelsPerUnit);
  if (!dirty_ && built_ && !inputs && rect == builtRect_ && color == builtColor_) {
    return mesh_;
  }
  dirty_ = false;
  built_ = true;
  builtRect_ = rect;
  builtColor_ = color;
  mesh_.Clear();
  BuildMesh(mesh_, rect, pixelsPerUnit);
  for (MeshEffect* effect : Owner().GetComponents<MeshEffect>()) {
    Guard([&] { return effect->TypeName() + ".ModifyMesh on " + Owner().Path(); },
          [&] { effect->ModifyMesh(mesh_); });
  }
  GetWorld().MarkChanged();
  return mesh_;
}

}  // namespace engine
