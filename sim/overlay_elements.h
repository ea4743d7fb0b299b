#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/text_layout.h"

namespace engine {
class SceneObject;
class World;
class Image;
class Text;
class LayoutRect;
}  // namespace engine

namespace sim {

// Small builders for the ad overlay's UI elements, in screen pixels.
struct Placement {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
};

// Stretched over the parent, inset by `margin` on every side.
Placement Fill(float margin = 0);
// A point-anchored box at a corner or edge: anchor = pivot = `where` (0..1 each axis).
Placement At(glm::vec2 where, glm::vec2 size, glm::vec2 offset = glm::vec2(0));

engine::SceneObject& Element(engine::World& world, const std::string& name,
                             engine::SceneObject& parent, const Placement& placement);
// A plain rounded rectangle (radius in pixels) or a picture from the store.
engine::Image& Rounded(engine::SceneObject& object, glm::vec4 color, float radius,
                       bool catchesPointer);
engine::Image& PictureImage(engine::SceneObject& object, const std::string& storePath,
                            bool preserveAspect, bool catchesPointer);
engine::Text& Label(engine::SceneObject& object, const std::string& text, float size,
                    glm::vec4 color, engine::TextAlignment alignment, bool bold = false);
// A click on the object calls AdOverlay.Press(argument) on `overlay`.
void PressBinding(engine::SceneObject& object, engine::SceneObject& overlay,
                  const std::string& argument);

}  // namespace sim
