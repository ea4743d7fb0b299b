#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

template <class T>
class TypeBuilder;
class LayoutRect;

// A viewport (this object's rect, which clips its subtree) over a content area (a direct child)
// that the pointer drags along the enabled axes. The content is kept covering the viewport; a
// released drag glides on and slows down.
class ScrollView : public Component {
 public:
  static void Describe(TypeBuilder<ScrollView>& type);

  void Tick() override;

  void BeginDrag(glm::vec2 screenPoint);
  void Drag(glm::vec2 screenPoint);
  void EndDrag();
  // Moves the content by `delta` viewport units, then keeps it inside.
  void ScrollBy(glm::vec2 delta);

  Ref<LayoutRect> content;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second

 private:
  float UnitsPerPixel() const;
  void Clamp();

  bool dragging_ = false;
  glm::vec2 lastPoint_{0.0f};
  glm::vec2 velocity_{0.0f};  // viewport units per second
};

}  // namespace engine
