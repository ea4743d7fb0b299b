#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/boards/dc_cell.h"
#include "game/boards/dc_cell_draw.h"

namespace engine {
class Material;
class QuadRenderer;
class Texture;
template <class T>
class TypeBuilder;
}  // namespace engine

// Draws one piece for the bake: its children are the drawing layers, quads with the mask
// material; `mesh` is the one showing the picture, the others give the piece its border.
// `jointMasks` lists the edge masks (entry 0 the straight side); the shader reads them from the
// cells of one atlas texture that every layer's material carries, the same masks in the same
// order, so the layers of all pieces share their draw calls. Rendered once into the piece
// atlas, then destroyed with its object.
class CellDraw : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CellDraw>& type);

  void SetData(const DC_Cell& cellData);
  // Hands every layer the masks and invert flags of `dataDraw`, side 1 to 4, as its quad's
  // own data (SideMasks).
  void UpdateJoints();
  void OnDestroy() override;

  engine::Ref<engine::QuadRenderer> mesh;
  DC_Cell data;
  DC_CellDraw dataDraw;
  std::vector<std::shared_ptr<engine::Texture>> jointMasks;
  float outline = 1.0f;

 private:
  // The layers' material copies, in child order; this piece owns them.
  std::vector<std::shared_ptr<engine::Material>> materials_;
};

// How far past its edge line (v = 0.75 of the two-cell quad, in quad units) a side's coverage
// reaches: a tab's knob, or the antialiased edge of a straight side or a socket; both with the
// texel that bilinear sampling of the masks adds.
inline constexpr float kTabReach = 0.175f;
inline constexpr float kEdgeReach = 3.0f / 256.0f;

// The part of a drawing layer's quad that the sides of `sideMasks` (SideMasks' form, as the
// layer's quad data holds it) can cover (QuadRenderer::drawnPart): the cell, widened on each
// side by that side's reach. The rest of the quad is left empty by the mask shader anyway, and
// is most of the bake's fill.
glm::vec4 DrawnPart(glm::vec4 sideMasks);

// The mask shader's quad data for `shape`: per side (x, y, z, w = side 1 to 4) the mask's number
// in the atlas, plus 0.5 for an inverted side. A missing side, a mask outside the first
// `maskCount` (the template's list), or more masks than the atlas holds is a range error.
glm::vec4 SideMasks(const DC_CellDraw& shape, int32_t maskCount);
