/*
 * Walks the object tree of each enabled canvas and turns its graphics into textured quads. Layout
 * is updated before the walk, because the quads are built from the resulting rects. The Emitter
 * passes the accumulated alpha down the recursion, sets clips around children and folds what it
 * emits into a hash. A hash that differs from the canvas's previous one marks the world changed.
 */
#include "engine/ui/ui_draw.h"

#include <algorithm>
#include <functional>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_space.h"

namespace engine {
namespace {

// The result depends on the order of the values, so the same quads in a different order count as a
// change.
void HashMix(std::size_t& hash, std::size_t value) {
  hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}

void HashFloat(std::size_t& hash, float value) {
  HashMix(hash, std::hash<float>{}(value));
}

struct Emitter {
  DrawList& list;
  std::size_t hash = 0;

  void Graphic(engine::Graphic& graphic, float alpha) {
    const SceneObject& owner = graphic.Owner();
    const auto* rect = owner.GetComponent<LayoutRect>();
    if (rect == nullptr) {
      return;
    }
    const glm::mat4 matrix = UiCanvasMatrix(owner);
    // The mesh comes before MainTexture below, because building it can choose the texture: Text
    // sets its atlas there.
    const EditableMesh& mesh = graphic.Mesh(rect->LocalRect(), PixelsPerUnit(matrix));
    const glm::vec4 tint = graphic.Tint();
    if (alpha * tint.a <= 0.0f || mesh.QuadCount() == 0) {
      return;
    }
    std::shared_ptr<Texture> texture = graphic.MainTexture();
    HashMix(hash, std::hash<const void*>{}(texture.get()));
    const auto& vertices = mesh.Vertices();
    for (int q = 0; q < mesh.QuadCount(); ++q) {
      DrawQuad quad;
      quad.texture = texture;
      for (int k = 0; k < 4; ++k) {
        // Each quad owns four vertices in a row, so quad 2 starts at vertex 8.
        const UiVertex& v = vertices[static_cast<size_t>(4 * q + k)];
        DrawVertex& corner = quad.corners[static_cast<size_t>(k)];
        corner.position = glm::vec2(matrix * glm::vec4(v.position, 1.0f));
        corner.uv = v.uv;
        corner.color = v.color * tint;
        corner.color.a *= alpha;
        HashFloat(hash, corner.position.x);
        HashFloat(hash, corner.position.y);
        // The weights keep swapped values apart: UV (0.2, 0.5) gives 1.7, but (0.5, 0.2) gives
        // 1.1.
        HashFloat(hash, corner.uv.x + 3.0f * corner.uv.y);
        HashFloat(hash, corner.color.r + 3.0f * corner.color.g + 7.0f * corner.color.b +
                            11.0f * corner.color.a);
      }
      list.AddQuad(std::move(quad));
    }
  }

  void Subtree(SceneObject& node, float alpha) {
    // Returning here skips the children as well, whatever their own state.
    if (!node.ActiveSelf()) {
      return;
    }
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. Each value is clamped first, so no
    // group can brighten what an outer one has faded.
    node.ForEachComponent<FadeGroup>([&alpha](const FadeGroup& group) {
      if (group.Enabled()) {
        alpha *= std::clamp(group.alpha, 0.0f, 1.0f);
      }
    });
    if (alpha <= 0.0f) {
      return;  // fully transparent subtrees draw nothing
    }
    node.ForEachComponent<engine::Graphic>([this, alpha](engine::Graphic& graphic) {
      if (graphic.Enabled()) {
        Graphic(graphic, alpha);
      }
    });
    // The clip starts after the node's own graphics, so it cuts only the children. The same flag
    // guards the pop, which keeps the clip stack balanced.
    const bool clips = ClipsChildren(node) && node.GetComponent<LayoutRect>() != nullptr;
    if (clips) {
      const Rect2 area = node.GetComponent<LayoutRect>()->ScreenRect();
      list.PushClip(ScreenRect{area.min.x, area.min.y, area.size.x, area.size.y});
      HashFloat(hash, area.min.x + 3.0f * area.min.y);
    }
    for (SceneObject* child : node.Children()) {
      Subtree(*child, alpha);
    }
    if (clips) {
      list.PopClip();
    }
  }
};

}  // namespace

void BuildUiDrawList(World& world, DrawList& list) {
  std::vector<Canvas*> canvases = world.ObjectsOfTypeCached<Canvas>();
  // The stable sort keeps canvases with equal sortOrder in the order the world lists them. It
  // works on a local vector, so the world's own list is not reordered.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (Canvas* canvas : canvases) {
    if (!canvas->Enabled()) {
      continue;
    }
    canvas->UpdateLayout();
    // A new Emitter for each canvas starts the hash at 0, so canvases are compared separately.
    Emitter emitter{list};
    emitter.Subtree(canvas->Owner(), 1.0f);
    if (emitter.hash != canvas->lastDrawHash) {
      canvas->lastDrawHash = emitter.hash;
      world.MarkChanged();
    }
  }
}

}  // namespace engine
