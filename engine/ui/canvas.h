#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

template <class T>
class TypeBuilder;
class Button;
class Graphic;
class ScrollView;

// What the canvas remembers of the primary pointer between frames.
struct PointerState {
  Ref<Button> pressed;
  Ref<Button> hovered;
  Ref<ScrollView> scroll;
  glm::vec2 downPosition{0.0f};
  glm::vec2 lastPosition{0.0f};
  bool dragging = false;
};

// A screen-space overlay: its layout rect is the screen (pixels, origin bottom-left), and its
// subtree is drawn in hierarchy order after every camera. Canvases draw in sortOrder (then
// scene order). The canvas also turns the pointer into button presses and scroll drags for
// its subtree.
class Canvas : public Component {
 public:
  static void Describe(TypeBuilder<Canvas>& type);

  void OnCreate() override;
  void Tick() override;
  void LateTick() override;

  // Makes the canvas rect the screen, then brings every layout of the subtree up to date.
  void UpdateLayout();

  int sortOrder = 0;

  PointerState& Pointer() { return pointer_; }
  // Change detection for idle frames: the hash of the quads drawn last.
  std::size_t lastDrawHash = 0;

  // The graphics of the subtree on active objects, in drawing order (the pointer's candidates,
  // topmost last). Kept until the scene's structure changes; enabled and raycastTarget are for
  // the caller to check.
  const std::vector<Graphic*>& Graphics();

 private:
  void FitToScreen();
  PointerState pointer_;
  std::vector<Graphic*> graphics_;
  std::uint64_t graphicsVersion_ = 0;
  bool graphicsFilled_ = false;
};

}  // namespace engine
