#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "game/boards/board_base.h"
#include "game/boards/required.h"

namespace {

constexpr const char* kReferenceName = "Reference";
// Faint enough that the pieces on it stay the thing to look at.
constexpr float kReferenceAlpha = 0.38f;
// Between the picture's backing (z 5) and the placed pieces (z -1).
constexpr float kReferenceDepth = 4.0f;

}  // namespace

void BoardBase::SetReferenceShown(bool shown) {
  if (!IsSetUp()) {
    return;
  }
  if (reference_ == nullptr) {
    if (!shown) {
      return;
    }
    const auto* over = pictOver->GetComponent<engine::QuadRenderer>();
    const engine::Material& picture =
        Required(over != nullptr ? over->GetMaterial().get() : nullptr, "the picture's material");
    engine::SceneObject& object = GetWorld().CreateObject(kReferenceName, &Owner());
    object.SetLocalPosition(
        {pictBack->LocalPosition().x, pictBack->LocalPosition().y, kReferenceDepth});
    object.SetLocalScale(pictBack->LocalScale());
    auto material = picture.Copy();
    material->SetTransparent(true);
    material->SetColor(engine::Material::kColor, {1.0f, 1.0f, 1.0f, kReferenceAlpha});
    // No collider: the faint picture never takes a press meant for a piece.
    object.AddComponent<engine::QuadRenderer>().SetMaterial(std::move(material));
    reference_ = &object;
  }
  reference_->SetActive(shown);
}

bool BoardBase::ReferenceShown() const {
  const engine::SceneObject* reference = reference_.Get();
  return reference != nullptr && reference->ActiveSelf();
}
