/*
 * Resolves nested clips while quads are being added, so each stored quad carries its final clip
 * and later pushes or pops do not affect it.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <utility>

namespace engine {

ScreenRect ScreenRect::Intersect(const ScreenRect& other) const {
  const float left = std::max(x, other.x);
  const float bottom = std::max(y, other.y);
  const float right = std::min(x + width, other.x + other.width);
  const float top = std::min(y + height, other.y + other.height);
  // Rectangles that do not meet give zero size, not a negative one: spans 0..10 and 20..30 have
  // left 20 and right 10, so width 0.
  return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

void DrawList::Clear() {
  quads_.clear();
  clips_.clear();
}

void DrawList::AddQuad(DrawQuad quad) {
  if (!clips_.empty()) {
    // A quad with its own clip is narrowed further, never widened.
    quad.clip = quad.clipped ? quad.clip.Intersect(clips_.back()) : clips_.back();
    quad.clipped = true;
  }
  quads_.push_back(std::move(quad));
}

void DrawList::AddRect(const ScreenRect& rect, glm::vec4 color, std::shared_ptr<Texture> texture,
                       glm::vec4 uvRect, std::shared_ptr<Material> material) {
  DrawQuad quad;
  const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
  quad.corners = {DrawVertex{{x0, y0}, {uvRect.x, uvRect.y}, color},
                  DrawVertex{{x1, y0}, {uvRect.z, uvRect.y}, color},
                  DrawVertex{{x1, y1}, {uvRect.z, uvRect.w}, color},
                  DrawVertex{{x0, y1}, {uvRect.x, uvRect.w}, color}};
  quad.texture = std::move(texture);
  quad.material = std::move(material);
  AddQuad(std::move(quad));
}

void DrawList::PushClip(const ScreenRect& rect) {
  // Each entry is already cut by those below it, so the top alone is the effective clip and
  // popping restores the outer one.
  clips_.push_back(clips_.empty() ? rect : rect.Intersect(clips_.back()));
}

void DrawList::PopClip() {
  if (!clips_.empty()) {
    clips_.pop_back();
  }
}

}  // namespace engine
