// Cloning: copies hierarchies (scene objects, templates' prototypes) into the scene.
//
// Rules: names, active flags, layers, local transforms and components with their editor
// fields are copied; runtime fields are not (a copy starts fresh). A reference to an object or
// component inside the copied subtrees is remapped to its copy; any other reference, and every
// asset, is kept as it is (shared). Creation calls run once the copy is attached, for the
// active part of it; inactive parts get theirs at first activation.
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

using ComponentPairs = std::vector<std::pair<const Component*, Component*>>;

std::unique_ptr<SceneObject> CopyNode(World& world, const SceneObject& original,
                                      CloneContext& context, ComponentPairs& pairs) {
  auto copy = std::make_unique<SceneObject>(world, original.Name());
  copy->SetActive(original.ActiveSelf());
  copy->SetLayer(original.Layer());
  copy->SetLocalPosition(original.LocalPosition());
  copy->SetLocalRotation(original.LocalRotation());
  copy->SetLocalScale(original.LocalScale());
  context.Map(&original, copy.get());
  for (Component* component : original.Components()) {
    const ComponentType* type = component->Type();
    if (type == nullptr) {
      LogError("Clone: " + Lifecycle::Describe(*component) +
               " is not a registered component type; not copied");
      continue;
    }
    std::unique_ptr<Component> made = type->Create();
    Component* raw = made.get();
    copy->AttachComponent(std::move(made), typeid(*raw), false);
    raw->SetEnabled(component->Enabled());
    context.Map(component, raw);
    pairs.emplace_back(component, raw);
  }
  for (SceneObject* child : original.Children()) {
    copy->AddChild(CopyNode(world, *child, context, pairs));
  }
  return copy;
}

}  // namespace

std::vector<SceneObject*> World::CloneMany(const std::vector<const SceneObject*>& originals,
                                           SceneObject* parent) {
  CloneContext context;
  ComponentPairs pairs;
  std::vector<std::unique_ptr<SceneObject>> copies;
  for (const SceneObject* original : originals) {
    copies.push_back(CopyNode(*this, *original, context, pairs));
  }
  // Fields after the whole hierarchy exists, so that every inside reference has its copy.
  for (const auto& [original, copy] : pairs) {
    const ComponentType* type = original->Type();
    for (const FieldInfo& field : type->Description().fields) {
      if (field.copy) {
        field.copy(type->Self(*copy), type->Self(*original), context);
      }
    }
  }
  std::vector<SceneObject*> result;
  for (auto& copy : copies) {
    result.push_back(parent != nullptr ? &parent->AddChild(std::move(copy))
                                       : &AddRoot(std::move(copy)));
  }
  for (SceneObject* copy : result) {
    Lifecycle::RunCreationCalls(*copy);
  }
  MarkChanged();
  return result;
}

}  // namespace engine
