#pragma once

#include <memory>
#include <vector>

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
// Rendered once into the atlas, then destroyed with its object.
class CellDraw : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CellDraw>& type);

  void SetData(const DC_Cell& cellData);
  // Hands every layer the masks and invert flags of `dataDraw`, side 1 to 4.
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
