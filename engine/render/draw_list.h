#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Texture;
class Material;

// A rectangle in screen pixels, origin bottom-left, y up (the engine's screen convention).
struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  bool Contains(glm::vec2 point) const {
    return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
  }
  ScreenRect Intersect(const ScreenRect& other) const;
  bool operator==(const ScreenRect&) const = default;
};

struct DrawVertex {
  glm::vec2 position{0};  // screen pixels, origin bottom-left
  glm::vec2 uv{0};        // texture coordinates, v = 0 at the texture's bottom row
  glm::vec4 color{1};     // straight (not premultiplied) RGBA, multiplies the texture
};

// One screen-space quad of the overlay (the UI canvas). Corners in the order bottom-left,
// bottom-right, top-right, top-left; any four points may be given (a mesh effect may move them).
struct DrawQuad {
  std::array<DrawVertex, 4> corners;
  // Null = plain white, so the vertex colour shows as is.
  std::shared_ptr<Texture> texture;
  // Null = the overlay's default shader ("shaders/ui": texture × vertex colour). Otherwise the
  // material's shader and properties are used, `texture` (when set) standing in for "_MainTex",
  // and the material's "_Color" (when it has one) multiplying the vertex colours.
  std::shared_ptr<Material> material;
  bool clipped = false;
  ScreenRect clip;  // only pixels inside are drawn, when `clipped`
};

// Screen-space quads drawn after every camera, in the order they were added (later = on top),
// with alpha blending. Consecutive quads with the same texture, material and clip share one draw
// call, so keep the quads of one texture together where order allows.
class DrawList {
 public:
  void Clear();

  void AddQuad(DrawQuad quad);

  // An axis-aligned quad; uvRect is (u0, v0, u1, v1) at the rect's bottom-left and top-right.
  void AddRect(const ScreenRect& rect, glm::vec4 color, std::shared_ptr<Texture> texture = {},
               glm::vec4 uvRect = {0, 0, 1, 1}, std::shared_ptr<Material> material = {});

  // Clip rects nest: quads added while any are pushed are clipped to their intersection.
  void PushClip(const ScreenRect& rect);
  void PopClip();

  const std::vector<DrawQuad>& Quads() const { return quads_; }
  bool Empty() const { return quads_.empty(); }

 private:
  std::vector<DrawQuad> quads_;
  std::vector<ScreenRect> clips_;
};

}  // namespace engine
