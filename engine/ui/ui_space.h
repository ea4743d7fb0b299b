#pragma once

#include <glm/glm.hpp>

#include "engine/ui/rect_layout.h"

namespace engine {

class SceneObject;
class Canvas;

// The canvas `object` lies under (itself included), or null.
Canvas* FindCanvas(const SceneObject& object);

// From the object's local space to its canvas's space (screen pixels, origin bottom-left), using
// the positions the layout rectangles resolve to. Under no canvas: to the world.
glm::mat4 UiCanvasMatrix(const SceneObject& object);

// Axis-aligned bounds of `rect` after `matrix`.
Rect2 TransformRect(const glm::mat4& matrix, const Rect2& rect);

// Screen pixels per local unit of a matrix (its larger axis scale).
float PixelsPerUnit(const glm::mat4& matrix);

}  // namespace engine
