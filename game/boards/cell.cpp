/*
 * Sizes a piece's display quad from its grid record, points it at the piece's block of the atlas,
 * and answers whether a world point falls on the drawn shape. ShowsAt relies on the cut given
 * through SetShape; until that is set, the piece counts as having four straight sides.
 */
#include "game/boards/cell.h"

#include <glm/glm.hpp>

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "game/boards/board_geometry.h"
#include "game/boards/cell_draw.h"
#include "game/boards/piece_shape.h"
#include "game/boards/required.h"

void Cell::Describe(engine::TypeBuilder<Cell>& type) {
  type.Field("mesh", &Cell::mesh)
      .Field("draw", &Cell::draw)
      .RuntimeField("data", &Cell::data)
      .RuntimeField("rightPos", &Cell::rightPos)
      .RuntimeField("curPos", &Cell::curPos);
}

void Cell::SetData(const DC_Cell& cellData) {
  data = cellData;
  rightPos = boards::RightPosition(data);

  engine::QuadRenderer& quad = *mesh;
  quad.Owner().SetLocalScale(
      {2.0f * static_cast<float>(data.sizeCellX), 2.0f * static_cast<float>(data.sizeCellY), 1.0f});
  // The atlas window set below is particular to this piece, so it goes into a copy and not into
  // the material the quad came with.
  material_ = Required(quad.GetMaterial().get(), "the display quad's material").Copy();
  quad.SetMaterial(material_);

  const boards::TextureWindow window = boards::AtlasWindow(data);
  material_->SetTextureScale(engine::Material::kMainTexture, window.scale);
  material_->SetTextureOffset(engine::Material::kMainTexture, window.offset);
}

void Cell::OnDestroy() {
  // A material that something else has put on the quad since SetData is left in place.
  if (engine::QuadRenderer* quad = mesh.Get();
      quad != nullptr && quad->GetMaterial() == material_) {
    quad->SetMaterial(nullptr);
  }
  material_.reset();
}

bool Cell::ShowsAt(glm::vec3 worldPoint) const {
  const engine::QuadRenderer* quad = mesh.Get();
  if (quad == nullptr) {
    return false;
  }
  // Local quad coordinates run from -0.5 to 0.5; adding 0.5 gives the 0..1 range PieceCoverage
  // takes, so the centre (0, 0) becomes (0.5, 0.5).
  const glm::vec4 local = glm::inverse(quad->Owner().WorldMatrix()) * glm::vec4(worldPoint, 1.0f);
  // Half covered is where the antialiased border lies: the drawn outline.
  return boards::PieceCoverage(shape_, glm::vec2(local) + 0.5f) >= 0.5f;
}
