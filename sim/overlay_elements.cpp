/*
 * Builds the parts of the ad overlay's user interface. Fill and At work out a placement, Element
 * creates a child object with it, and the remaining functions each add one component to an
 * existing object. A caller therefore starts with Element and then gives the object its look or
 * its click.
 */
#include "sim/overlay_elements.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/picture.h"
#include "engine/ui/button.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"

namespace sim {

Placement Fill(float margin) {
  // With the anchors at opposite corners, the size is added to the parent's: a margin of 10 in a
  // parent 300 wide leaves 280, centred by the pivot.
  return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * margin, -2 * margin}};
}

Placement At(glm::vec2 where, glm::vec2 size, glm::vec2 offset) {
  // Sharing one point for anchor and pivot keeps the box inside the parent: at {1, 1} its own
  // corner meets the parent's, and `offset` moves it from there.
  return {where, where, where, offset, size};
}

engine::SceneObject& Element(engine::World& world, const std::string& name,
                             engine::SceneObject& parent, const Placement& placement) {
  engine::SceneObject& object = world.CreateObject(name, &parent);
  auto& rect = object.AddComponent<engine::LayoutRect>();
  engine::RectPlacement values;
  values.anchorMin = placement.anchorMin;
  values.anchorMax = placement.anchorMax;
  values.pivot = placement.pivot;
  values.anchoredPosition = placement.position;
  values.sizeDelta = placement.size;
  rect.SetPlacement(values);
  return object;
}

engine::Image& Rounded(engine::SceneObject& object, glm::vec4 color, float radius,
                       bool catchesPointer) {
  auto& image = object.AddComponent<engine::Image>();
  image.type = engine::ImageType::Rounded;
  image.cornerRadius = radius;
  image.color = color;
  image.raycastTarget = catchesPointer;
  return image;
}

engine::Image& PictureImage(engine::SceneObject& object, const std::string& storePath,
                            bool preserveAspect, bool catchesPointer) {
  auto& image = object.AddComponent<engine::Image>();
  auto picture = object.GetWorld().Store().Load<engine::Picture>(storePath);
  // A missing picture is logged and leaves a dark plate, so the advert keeps its place and size.
  if (!picture) {
    engine::LogError("Ad overlay: picture '" + storePath + "' not found");
    image.color = glm::vec4(0.2f, 0.22f, 0.3f, 1.0f);
  }
  image.SetPicture(std::move(picture));
  image.SetPreserveAspect(preserveAspect);
  image.raycastTarget = catchesPointer;
  return image;
}

engine::Text& Label(engine::SceneObject& object, const std::string& text, float size,
                    glm::vec4 color, engine::TextAlignment alignment, bool bold) {
  auto& label = object.AddComponent<engine::Text>();
  // Without `bold` the component keeps the font it was created with.
  if (bold) {
    label.font = object.GetWorld().Store().Load<engine::Font>("fonts/DejaVuSans-Bold");
  }
  label.SetText(text);
  label.fontSize = size;
  label.color = color;
  label.alignment = alignment;
  label.wrap = false;
  label.raycastTarget = false;
  return label;
}

void PressBinding(engine::SceneObject& object, engine::SceneObject& overlay,
                  const std::string& argument) {
  auto& button = object.AddComponent<engine::Button>();
  engine::ButtonBinding binding;
  binding.target = engine::Ref<engine::SceneObject>(&overlay);
  // Component and operation are bound by name, so renaming AdOverlay or its Press means changing
  // these strings too.
  binding.component = "AdOverlay";
  binding.operation = "Press";
  binding.argument.kind = engine::ButtonArgument::Kind::String;
  binding.argument.stringValue = argument;
  button.bindings.push_back(std::move(binding));
}

}  // namespace sim
