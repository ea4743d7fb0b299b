#pragma once

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/ui_module.h"
#include "tests/support/world_fixture.h"

namespace test {

// A world with the UI types registered and a 800 x 600 screen-space canvas.
class UiTest : public WorldTest {
 protected:
  UiTest() {
    engine::RegisterUiComponents(world.Registry());
    engine::RegisterUiLoaders(world.Store());
    world.Screen().SetSize(800, 600);
    canvasObject = &world.CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<engine::Canvas>();
  }

  // A child element with point anchors at the parent's centre.
  engine::LayoutRect& Element(const std::string& name, engine::SceneObject& parent,
                              glm::vec2 position, glm::vec2 size) {
    engine::SceneObject& object = world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::LayoutRect>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
  }

  // Feeds one pointer event and steps a frame; positions in screen pixels, origin bottom-left.
  void PointerDown(glm::vec2 p) {
    world.Input().FeedPointerDown(p);
    Step();
  }
  void PointerMove(glm::vec2 p) {
    world.Input().FeedPointerMove(p);
    Step();
  }
  void PointerUp(glm::vec2 p) {
    world.Input().FeedPointerUp(p);
    Step();
  }

  engine::SceneObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace test
